#include <gtest/gtest.h>

#include <wx/utils.h>

#include "Platform.h"
#include "TLEList.h"
#include "TestSupport.h"

TEST(TLEListGui, SavingAnEmptyListIsRefusedWithoutADialog)
{
    TLEList list;
    wxString folder = "/tmp";
    LogCapture log;
    EXPECT_FALSE(list.ChooseAndSaveFile(nullptr, folder, "", ""));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, wxLOG_Error);
    EXPECT_EQ(log.entries[0].text, "Found no satellites to list!  ");
    EXPECT_EQ(folder, "/tmp");
}

// The hooks are the ones the application registers at start-up (the test program starts its
// services as the program does), not hooks of the test's own.
TEST(TLEListGui, BusyCursorScopeShowsTheApplicationsBusyCursor)
{
    ASSERT_FALSE(wxIsBusy());
    {
        BusyCursorScope busy;
        EXPECT_TRUE(wxIsBusy());
    }
    EXPECT_FALSE(wxIsBusy());
}

#include <gtest/gtest.h>

#include "SatList.h"
#include "TestSupport.h"

TEST(SatListGui, SavingAnEmptyListIsRefusedWithoutADialog)
{
    SatList list;
    wxString folder = "/tmp";
    LogCapture log;
    EXPECT_FALSE(list.ChooseAndSaveFile(nullptr, folder));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, wxLOG_Error);
    EXPECT_EQ(log.entries[0].text, "Found no satellites to list!  ");
    EXPECT_EQ(folder, "/tmp");
}

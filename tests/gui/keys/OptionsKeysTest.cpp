// The GEO-arc view options dialog under simulated keys: F1 asks the parent for the page's help,
// typing into an axis field reaches the member on OK, and Escape closes the dialog as Cancel.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "OptionsDlg.h"

TEST(OptionsKeys, F1HelpsTypingIsTakenAndEscapeCancels)
{
    wxFrame parent(nullptr, wxID_ANY, "parent");
    std::vector<long> pages;
    parent.Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        if (event.GetId() == wxID_HELP_CONTEXT)
            pages.push_back(event.GetExtraLong());
    });
    {
        OptionsDlg dialog(&parent, wxID_ANY, "GEOArc View Options");
        dialog.notebook->SetSelection(OptionsDlg::kTitleScalePage);
        bool helped = false, typed = false;
        WhenModal act([&](wxDialog&) {
            wxUIActionSimulator keys;
            helped = KeyUntil(
                *dialog.azMinField, [&] { keys.Char(WXK_F1); },
                [&] {
                    wxTheApp->ProcessPendingEvents();
                    return !pages.empty();
                });
            dialog.azMinField->SelectAll();
            typed = KeyUntil(
                *dialog.azMinField, [&] { keys.Text("-42.5"); },
                [&] { return dialog.azMinField->GetValue() == "-42.5"; });
            PressButton(dialog, wxID_OK);
            EndIfStillOpen(dialog);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_TRUE(helped);
        EXPECT_TRUE(typed);
        EXPECT_EQ(dialog.azMin, -42.5);
        EXPECT_TRUE(dialog.scaleChanged);
    }
    {
        OptionsDlg dialog(&parent, wxID_ANY, "GEOArc View Options");
        dialog.notebook->SetSelection(OptionsDlg::kColoursPage);
        bool escaped = false;
        WhenModal act([&](wxDialog&) {
            wxUIActionSimulator keys;
            escaped = KeyUntil(*dialog.colourButtons[0], [&] { keys.Char(WXK_ESCAPE); },
                               [&] { return !dialog.IsModal(); });
            EndIfStillOpen(dialog);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_TRUE(escaped);
    }
    ProcessQueuedEvents();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front(), 0);
}

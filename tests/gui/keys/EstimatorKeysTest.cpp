// The stability estimator's keys as a user presses them in the shown dialog: a number typed
// and Enter recalculate, a word typed and Tab is refused by name, F1 asks the parent for help
// and Escape closes it.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "StabilityDlg.h"

TEST(StabilityDlg, KeysTypedInTheShownDialog)
{
    wxFrame parent(nullptr, wxID_ANY, "parent");
    int helpRequests = 0;
    parent.Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++helpRequests; }, wxID_HELP_CONTEXT);
    parent.Show();
    StabilityDlg dialog(&parent, wxID_ANY, "Gain & Frequency Stability Estimator");
    dialog.frequency = 14, dialog.elevation = 40, dialog.elevationAtExtreme = 40;
    dialog.siteLatitude = -34, dialog.siteLongitude = 151, dialog.satLongitude = 180, dialog.inclination = 0.1;
    bool entered = false, refused = false, helped = false, escaped = false;
    // Enter goes on to the default button, "Re-Calculate", which GTK shows pressed for a quarter
    // second before its click recalculates again: typed on before that click, the next entry
    // would be judged half-typed ("a", then "bc12") where the machine is slow.
    int recalculateClicks = 0;
    dialog.recalculateButton->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        ++recalculateClicks;
        event.Skip();
    });
    LogCapture log;
    WhenModal act([&](wxDialog&) {
        wxUIActionSimulator keys;
        wxTextCtrl& frequency = *dialog.frequencyField;
        // 12 GHz and 1 m: a beamwidth of 2 sqrt(110.2536 / 144) = 1.75 degrees.
        entered = KeyUntil(
            frequency,
            [&] {
                frequency.SelectAll();
                keys.Text("12");
                keys.Char(WXK_RETURN);
            },
            [&] { return dialog.beamwidthField->GetValue() == "1.75" && recalculateClicks > 0; });
        refused = KeyUntil(
            frequency,
            [&] {
                frequency.SelectAll();
                keys.Text("abc");
                keys.Char(WXK_TAB);
            },
            [&] { return log.ErrorCount() > 0; });
        helped = KeyUntil(
            frequency, [&] { keys.Char(WXK_F1); },
            [&] {
                wxTheApp->ProcessPendingEvents();
                return helpRequests > 0;
            });
        escaped = KeyUntil(frequency, [&] { keys.Char(WXK_ESCAPE); }, [&] { return !dialog.IsModal(); });
        EndIfStillOpen(dialog);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    ProcessQueuedEvents();
    EXPECT_TRUE(entered);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(helped);
    EXPECT_TRUE(escaped);
    EXPECT_DOUBLE_EQ(dialog.frequency, 12);
    EXPECT_TRUE(log.AllText().Contains("Frequency: \"abc\" is not a number from 1 to 1000")) << log.AllText();
    EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
}

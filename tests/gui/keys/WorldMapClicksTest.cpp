// The world map's OK clicked with the pointer, as a user does: a quick click (pressed and released
// before the program looks at either) used to let the focus it takes refuse the longitude, and
// then close the map on the kept one.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "GeoMapDlg.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"

namespace
{
// Handles what the window system has for a while, as a user's pause would allow.
void Pause(int ms)
{
    for (int waited = 0; waited < ms; waited += 10)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// Presses and releases the left button over the middle of window, with nothing handled in between.
void QuickClick(wxWindow& window)
{
    wxUIActionSimulator mouse;
    mouse.MouseMove(window.GetScreenRect().GetPosition() + window.GetScreenRect().GetSize() / 2);
    Pause(200);
    mouse.MouseDown();
    mouse.MouseUp();
}
} // namespace

TEST(WorldMapClicks, OKAfterARefusedLongitudeStaysOpenThenClosesOnTheKeptOne)
{
    GeoMapDlg dialog(nullptr, wxID_ANY, "World Map - click to select new location.");
    dialog.siteLat = -33.87;
    dialog.siteLon = 151.21;
    dialog.satelliteLon = 156;
    dialog.notifyHook = [](const wxString&) {};
    LogCapture log;
    bool openAfterFirst = false;
    wxString shownAfterFirst;
    size_t errorsAfterFirst = 0;
    WhenModal act([&](wxDialog&) {
        auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK));
        ASSERT_NE(ok, nullptr);
        dialog.Raise();
        dialog.satLonCtrl->SetFocus();
        Pause(300);
        dialog.satLonCtrl->ChangeValue("361");
        QuickClick(*ok);
        Pause(1000);
        openAfterFirst = dialog.IsModal();
        shownAfterFirst = dialog.satLonCtrl->GetValue();
        errorsAfterFirst = log.ErrorCount();
        // The field now shows the kept longitude: OK takes it.
        if (dialog.IsModal())
        {
            QuickClick(*ok);
            Pause(1000);
        }
        EndIfStillOpen(dialog);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_TRUE(openAfterFirst);
    EXPECT_EQ(shownAfterFirst, "156");
    EXPECT_EQ(errorsAfterFirst, 1u) << log.AllText();
    EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_EQ(dialog.satelliteLon, 156);
}

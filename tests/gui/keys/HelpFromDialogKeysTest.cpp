// F1 in a modal dialog opens the help beside it, as a user presses it through simulated X
// input: the help window has its own title and place, is usable itself, and the dialog goes
// on answering its keys, buttons and fields while the help is open and after it is closed.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "GeoMapDlg.h"
#include "HelpBookController.h"
#include "HelpTestSupport.h"
#include "MainApp.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "PathCalcDlg.h"
#include "WindowPicture.h"

namespace
{

void Settle()
{
    for (int i = 0; i < 5; ++i)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(20);
    }
}

// F1 pressed where field is, until the help window shows.
bool PressF1(wxWindow& field)
{
    wxUIActionSimulator keys;
    const bool shown = KeyUntil(
        field, [&] { keys.Char(WXK_F1); },
        [] {
            wxTheApp->ProcessPendingEvents();
            wxHtmlHelpFrame* help = OpenHelpFrame();
            return help && help->IsShown();
        });
    Settle();
    return shown;
}

void CloseHelpWindow()
{
    if (wxHtmlHelpFrame* help = OpenHelpFrame())
        help->Close(); // as its close box does
    Settle();
}

// A real click in the middle of window.
void ClickOn(wxWindow& window)
{
    wxUIActionSimulator mouse;
    mouse.MouseMove(window.GetScreenRect().GetPosition() + window.GetScreenRect().GetSize() / 2);
    wxTheApp->Yield(true);
    mouse.MouseClick();
}

// Notes whether the help window ever takes all input for itself, and gives the input back so
// that a test fails instead of waiting for ever: the library does that with a modal dialog open,
// in an event loop that lasts until the help window closes.
class GrabWatch
{
public:
    GrabWatch()
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            wxHtmlHelpFrame* help = OpenHelpFrame();
#ifdef __WXGTK__
            if (help && help->IsGrabbed())
            {
                grabbed_ = true;
                help->RemoveGrab();
            }
#endif
        });
        timer_.Start(500);
    }
    bool Grabbed() const { return grabbed_; }

private:
    wxTimer timer_;
    bool grabbed_ = false;
};

// A real click on the contents entry after the one shown; true once its page shows.
bool ClickNextContentsEntry()
{
    wxHtmlHelpFrame* help = OpenHelpFrame();
    if (!help)
        return false;
    wxTreeCtrl* tree = help->GetHelpWindow()->GetTreeCtrl();
    const wxTreeItemId next = tree->GetNextSibling(tree->GetSelection());
    if (!next.IsOk())
        return false;
    const wxString before = ShownHelpPage()->GetOpenedPageTitle();
    return KeyUntil(
        *tree,
        [&] {
            // Where the entry is now: the tree may have scrolled to the page opened last.
            tree->EnsureVisible(next);
            wxTheApp->Yield(true);
            wxRect line;
            if (!tree->GetBoundingRect(next, line, true))
                return;
            wxUIActionSimulator mouse;
            mouse.MouseMove(tree->ClientToScreen(line.GetPosition() + line.GetSize() / 2));
            wxTheApp->Yield(true);
            mouse.MouseClick();
        },
        [&] { return tree->GetSelection() == next && ShownHelpPage()->GetOpenedPageTitle() != before; });
}

struct HelpSeen
{
    bool shown = false;
    wxString title;
    wxString pageTitle;
    wxRect place;
};

HelpSeen LookAtHelp(bool shown)
{
    HelpSeen seen;
    seen.shown = shown;
    if (wxHtmlHelpFrame* help = OpenHelpFrame())
    {
        seen.title = help->GetTitle();
        seen.pageTitle = help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPageTitle();
        seen.place = help->GetScreenRect();
    }
    return seen;
}

class HelpFromDialog : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MakeFrame();
        wxTheApp->SetTopWindow(frame);
        // F1 in the main window itself: where and how the help opens without a dialog.
        fromMainWindow = LookAtHelp(PressF1(*frame));
        wxGetApp().helpController->Quit();
        Settle();
    }
    void TearDown() override
    {
        wxGetApp().helpController->Quit();
        wxTheApp->SetTopWindow(nullptr);
        MainFrameTest::TearDown();
    }

    // The help opened from a dialog has the main window's place and a title of its own.
    void ExpectOwnTitleAndPlace(const HelpSeen& seen, const wxString& dialogTitle, const wxString& pageTitle)
    {
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.pageTitle.ToStdString(), pageTitle.ToStdString());
        EXPECT_EQ(seen.title.ToStdString(), ("Orvanta Help - " + pageTitle).ToStdString());
        EXPECT_NE(seen.title.ToStdString(), dialogTitle.ToStdString());
        EXPECT_EQ(seen.place, fromMainWindow.place);
        EXPECT_FALSE(grabs.Grabbed()) << "the help window took the dialog's input";
    }

    HelpSeen fromMainWindow;
    GrabWatch grabs;
};

} // namespace

TEST_F(HelpFromDialog, MainWindowF1OpensTheContentsUnderTheBookTitle)
{
    ASSERT_TRUE(fromMainWindow.shown);
    EXPECT_EQ(fromMainWindow.title.ToStdString(), "Orvanta Help");
    EXPECT_GE(fromMainWindow.place.width, 800);
    EXPECT_GE(fromMainWindow.place.height, 600);
}

// Ctrl+F1 is the key of Help > View Help and opens what that item opens, the main window's own
// page; F1 alone opens the contents.
TEST_F(HelpFromDialog, MainWindowCtrlF1OpensTheMainWindowPageAsViewHelpDoes)
{
    wxUIActionSimulator keys;
    const bool shown = KeyUntil(
        *frame, [&] { keys.Char(WXK_F1, wxMOD_CONTROL); },
        [] {
            wxTheApp->ProcessPendingEvents();
            wxHtmlHelpFrame* help = OpenHelpFrame();
            return help && help->IsShown();
        });
    Settle();
    ASSERT_TRUE(shown);
    EXPECT_EQ(LookAtHelp(true).pageTitle.ToStdString(), "The Main Window");
}

TEST_F(HelpFromDialog, WorldMapAnswersWhileTheHelpIsOpen)
{
    HelpSeen seen;
    bool helpUsable = false, ticked = false, escaped = false;
    wxString dialogTitle;
    WhenModal act([&](wxDialog& shown) {
        auto& map = dynamic_cast<GeoMapDlg&>(shown);
        dialogTitle = map.GetTitle();
        seen = LookAtHelp(PressF1(*map.latCtrl));
        // The help window over the map, for a person to look at.
        if (wxWindow* help = OpenHelpFrame())
            SaveWindowPicture(*help, "HelpOverWorldMap.png", PictureArea::kScreen);

        // The help window itself takes clicks while the map is modal.
        helpUsable = ClickNextContentsEntry();

        // The map's own check box and Escape, with the help still open.
        const bool gridBefore = map.gridCheck->GetValue();
        ticked = KeyUntil(*map.gridCheck, [&] { ClickOn(*map.gridCheck); },
                          [&] { return map.gridCheck->GetValue() != gridBefore; });
        EXPECT_NE(OpenHelpFrame(), nullptr);
        SaveWindowPicture(map, "WorldMapBackOverHelp.png", PictureArea::kScreen); // the map raised again, its grid ticked
        wxUIActionSimulator keys;
        escaped = KeyUntil(*map.latCtrl, [&] { keys.Char(WXK_ESCAPE); }, [&] { return !map.IsModal(); });
        EndIfStillOpen(shown);
    });
    wxCommandEvent open(wxEVT_BUTTON, ID_MAP);
    frame->ProcessWindowEvent(open);
    ProcessQueuedEvents();
    ASSERT_TRUE(act.Fired());
    ExpectOwnTitleAndPlace(seen, dialogTitle, "World Map");
    EXPECT_TRUE(helpUsable);
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(escaped);
    EXPECT_EQ(frame->helpContext, 0);
}

TEST_F(HelpFromDialog, PathLossEstimatorAnswersAfterAndWhileTheHelpIsOpen)
{
    HelpSeen seen;
    bool reopened = false, recalculated = false, exited = false;
    wxString dialogTitle;
    WhenModal act([&](wxDialog& shown) {
        auto& estimator = dynamic_cast<PathCalcDlg&>(shown);
        dialogTitle = estimator.GetTitle();
        seen = LookAtHelp(PressF1(*estimator.frequencyField));
        if (wxWindow* help = OpenHelpFrame())
            SaveWindowPicture(*help, "HelpOverPathLoss.png", PictureArea::kScreen);

        // Closed again, the estimator takes a typed frequency and Enter.
        CloseHelpWindow();
        wxUIActionSimulator keys;
        const wxString freeSpace = estimator.freeSpaceField->GetValue();
        recalculated = KeyUntil(
            *estimator.frequencyField,
            [&] {
                estimator.frequencyField->SelectAll();
                keys.Text("4");
                keys.Char(WXK_RETURN);
            },
            [&] { return estimator.freeSpaceField->GetValue() != freeSpace; });

        // Open once more, and the estimator's Exit button ends it.
        reopened = PressF1(*estimator.frequencyField);
        exited = KeyUntil(*estimator.FindWindow(wxID_CANCEL), [&] { ClickOn(*estimator.FindWindow(wxID_CANCEL)); },
                          [&] { return !estimator.IsModal(); });
        EndIfStillOpen(shown);
    });
    wxCommandEvent open(wxEVT_MENU, ID_PATH_LOSS_ESTIMATOR);
    frame->ProcessWindowEvent(open);
    ProcessQueuedEvents();
    ASSERT_TRUE(act.Fired());
    ExpectOwnTitleAndPlace(seen, dialogTitle, "Path Loss Estimator");
    EXPECT_TRUE(recalculated);
    EXPECT_TRUE(reopened);
    EXPECT_TRUE(exited);
}

// The help window opened from the main window before the dialog: F1 in the dialog turns it to
// the dialog's page, and both take input.
TEST_F(HelpFromDialog, HelpOpenBeforeTheDialogServesItToo)
{
    ASSERT_TRUE(PressF1(*frame));
    wxHtmlHelpFrame* before = OpenHelpFrame();
    HelpSeen seen;
    bool helpUsable = false, escaped = false;
    WhenModal act([&](wxDialog& shown) {
        auto& map = dynamic_cast<GeoMapDlg&>(shown);
        seen = LookAtHelp(PressF1(*map.latCtrl));
        helpUsable = ClickNextContentsEntry();
        wxUIActionSimulator keys;
        escaped = KeyUntil(*map.latCtrl, [&] { keys.Char(WXK_ESCAPE); }, [&] { return !map.IsModal(); });
        EndIfStillOpen(shown);
    });
    wxCommandEvent open(wxEVT_BUTTON, ID_MAP);
    frame->ProcessWindowEvent(open);
    ProcessQueuedEvents();
    ASSERT_TRUE(act.Fired());
    EXPECT_EQ(OpenHelpFrame(), before);
    EXPECT_EQ(seen.title.ToStdString(), "Orvanta Help - World Map");
    EXPECT_TRUE(helpUsable);
    EXPECT_TRUE(escaped);
    EXPECT_FALSE(grabs.Grabbed());
}

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "AboutDialog.h"
#include "Platform.h"
#include "WindowPicture.h"

namespace
{

// Ends a modal dialog after a time limit, so a splash that never ends cannot hang the run.
// `beforeEnd` runs first, while the dialog is still on screen.
class ModalGuard : public wxTimer
{
public:
    ModalGuard(wxDialog& dialog, int milliseconds, std::function<void()> beforeEnd = {})
        : dialog_(dialog), beforeEnd_(std::move(beforeEnd))
    {
        StartOnce(milliseconds);
    }
    void Notify() override
    {
        fired = true;
        if (beforeEnd_)
            beforeEnd_();
        if (dialog_.IsModal())
            dialog_.EndModal(wxID_CANCEL);
    }
    bool fired = false;

private:
    wxDialog& dialog_;
    std::function<void()> beforeEnd_;
};

AboutDialog* MakeAbout()
{
    return new AboutDialog(nullptr, "Orvanta", "Orvanta version 4.4", "Made for Q&A testing.");
}

} // namespace

TEST(AboutDialog, BuildsItsTextsAndPictures)
{
    AboutDialog* about = MakeAbout();
    EXPECT_EQ(about->GetTitle(), "About Orvanta...");
    EXPECT_FALSE(about->isSplash);
    EXPECT_EQ(about->versionText->GetLabelText(), "Orvanta version 4.4");
    // The ampersand is shown, not taken as a mnemonic.
    EXPECT_EQ(about->noticeText->GetLabelText(), "Made for Q&A testing.");
    EXPECT_TRUE(about->buildLine.StartsWith("  Build: "));
    EXPECT_EQ(about->buildText->GetLabelText(), about->buildLine);
#if defined(__linux__) && defined(__WXGTK3__) && defined(__x86_64__)
    EXPECT_EQ(about->buildLine, "  Build: Linux-GTK3-unicode-x64");
#endif

    // Every text of the box is a transparent text on the picture panel.
    wxArrayString texts;
    for (wxWindow* child : about->imagePanel->GetChildren())
        if (auto* text = dynamic_cast<TransparentStaticText*>(child))
            texts.Add(text->GetLabelText());
    EXPECT_EQ(texts.size(), 5u);
    EXPECT_NE(texts.Index("by TARBENLY SOFTWARE"), wxNOT_FOUND);
    EXPECT_NE(texts.Index(AboutWebAddress), wxNOT_FOUND);

    ASSERT_FALSE(about->GetIcons().IsEmpty());
    EXPECT_TRUE(about->GetIcons().GetIconByIndex(0).IsOk());
    EXPECT_TRUE(about->imagePanel->bitmap.IsOk());
    EXPECT_TRUE(about->imagePanel->stretch);
    EXPECT_EQ(about->imagePanel->GetSize(), about->GetClientSize());
    ASSERT_NE(about->splashTimer, nullptr);
    EXPECT_FALSE(about->splashTimer->IsRunning());
    EXPECT_EQ(about->okButton->GetId(), wxID_OK);
    about->Destroy();
}

TEST(AboutDialog, OrdinaryBoxStaysOpenWithItsOkButton)
{
    AboutDialog* about = MakeAbout();
    bool okShown = false;
    ModalGuard guard(*about, 1500, [&] {
        okShown = about->okButton->IsShown();
        SaveWindowPicture(*about, "AboutDialog.png");
    });
    EXPECT_EQ(about->ShowModal(), wxID_CANCEL); // only the guard ended it
    EXPECT_TRUE(guard.fired);
    EXPECT_TRUE(okShown);
    about->Destroy();
}

TEST(AboutDialog, SplashEndsItselfAfterOneSecondCentredOnTheScreen)
{
    AboutDialog* about = MakeAbout();
    about->isSplash = true;
    ModalGuard guard(*about, 6000);
    wxStopWatch watch;
    EXPECT_EQ(about->ShowModal(), wxID_OK);
    const long elapsed = watch.Time();
    EXPECT_FALSE(guard.fired);
    EXPECT_GE(elapsed, 950);
    EXPECT_LT(elapsed, 4000);
    EXPECT_FALSE(about->okButton->IsShown());
    EXPECT_EQ(about->splashTimer, nullptr);

    const wxRect area = wxDisplay(static_cast<const wxWindow*>(about)).GetClientArea();
    const wxRect box = about->GetScreenRect();
    EXPECT_NEAR(box.x + box.width / 2, area.x + area.width / 2, 2);
    EXPECT_NEAR(box.y + box.height / 2, area.y + area.height / 2, 2);
    about->Destroy();
}

TEST(AboutDialog, SplashClosedEarlyLeavesNoTimerBehind)
{
    // The running splash timer is pointed at a counter of the test's own before the box goes, so
    // a timer that outlived the box shows as a count instead of reaching freed memory.
    wxEvtHandler counter;
    int ticks = 0;
    counter.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    {
        std::unique_ptr<AboutDialog> about(MakeAbout());
        about->isSplash = true;
        ModalGuard guard(*about, 200);
        EXPECT_EQ(about->ShowModal(), wxID_CANCEL);
        ASSERT_NE(about->splashTimer, nullptr);
        EXPECT_TRUE(about->splashTimer->IsRunning());
        about->splashTimer->SetOwner(&counter, about->splashTimer->GetId());
    }
    // Its second is up within this wait.
    wxStopWatch watch;
    while (watch.Time() < 1300)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    EXPECT_EQ(ticks, 0);
}

TEST(AboutDialog, WindowClassesAreRegistered)
{
    wxObject* created = wxCreateDynamicObject("TransparentStaticText");
    ASSERT_NE(created, nullptr);
    EXPECT_NE(dynamic_cast<TransparentStaticText*>(created), nullptr);
    delete created;

    const wxClassInfo* panel = wxClassInfo::FindClass("wxImagePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsDynamic());
    EXPECT_TRUE(panel->IsKindOf(wxCLASSINFO(wxPanel)));
}

// The modal frame: its own loop, the other windows disabled while it runs, its result code.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "MainFrameTestSupport.h"
#include "wxModalWindow.h"

namespace
{
// As its owners have it: closing hides the window, which stays for the next run.
class HidingModalWindow : public wxModalWindow
{
public:
    explicit HidingModalWindow(wxWindow* parent) : wxModalWindow(parent, wxID_ANY, "modal")
    {
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
    }
};
} // namespace

TEST(ModalWindow, RunsItsOwnLoopAndReturnsTheCode)
{
    auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
    owner->Show();
    auto* window = new HidingModalWindow(owner);

    bool ownerDisabled = false, modal = false;
    wxTheApp->CallAfter([&] {
        ownerDisabled = !owner->IsEnabled();
        modal = window->IsModal() && window->IsShown();
        window->EndModal(wxID_OK);
    });
    EXPECT_EQ(window->ShowModal(), wxID_OK);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(owner->IsEnabled());
    EXPECT_FALSE(window->IsShown());
    EXPECT_FALSE(window->IsModal());

    // Closing (here: hiding) ends the next run with Cancel; the loop object is reused.
    wxTheApp->CallAfter([&] {
        ownerDisabled = !owner->IsEnabled();
        window->Close();
    });
    EXPECT_EQ(window->ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(owner->IsEnabled());

    owner->Destroy();
    ProcessQueuedEvents();
}

TEST(ModalWindow, WithoutParentTakesTheTopWindow)
{
    auto* top = new wxFrame(nullptr, wxID_ANY, "top");
    wxTheApp->SetTopWindow(top);
    top->Show();
    auto* window = new HidingModalWindow(nullptr);
    wxTheApp->CallAfter([&] { window->EndModal(wxID_CANCEL); });
    EXPECT_EQ(window->ShowModal(), wxID_CANCEL);
    EXPECT_EQ(window->GetParent(), top);
    wxTheApp->SetTopWindow(nullptr);
    top->Destroy();
    ProcessQueuedEvents();
}

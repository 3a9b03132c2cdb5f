#pragma once
// Driving modal dialogs from a test: the action runs inside the dialog's own modal loop, once
// the dialog is up, and ends it the way a user would (a button command, a key).

#include <functional>
#include <memory>

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/filename.h>
#include <wx/app.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "Platform.h"
#include "TestSupport.h"
#include "WindowPicture.h"

// Runs act on the first modal dialog shown while this lives (looked for every 20 ms).
class WhenModal
{
public:
    explicit WhenModal(std::function<void(wxDialog&)> act) : act_(std::move(act))
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
        timer_.Start(20);
    }
    bool Fired() const { return fired_; }

private:
    void Poll()
    {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (dialog && dialog->IsModal() && dialog->IsShown())
            {
                timer_.Stop();
                fired_ = true;
                act_(*dialog);
                return;
            }
        }
    }

    std::function<void(wxDialog&)> act_;
    wxTimer timer_;
    bool fired_ = false;
};

// Ends a dialog that a simulated key should have closed, so a failing test fails instead of
// waiting for ever; the result wxID_ABORT tells it apart.
inline void EndIfStillOpen(wxDialog& dialog, int waitMs = 2000)
{
    // The dialog may be gone by then: the weak reference is cleared with it.
    auto* guard = new wxTimer;
    wxWeakRef<wxDialog> target(&dialog);
    // While events queued before the guard (a pressed button, a queued Escape) still wait, as
    // they can on a loaded machine, the guard waits again, a few times at most.
    auto rearms = std::make_shared<int>(10);
    guard->Bind(wxEVT_TIMER, [target, guard, waitMs, rearms](wxTimerEvent&) {
        if (!target || !target->IsModal())
            return;
        if (wxTheApp->HasPendingEvents() && (*rearms)-- > 0)
            guard->StartOnce(waitMs);
        else
            target->EndModal(wxID_ABORT);
    });
    guard->StartOnce(waitMs);
    // The timer itself stays: one small object a call, a few per test program.
}

// Simulated keys go to the X window that has the focus, and the window tests share one X
// server: another test's window may take the keys. So the pointer is brought over target, the
// key pressed, and pressed again (up to five times) until done says it took effect.
inline bool KeyUntil(wxWindow& target, const std::function<void()>& press, const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(&target));
        if (top)
            top->Raise();
        wxUIActionSimulator sim;
        sim.MouseMove(target.GetScreenRect().GetTopLeft() + wxPoint(4, 4));
        target.SetFocus();
        wxTheApp->Yield(true);
        press();
        // Up to two seconds before pressing again: on a loaded machine the keys of a press
        // repeated too soon arrive after those of the next step.
        for (int wait = 0; wait < 200; ++wait)
        {
            wxTheApp->Yield(true);
            if (done())
                return true;
            wxMilliSleep(10);
        }
    }
    return false;
}

// GTK's file chooser checks a changed name 200 ms later on a timer that outlives the chooser;
// run after the chooser is gone, the check finds no file list and GTK writes criticals of its own
// tree view. From the first driven chooser on, the test program lets those pass (and only those).
void TolerateFileChooserTimer();

// Shows the real file dialog (the GTK dialog hands back a path only once shown), lets fill put
// a name into it as a user would, and accepts. The dialog stays up while GTK's name check is due,
// so that the check mostly runs while the chooser still stands.
class AnswerFileDialog : public wxModalDialogHook
{
public:
    explicit AnswerFileDialog(std::function<void(wxFileDialog&)> fill) : fill_(std::move(fill))
    {
        TolerateFileChooserTimer();
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (shown_ && shown_->IsModal())
                shown_->EndModal(wxID_OK);
        });
        Register();
    }
    ~AnswerFileDialog() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        auto* files = dynamic_cast<wxFileDialog*>(dialog);
        if (!files)
            return wxID_CANCEL;
        // The GTK dialog passes through the hook twice on its way to the screen.
        if (!shown_)
        {
            shown_ = files;
            wxTheApp->CallAfter([this] {
                fill_(*shown_);
                // Started after GTK's own timer, so on the same wake-up GTK's runs first.
                timer_.StartOnce(400);
            });
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    std::function<void(wxFileDialog&)> fill_;
    wxFileDialog* shown_ = nullptr;
    wxTimer timer_;
};

// Answers every modal dialog with what answer returns, without showing it; wxID_NONE lets the
// dialog show (to a hook registered before this one, such as an AnswerFileDialog).
class DialogAnswers : public wxModalDialogHook
{
public:
    explicit DialogAnswers(std::function<int(wxDialog*)> answer) : answer_(std::move(answer)) { Register(); }
    ~DialogAnswers() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        ++count;
        // A file dialog answered here was still built as a GTK chooser with a name, whose
        // name-check timer can run after it is gone on a loaded machine.
        if (dynamic_cast<wxFileDialog*>(dialog))
            TolerateFileChooserTimer();
        return answer_(dialog);
    }
    void Exit(wxDialog*) override {}
    int count = 0;

private:
    std::function<int(wxDialog*)> answer_;
};

inline void PressButton(wxWindow& dialog, int id)
{
    wxQueueEvent(&dialog, new wxCommandEvent(wxEVT_BUTTON, id));
}

// Where the window tests leave pictures for a person to look at: beside the build's programs.
inline wxString PickerArtefactPath(const wxString& name)
{
    return ArtefactPath(name);
}

#pragma once
// A resizable frame (menu bar, free sizing) that runs modally like a dialog: ShowModal shows
// it, disables every other top-level window and runs an event loop of its own until EndModal
// or hiding ends it. The window is kept between runs and shown modally again later; its event
// loop object is made once and reused.

#include <wx/frame.h>

class wxEventLoopBase;
class wxWindowDisabler;

class wxModalWindow : public wxFrame
{
public:
    wxModalWindow(wxWindow* parent, int id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE,
                  const wxString& name = "modalwindow");
    ~wxModalWindow() override;

    // Returns the code given to EndModal, or wxID_CANCEL when the window was hidden.
    int ShowModal();
    void EndModal(int code);
    // Hiding ends a running modal loop with wxID_CANCEL.
    bool Show(bool show = true) override;

    bool IsModal() const { return m_isModal; }

private:
    wxWindowDisabler* m_windowDisabler = nullptr; // owned, while modal
    wxEventLoopBase* m_eventLoop = nullptr;           // owned, kept between runs
    bool m_isModal = false;
    int m_returnCode = 0;
};

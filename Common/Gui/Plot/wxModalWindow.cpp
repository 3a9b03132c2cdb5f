/*
 * Runs a frame modally. ShowModal first reparents a window without a parent to the application's
 * top window, then shows it, disables the other windows through a wxWindowDisabler and blocks in
 * its own event loop until EndModal exits it. Hiding the window ends the loop with wxID_CANCEL.
 */
#include "wxModalWindow.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

wxModalWindow::wxModalWindow(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, style, name)
{
}

wxModalWindow::~wxModalWindow()
{
    delete m_windowDisabler;
    delete m_eventLoop;
}

int wxModalWindow::ShowModal()
{
    if (m_isModal)
    {
        wxFAIL_MSG("wxModalWindow:ShowModal called twice");
        return m_returnCode;
    }
    // Keeps the window associated with the program's main window.
    if (!GetParent() && wxTheApp)
    {
        wxWindow* top = wxTheApp->GetTopWindow();
        if (top && top != this)
            Reparent(top);
    }
    Show(true);
    m_isModal = true;
    wxASSERT_MSG(!m_windowDisabler, "disabling windows twice?");
    // The assertion does nothing in release builds, so a leftover disabler is freed here before
    // the new one is made.
    delete m_windowDisabler;
    m_windowDisabler = new wxWindowDisabler(this);
    if (!m_eventLoop)
        m_eventLoop = new wxGUIEventLoop;
    // Blocks until EndModal calls Exit; EndModal stores the code returned below.
    m_eventLoop->Run();
    return m_returnCode;
}

void wxModalWindow::EndModal(int code)
{
    wxASSERT_MSG(m_eventLoop, "wxModalWindow is not modal");
    m_returnCode = code;
    if (!m_isModal)
    {
        wxFAIL_MSG("wxModalWindow:EndModal called twice");
        return;
    }
    // Cleared before Show(false), so Show does not call EndModal again.
    m_isModal = false;
    if (m_eventLoop)
        m_eventLoop->Exit(0);
    Show(false);
}

bool wxModalWindow::Show(bool show)
{
    if (!show)
    {
        // Freeing the disabler enables the other windows again.
        delete m_windowDisabler;
        m_windowDisabler = nullptr;
        if (m_isModal)
            EndModal(wxID_CANCEL);
    }
    return wxFrame::Show(show);
}

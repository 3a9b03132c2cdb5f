#pragma once
// Finding the help window the program opened, and the page it shows.

#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/toplevel.h>

inline wxHtmlHelpFrame* OpenHelpFrame()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* frame = dynamic_cast<wxHtmlHelpFrame*>(window))
            if (!frame->IsBeingDeleted())
                return frame;
    return nullptr;
}

inline wxHtmlWindow* ShownHelpPage()
{
    wxHtmlHelpFrame* frame = OpenHelpFrame();
    return frame ? frame->GetHelpWindow()->GetHtmlWindow() : nullptr;
}

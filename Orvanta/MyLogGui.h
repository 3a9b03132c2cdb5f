#pragma once
// The program's log target: a single pending message is shown in a box with the program icon;
// an error box offers to copy its text to the clipboard. Several pending messages go to the
// library's own log dialog.

#include <wx/log.h>

class MyLogGui : public wxLogGui
{
protected:
    void DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) override;
};

#pragma once
// The program's log target: a single pending message is shown in a box with the program icon;
// an error box offers to copy its text to the clipboard. Several pending messages go to the
// library's own log dialog. A model's warning about an input outside its range (logged as an
// error whose text begins "Warning:") is shown as a warning: the value is used all the same.

#include <wx/log.h>

class MyLogGui : public wxLogGui
{
protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;
    void DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) override;
};

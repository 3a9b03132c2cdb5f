#pragma once
// The progress of a long command: a progress dialog with Cancel, shown only once the work has
// taken longer than a moment, so that a quick command shows none.

#include <cstddef>
#include <functional>
#include <memory>

#include <wx/stopwatch.h>
#include <wx/string.h>

class wxProgressDialog;
class wxWindow;

class WorkProgress
{
public:
    // range: the value Update reaches when the work is done.
    WorkProgress(wxWindow* parent, const wxString& title, size_t range);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // value of range, with what is being done; false once the user pressed Cancel. The dialog
    // stays at the value it had when stopped.
    bool Update(size_t value, const wxString& message);

    // A command shorter than this (in milliseconds) shows no dialog.
    static long delayMs;
    // Told of each dialog as it comes up, before its first value (for tests).
    static std::function<void(wxProgressDialog& dialog)> shown;

private:
    wxWindow* parent_;
    wxString title_;
    size_t range_;
    wxStopWatch clock_;
    std::unique_ptr<wxProgressDialog> dialog_;
};

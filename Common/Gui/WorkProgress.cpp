#include "WorkProgress.h"

#include <algorithm>

#include <wx/progdlg.h>

long WorkProgress::delayMs = 300;
std::function<void(wxProgressDialog& dialog)> WorkProgress::shown;

WorkProgress::WorkProgress(wxWindow* parent, const wxString& title, size_t range)
    : parent_(parent), title_(title), range_(std::max<size_t>(range, 1))
{
}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::Update(size_t value, const wxString& message)
{
    if (!dialog_ && clock_.Time() >= delayMs && value < range_)
    {
        dialog_ = std::make_unique<wxProgressDialog>(
            title_, message, static_cast<int>(range_), parent_,
            wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME | wxPD_AUTO_HIDE);
        if (shown)
            shown(*dialog_);
    }
    return !dialog_ || dialog_->Update(static_cast<int>(std::min(value, range_ - 1)), message);
}

#pragma once
// A text field whose text becomes a name or a title (a satellite's name, a report's or a plot's
// title). A pasted text may carry line ends the single-line field shows; the member takes the
// text on one line as the file readers take a name (TextOnOneLine): each line end inside it one
// blank, none at the ends. Kept, a line end would split a line of a satellite list or a report.

#include <wx/valtext.h>

class LabelValidator : public wxTextValidator
{
public:
    explicit LabelValidator(wxString* value);
    LabelValidator(const LabelValidator& other) = default;

    wxObject* Clone() const override { return new LabelValidator(*this); }
    bool TransferFromWindow() override;
};

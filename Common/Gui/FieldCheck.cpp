#include "FieldCheck.h"

#include <wx/log.h>
#include <wx/textctrl.h>

#include "NumberValidator.h"

namespace
{
// What became of the entry, closing its line.
wxString Outcome(RefusedEntry outcome)
{
    return outcome == RefusedEntry::kPreviousKept ? "; the previous value is kept.\n" : ".\n";
}
} // namespace

wxString RefusedFieldLine(wxWindow* field, const wxString& name, RefusedEntry outcome)
{
    return NumberValidator::RefusalOf(field, name) + Outcome(outcome);
}

wxString RefusedWholeNumber(const wxString& name, const wxString& text, int min, int max, RefusedEntry outcome)
{
    int number = 0;
    const NumberValidator whole(&number, min, max);
    if (whole.Parse(text, nullptr, nullptr))
        return wxString();
    return whole.RefusalText(name, text) + Outcome(outcome);
}

bool ReportRefusedFields(const wxString& lines)
{
    if (lines.empty())
        return true;
    wxString text = lines;
    wxLogError("%s", text.Trim());
    return false;
}

bool CheckNumberFields(std::initializer_list<std::pair<wxTextCtrl*, wxString>> fields)
{
    wxString problems;
    for (const auto& [field, name] : fields)
    {
        auto* number = dynamic_cast<NumberValidator*>(field->GetValidator());
        if (number && !number->Validate(field))
            problems << RefusedFieldLine(field, name, RefusedEntry::kDialogStays);
    }
    return ReportRefusedFields(problems);
}

namespace
{
void CollectBound(wxWindow* parent, std::vector<wxWindow*>& out)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (child->GetValidator())
            out.push_back(child);
        if (!child->IsTopLevel())
            CollectBound(child, out);
    }
}
} // namespace

std::vector<wxWindow*> BoundControls(wxWindow* window)
{
    std::vector<wxWindow*> windows;
    CollectBound(window, windows);
    return windows;
}

wxString TransferBoundFields(wxWindow* window, const NamedFields& names, RefusedEntry outcome, bool readOnlyToo)
{
    wxString problems;
    for (wxWindow* bound : BoundControls(window))
    {
        auto* text = dynamic_cast<wxTextCtrl*>(bound);
        const bool readOnly = text && !text->IsEditable();
        if (readOnly && !readOnlyToo)
            continue;
        if (bound->GetValidator()->TransferFromWindow())
            continue;
        if (!text || readOnly)
            continue;
        wxString name = "A field";
        for (const auto& [field, fieldName] : names)
            if (field == text)
                name = fieldName;
        // The value in use may itself be one the field refuses (put there by a file or a
        // computation): kept, it would be refused again at the next transfer, for ever.
        auto* number = dynamic_cast<NumberValidator*>(bound->GetValidator());
        if (outcome == RefusedEntry::kPreviousKept && number && number->ReplaceUntakenMember())
            problems << NumberValidator::RefusalOf(bound, name) << "; " << number->MemberText()
                     << " takes its place.\n";
        else
            problems << RefusedFieldLine(bound, name, outcome);
    }
    return problems;
}

/*
 * Builders and handlers the estimator dialogs share. A dialog's constructor creates boxes, fields
 * and three-column rows on a parent window and adds them to sizers it passes in, with each number
 * field bound to a member through a validator. Its event handlers then call
 * TransferEstimatorFields to read the fields back and HandleEstimatorKey to route keys.
 */
#include "EstimatorForm.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "FieldCheck.h"
#include "FormLayout.h"
#include "NumberValidator.h"
#include "NumericHelpers.h"

wxStaticBoxSizer* EstimatorBox(wxWindow* parent, const wxString& title, int orient)
{
    auto* box = new wxStaticBoxSizer(orient, parent, title);
    // Only the box's caption gets the bold font; the dialogs then call KeepFontInside on the box
    // so the controls placed on it keep the window's font.
    box->GetStaticBox()->SetFont(BoldFont(parent->GetFont()));
    return box;
}

wxTextCtrl* EstimatorField(wxWindow* parent, int width, const wxValidator& validator, bool editable)
{
    // Read-only fields still carry their validator, so a dialog's TransferDataToWindow fills them
    // with results.
    const long style = wxTE_CENTRE | (editable ? 0 : wxTE_READONLY);
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style, validator);
    return SizedField(field, width);
}

wxTextCtrl* EstimatorNumberField(wxWindow* parent, int width, double* member, int decimals, bool editable,
                                 double min, double max)
{
    // The default min 0 and max -1 leave max not greater than min, which picks the unranged
    // validator.
    return EstimatorField(parent, width,
                          max > min ? NumberValidator(member, decimals, min, max) : NumberValidator(member, decimals),
                          editable);
}

wxStaticText* AddEstimatorRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxTextCtrl* field,
                              const wxString& unit, int labelWidth)
{
    wxStaticText* text = MakeLabel(parent, label);
    // Every row of a dialog gets the same labelWidth, so the field columns line up across its
    // separate grids and boxes.
    text->SetMinSize(wxSize(labelWidth, -1));
    grid->Add(text, 0, kCva, 5);
    grid->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    grid->Add(MakeLabel(parent, unit), 0, kCva, 5);
    return text;
}

wxButton* AddEstimatorButtons(wxWindow* dialog, wxSizer* top, wxWindowID recalculateId, const wxString& okLabel,
                              const wxString& cancelLabel, wxButton** ok, wxButton** cancel)
{
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    auto* recalculate = new wxButton(dialog, recalculateId, "Re-Calculate");
    // As the default button it also receives Enter, which HandleEstimatorKey passes on after its
    // own call.
    recalculate->SetDefault();
    buttonRow->Add(recalculate, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* okButton = new wxButton(dialog, wxID_OK, okLabel);
    auto* cancelButton = new wxButton(dialog, wxID_CANCEL, cancelLabel);
    buttons->AddButton(okButton);
    buttons->AddButton(cancelButton);
    // Realize places OK and Cancel in the platform's order; it has to run after both buttons are
    // added.
    buttons->Realize();
    buttonRow->AddStretchSpacer();
    buttonRow->Add(buttons, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(buttonRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    if (ok)
        *ok = okButton;
    if (cancel)
        *cancel = cancelButton;
    return recalculate;
}

bool TransferEstimatorFields(wxWindow* dialog, const NamedFields& names, bool readOnlyToo)
{
    return ReportRefusedFields(TransferBoundFields(dialog, names, RefusedEntry::kPreviousKept, readOnlyToo));
}

void HandleEstimatorKey(wxDialog* dialog, wxKeyEvent& event, const std::function<void()>& enter)
{
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        enter();
        // Skipping lets the key reach the default Re-Calculate button as well.
        event.Skip();
        return;
    case WXK_ESCAPE:
        // Queued rather than skipped: the key is consumed, and the Cancel button event arrives
        // after this handler returns, closing the dialog through wxDialog's Cancel handling.
        wxQueueEvent(dialog, new wxCommandEvent(wxEVT_BUTTON, wxID_CANCEL));
        return;
    case WXK_F1:
        if (wxWindow* parent = dialog->GetParent())
            wxQueueEvent(parent, new wxCommandEvent(wxEVT_MENU, wxID_HELP_CONTEXT));
        return;
    default:
        event.Skip();
    }
}

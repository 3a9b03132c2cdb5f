/*
 * Builds the grid entry dialog and turns its fields into latitude and longitude. OnInitDialog sets
 * the mode's buttons and the MGA94 default, then lets the base class fill the fields from the
 * members. OK, or a Set Point button through OnSetPoint, first checks that the fields hold
 * numbers. ConvertToLatLong then reads the fields and the datum radios into the members and runs
 * CWorld's conversion. Only when it succeeds is resultPoint set and the dialog ended, through a
 * skipped or a queued OK event.
 */
#include "AMGEntryDlg.h"

#include <cmath>

#include <wx/button.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CWorld.h"
#include "EndOnce.h"
#include "FieldCheck.h"
#include "FormLayout.h"
#include "NumberValidator.h"
#include "ResourceImages.h"

namespace
{
// Ids taken at start-up for the two Set Point buttons, used by the event table.
const wxWindowID kPoint1Id = wxWindow::NewControlId();
const wxWindowID kPoint2Id = wxWindow::NewControlId();

// A titled box whose title is bold; KeepFontInside in the constructor keeps the boxes' contents in
// the dialog's font.
wxStaticBoxSizer* BoldBox(wxWindow* parent, const wxString& title)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, title);
    box->GetStaticBox()->SetFont(BoldFont(parent->GetFont()));
    return box;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AMGEntryDlg, wxDialog)
    EVT_BUTTON(wxID_OK, AMGEntryDlg::OnOK)
    EVT_BUTTON(kPoint1Id, AMGEntryDlg::OnP1Button)
    EVT_BUTTON(kPoint2Id, AMGEntryDlg::OnP2Button)
    EVT_INIT_DIALOG(AMGEntryDlg::OnInitDialog)
    EVT_CHAR_HOOK(AMGEntryDlg::OnCharHook)
wxEND_EVENT_TABLE()
// clang-format on

AMGEntryDlg::AMGEntryDlg(wxWindow* parent, wxWindowID id, const wxString& title)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    EndOnce(*this);
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* gridBox = BoldBox(this, "Australian Map Grid Coordinates:");
    wxWindow* boxWindow = gridBox->GetStaticBox();
    wxFlexGridSizer* grid = FlexGrid(3);
    grid->AddGrowableCol(2);
    grid->Add(MakeLabel(boxWindow, "Zone:"), 0, kCva, 5);
    // The zone is bound to an int with no range, so the validator takes any whole number that fits
    // an int; the grid's zone check happens in ConvertToLatLong.
    zoneField = EntryField(boxWindow, MeasuredWidth(this, "888", 30), NumberValidator(&zone));
    grid->Add(zoneField, 0, wxALL, 5);
    grid->AddStretchSpacer();
    grid->Add(MakeLabel(boxWindow, "Easting:"), 0, kCva, 5);
    // Easting and northing show at most one decimal.
    eastingField = EntryField(boxWindow, MeasuredWidth(this, "88888888.888", 60), NumberValidator(&easting, 1));
    grid->Add(eastingField, 0, wxALL, 5);
    grid->Add(MakeLabel(boxWindow, "m."), 0, kCva, 5);
    grid->Add(MakeLabel(boxWindow, "Northing:"), 0, kCva, 5);
    northingField = EntryField(boxWindow, MeasuredWidth(this, "88888888.888", 60), NumberValidator(&northing, 1));
    grid->Add(northingField, 0, wxALL, 5);
    grid->Add(MakeLabel(boxWindow, "m."), 0, kCva, 5);
    gridBox->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL);
    top->Add(gridBox, 1, wxEXPAND | wxALL, 10);

    wxStaticBoxSizer* datumBox = BoldBox(this, "Datum Standard:");
    auto* datumRow = new wxBoxSizer(wxHORIZONTAL);
    amg66Radio = new wxRadioButton(datumBox->GetStaticBox(), wxID_ANY, "AMG66", wxDefaultPosition, wxDefaultSize,
                                   wxRB_GROUP);
    amg84Radio = new wxRadioButton(datumBox->GetStaticBox(), wxID_ANY, "AMG84");
    mga94Radio = new wxRadioButton(datumBox->GetStaticBox(), wxID_ANY, "MGA94");
    for (wxRadioButton* radio : {amg66Radio, amg84Radio, mga94Radio})
        datumRow->Add(radio, 0, wxALL, 5);
    datumBox->Add(datumRow);
    top->Add(datumBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* pointRow = new wxBoxSizer(wxHORIZONTAL);
    point1Button = new wxButton(this, kPoint1Id, "Set Point 1");
    pointRow->Add(point1Button, 0, wxALL, 5);
    pointRow->AddStretchSpacer();
    point2Button = new wxButton(this, kPoint2Id, "Set Point 2");
    pointRow->Add(point2Button, 0, wxALL, 5);
    top->Add(pointRow, 0, wxEXPAND | wxALL, 5);

    buttonSizer = new wxStdDialogButtonSizer;
    okButton = new wxButton(this, wxID_OK);
    buttonSizer->AddButton(okButton);
    cancelButton = new wxButton(this, wxID_CANCEL);
    buttonSizer->AddButton(cancelButton);
    buttonSizer->Realize();
    top->Add(buttonSizer, 0, wxEXPAND | wxALL, 5);

    // The box titles are bold; what the boxes hold keeps the dialog's font.
    KeepFontInside(gridBox->GetStaticBox(), GetFont());
    KeepFontInside(datumBox->GetStaticBox(), GetFont());
    for (wxRadioButton* radio : {amg66Radio, amg84Radio, mga94Radio})
        radio->SetFont(GetFont());
    SetSizerAndFit(top);
    CentreOnParent();
    SetIcon(ResourceIcon("programicon"));
}

AMGEntryDlg::~AMGEntryDlg() = default;

void AMGEntryDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Either the two Set Point buttons or OK is shown, never both, and the shown one is the
    // default.
    point1Button->Show(!singlePointMode);
    point1Button->Enable(!singlePointMode);
    point2Button->Show(!singlePointMode);
    point2Button->Enable(!singlePointMode);
    okButton->Show(singlePointMode);
    okButton->Enable(singlePointMode);
    (singlePointMode ? okButton : point1Button)->SetDefault();
    // Each showing of the dialog starts at MGA94, whatever datum was chosen before.
    datum = 2;
    mga94Radio->SetValue(true);
    event.Skip(); // the fields from the members
    // Hiding buttons changes the size the dialog needs, so the layout is redone and the dialog
    // fitted.
    Layout();
    GetSizer()->Fit(this);
}

bool AMGEntryDlg::ConvertToLatLong()
{
    // Each field on its own: one that holds no number keeps its member, so a zone not taken (of
    // more digits than the member holds) is no zone of the grid.
    const bool zoneTaken = zoneField->GetValidator()->TransferFromWindow();
    for (wxTextCtrl* field : {eastingField, northingField})
        field->GetValidator()->TransferFromWindow();
    // AMG66 gives 0, AMG84 gives 1, anything else 2, matching the datum member's codes.
    datum = amg66Radio->GetValue() ? 0 : amg84Radio->GetValue() ? 1 : 2;
    CWorld::GridToGeographic(zone, easting, northing, &latitude, &longitude, datum);
    // Only the two AMG datums are shifted; MGA94 results are used as converted.
    if (datum != 2)
        CWorld::DatumShift(latitude, longitude, &latitude, &longitude, datum);
    // A refused zone fails even when the member still holds a grid zone from before.
    return zoneTaken && CWorld::IsGridZone(zone) && std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 360.0;
}

bool AMGEntryDlg::FieldsHoldNumbers() const
{
    // The zone is a whole number of any length: one of more digits than the member holds
    // (99999999999) is no zone of the grid, as 61 is not, and is refused so when converted.
    double typed = 0;
    // Read with an unranged double validator, so a zone of any length counts as whole.
    // "99999999999" passes here, then cannot go into the int member, which leaves zoneTaken false
    // and the coordinates refused as invalid. "5.5" is not whole and is checked with the other
    // fields.
    const bool wholeZone = NumberValidator(&typed, 0).Parse(zoneField->GetValue(), &typed, nullptr) &&
                           typed == std::floor(typed);
    if (wholeZone)
        return CheckNumberFields({{eastingField, "Easting"}, {northingField, "Northing"}});
    return CheckNumberFields({{zoneField, "Zone"}, {eastingField, "Easting"}, {northingField, "Northing"}});
}

void AMGEntryDlg::OnOK(wxCommandEvent& event)
{
    // A word in a field would otherwise convert the field's previous number without a word.
    if (!FieldsHoldNumbers())
        return;
    // In two-point mode OK is hidden, and OnOK is reached through the event OnSetPoint queues,
    // which has already converted and set resultPoint.
    if (singlePointMode)
    {
        if (!ConvertToLatLong())
        {
            wxLogMessage("Invalid AMG Coordinates.\n");
            return;
        }
        resultPoint = 1;
    }
    event.Skip(); // the standard OK: validators, then the dialog ends with wxID_OK
}

void AMGEntryDlg::OnSetPoint(int point)
{
    if (!FieldsHoldNumbers())
        return;
    if (!ConvertToLatLong())
    {
        wxLogMessage("Invalid AMG Coordinates.\n");
        return;
    }
    // resultPoint is set before the OK event is queued; the event runs after this handler returns
    // and goes through OnOK again.
    resultPoint = point;
    wxQueueEvent(this, new wxCommandEvent(wxEVT_BUTTON, wxID_OK));
}

void AMGEntryDlg::OnP1Button(wxCommandEvent&)
{
    OnSetPoint(1);
}

void AMGEntryDlg::OnP2Button(wxCommandEvent&)
{
    OnSetPoint(2);
}

void AMGEntryDlg::OnCharHook(wxKeyEvent& event)
{
    // Escape is turned into a Cancel button event, so it ends the dialog the same way the Cancel
    // button does.
    if (event.GetKeyCode() == WXK_ESCAPE)
    {
        wxQueueEvent(this, new wxCommandEvent(wxEVT_BUTTON, wxID_CANCEL));
        return;
    }
    if (event.GetKeyCode() == WXK_F1)
    {
        // F1 asks the parent for context help with a menu event; without a parent the key does
        // nothing.
        if (wxWindow* parent = GetParent())
            wxQueueEvent(parent, new wxCommandEvent(wxEVT_MENU, wxID_HELP_CONTEXT));
        return;
    }
    event.Skip();
}

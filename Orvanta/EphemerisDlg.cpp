#include "EphemerisDlg.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "EndOnce.h"
#include "FieldCheck.h"
#include "FormLayout.h"
#include "LabelValidator.h"
#include "NumberValidator.h"
#include "ResourceImages.h"

namespace
{
wxStaticBoxSizer* BoldBox(wxWindow* parent, const wxString& title, int orient)
{
    auto* box = new wxStaticBoxSizer(orient, parent, title);
    box->GetStaticBox()->SetFont(BoldFont(parent->GetFont()));
    return box;
}

wxTextCtrl* Field(wxWindow* parent, int width, const wxValidator& validator, long style = 0)
{
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, style, validator,
                                 "text");
    return SizedField(field, width);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(EphemerisDlg, wxDialog)
    EVT_BUTTON(wxID_HELP, EphemerisDlg::OnHelp)
    EVT_BUTTON(wxID_OK, EphemerisDlg::OnOK)
    EVT_CHAR_HOOK(EphemerisDlg::OnCharHook)
wxEND_EVENT_TABLE()
// clang-format on

EphemerisDlg::EphemerisDlg(wxWindow* parent, wxWindowID id, const wxString& title)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog")
{
    EndOnce(*this);
    SetIcon(ResourceIcon("programicon"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    const int epochWidth = MeasuredWidth(this, "XSECONDX", 30);
    const int valueWidth = MeasuredWidth(this, "-0.00000000", 70);

    wxStaticBoxSizer* nameBox = BoldBox(this, "Name and Epoch:", wxVERTICAL);
    wxWindow* nameParent = nameBox->GetStaticBox();
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(MakeLabel(nameParent, "Satellite Name:"), 0, kCva, 5);
    nameField = new wxTextCtrl(nameParent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                               LabelValidator(&ephemeris.name), "text");
    nameRow->Add(nameField, 1, wxALL, 5);
    nameBox->Add(nameRow, 0, wxEXPAND);
    wxFlexGridSizer* epochGrid = FlexGrid(6);
    const char* epochLabels[] = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
    for (const char* label : epochLabels)
        epochGrid->Add(MakeLabel(nameParent, label), 0, wxALIGN_CENTER | wxALL, 5);
    int* epoch[6] = {&ephemeris.year, &ephemeris.month, &ephemeris.day,
                     &ephemeris.hour, &ephemeris.minute, &ephemeris.second};
    for (int i = 0; i < 6; ++i)
    {
        epochFields[i] = Field(nameParent, epochWidth, NumberValidator(epoch[i]), wxTE_CENTRE);
        epochGrid->Add(epochFields[i], 0, wxALIGN_CENTER | wxALL, 5);
    }
    nameBox->Add(epochGrid, 0, wxALIGN_CENTER_HORIZONTAL);
    top->Add(nameBox, 0, wxEXPAND | wxALL, 10);

    wxStaticBoxSizer* valueBox = BoldBox(this, "Ephemeris Values:", wxVERTICAL);
    wxWindow* valueParent = valueBox->GetStaticBox();
    wxFlexGridSizer* valueGrid = FlexGrid(4);
    double* values[11] = {&ephemeris.LM0,  &ephemeris.LM1,   &ephemeris.LM2,  &ephemeris.LONC,
                          &ephemeris.LONC1, &ephemeris.LONS, &ephemeris.LONS1, &ephemeris.LATC,
                          &ephemeris.LATC1, &ephemeris.LATS, &ephemeris.LATS1};
    const char* valueLabels[11] = {"LM0",  "LM1",  "LM2",   "LONC", "LONC1", "LONS",
                                   "LONS1", "LATC", "LATC1", "LATS", "LATS1"};
    const int rowStarts[3] = {0, 3, 7};
    const int rowLengths[3] = {3, 4, 4};
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 4; ++col)
        {
            if (col < rowLengths[row])
                valueGrid->Add(MakeLabel(valueParent, valueLabels[rowStarts[row] + col]), 0, wxALIGN_CENTER | wxALL, 5);
            else
                valueGrid->AddStretchSpacer();
        }
        for (int col = 0; col < 4; ++col)
        {
            if (col < rowLengths[row])
            {
                const int k = rowStarts[row] + col;
                valueFields[k] = Field(valueParent, valueWidth, NumberValidator(values[k], 6));
                valueGrid->Add(valueFields[k], 0, wxALIGN_CENTER | wxALL, 5);
            }
            else
                valueGrid->AddStretchSpacer();
        }
    }
    valueBox->Add(valueGrid, 0, wxALIGN_CENTER_HORIZONTAL);
    top->Add(valueBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    wxStaticBoxSizer* nominalBox = BoldBox(this, "Nominal Satellite Location:", wxHORIZONTAL);
    wxWindow* nominalParent = nominalBox->GetStaticBox();
    nominalBox->AddStretchSpacer();
    nominalBox->Add(MakeLabel(nominalParent, "NOMINAL ORBITAL LOCATION FOR THIS SATELLITE:"), 0, kCva, 5);
    nominalField = Field(nominalParent, valueWidth, NumberValidator(&ephemeris.nominalLongitude, 2));
    nominalBox->Add(nominalField, 0, kCva, 5);
    nominalBox->Add(MakeLabel(nominalParent, "DEG. E"), 0, kCva, 5);
    nominalBox->AddStretchSpacer();
    top->Add(nominalBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    wxStaticBoxSizer* checkBox = BoldBox(this, "Predicted Satellite Location:", wxVERTICAL);
    wxWindow* checkParent = checkBox->GetStaticBox();
    wxFlexGridSizer* checkGrid = FlexGrid(5);
    checkGrid->AddGrowableCol(2);
    checkGrid->AddGrowableCol(3);
    hoursField = Field(checkParent, valueWidth, NumberValidator(&ephemeris.checkHours));
    checkGrid->Add(hoursField, 0, kCva, 5);
    checkGrid->Add(MakeLabel(checkParent, "HOURS AFTER EPOCH"), 0, kCva, 5);
    for (int i = 0; i < 3; ++i)
        checkGrid->AddStretchSpacer();
    checkGrid->Add(MakeLabel(checkParent, "Longitude"), 0, kCva, 5);
    checkGrid->AddStretchSpacer();
    checkGrid->AddStretchSpacer();
    checkGrid->Add(MakeLabel(checkParent, "Latitude"), 0, kCva, 5);
    checkGrid->AddStretchSpacer();
    longitudeField = Field(checkParent, valueWidth, NumberValidator(&ephemeris.checkLongitude, 6));
    checkGrid->Add(longitudeField, 0, kCva, 5);
    checkGrid->Add(MakeLabel(checkParent, "DEG. E"), 0, kCva, 5);
    checkGrid->Add(30, 1);
    latitudeField = Field(checkParent, valueWidth, NumberValidator(&ephemeris.checkLatitude, 6));
    checkGrid->Add(latitudeField, 0, kCva, 5);
    checkGrid->Add(MakeLabel(checkParent, "DEG. N"), 0, kCva, 5);
    checkBox->Add(checkGrid, 0, wxEXPAND);
    top->Add(checkBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    top->Add(StandardButtons(this, true), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    // The box titles are bold; what the boxes hold keeps the dialog's font.
    for (wxStaticBoxSizer* box : {nameBox, valueBox, nominalBox, checkBox})
        KeepFontInside(box->GetStaticBox(), GetFont());
    SetSizerAndFit(top);
    CentreOnParent();
}

EphemerisDlg::~EphemerisDlg() = default;

void EphemerisDlg::OnOK(wxCommandEvent&)
{
    // A field that is no number is named, and nothing is taken.
    const char* valueNames[11] = {"LM0", "LM1", "LM2", "LONC", "LONC1", "LONS", "LONS1", "LATC", "LATC1", "LATS", "LATS1"};
    const char* epochNames[6] = {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};
    bool numbers = CheckNumberFields({{hoursField, "HOURS AFTER EPOCH"},
                                      {nominalField, "NOMINAL ORBITAL LOCATION"},
                                      {longitudeField, "Longitude"},
                                      {latitudeField, "Latitude"}});
    for (int i = 0; i < 11 && numbers; ++i)
        numbers = CheckNumberFields({{valueFields[i], valueNames[i]}});
    for (int i = 0; i < 6 && numbers; ++i)
        numbers = CheckNumberFields({{epochFields[i], epochNames[i]}});
    if (!numbers || !Validate() || !TransferDataFromWindow())
        return;
    // A satellite list saved from the tracks must read back: the location is refused here, in the
    // words of the file readers, while it can still be corrected.
    if (!ephemeris.CheckNominalLocation() || !ephemeris.CheckCheckHours())
        return;
    if (!ephemeris.CheckPrediction())
    {
        wxLogError("Error:\nPredicted Location does not match Ephemeris Data!");
        return;
    }
    // Refused as a file's is, while the terms can still be corrected.
    if (!ephemeris.CheckTrackLatitude())
        return;
    EndDialog(wxID_OK);
}

void EphemerisDlg::OnHelp(wxCommandEvent&)
{
    if (wxWindow* parent = GetParent())
        wxQueueEvent(parent, new wxCommandEvent(wxEVT_MENU, wxID_HELP_CONTEXT));
}

void EphemerisDlg::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
    {
        wxQueueEvent(this, new wxCommandEvent(wxEVT_BUTTON, wxID_CANCEL));
        return;
    }
    if (event.GetKeyCode() == WXK_F1)
    {
        wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
        OnHelp(help);
        return;
    }
    event.Skip();
}

// The six pages of the view options dialog, each a panel with its groups.

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include "FormLayout.h"
#include "LabelValidator.h"
#include "NumberValidator.h"
#include "OptionsDlg.h"

namespace
{
constexpr int kPageBorder = 20;

int FieldWidth(wxWindow* window)
{
    return MeasuredWidth(window, "X-888.8X", 35);
}

wxButton* BrowseButton(wxWindow* parent, int id)
{
    auto* button = new wxButton(parent, id, _("Browse..."));
    button->SetMinSize(wxSize(MeasuredWidth(parent, "XBrowse...X", 60), -1));
    return button;
}

// A read-only field that shows a colour as its background.
wxTextCtrl* Swatch(wxWindow* parent, int id)
{
    auto* swatch = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    swatch->SetMinSize(wxSize(60, -1));
    return swatch;
}

// A read-only file field that grows, with its "Browse..." button at the right.
wxBoxSizer* FileRow(wxWindow* parent, int fieldId, int buttonId, wxString* member, wxTextCtrl*& field,
                    wxButton*& button)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    field = new wxTextCtrl(parent, fieldId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                           wxTextValidator(wxFILTER_NONE, member));
    row->Add(field, 1, kCvtbr, 5);
    button = BrowseButton(parent, buttonId);
    row->Add(button, 0, kCvtb, 5);
    return row;
}

wxStaticBoxSizer* Group(wxWindow* page, const wxString& text, int orientation)
{
    return new wxStaticBoxSizer(orientation, page, text);
}

// A button of the width given in the left column of a two-column grid; the caller then adds the
// field that shows its choice at its right.
wxButton* ChoiceButton(wxFlexGridSizer* grid, wxWindow* page, int id, const wxString& text, int width)
{
    auto* button = new wxButton(page, id, text);
    button->SetMinSize(wxSize(width, -1));
    grid->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    return button;
}

wxPanel* FinishPage(wxPanel* page, wxBoxSizer* sizer)
{
    page->SetSizer(sizer);
    sizer->Fit(page);
    return page;
}
} // namespace

wxPanel* OptionsDlg::NewPage(wxBoxSizer*& sizer)
{
    auto* page = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    sizer = new wxBoxSizer(wxVERTICAL);
    return page;
}

wxPanel* OptionsDlg::CreateTitleScalePage()
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* page = NewPage(sizer);
    sizer->Add(MakeLabel(page, _("Title for Display:")), 0, wxLEFT | wxRIGHT | wxTOP, kPageBorder);
    titleField = new wxTextCtrl(page, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_WORDWRAP,
                                LabelValidator(&title));
    titleField->SetMinSize(wxSize(270, 45));
    sizer->AddSpacer(5);
    sizer->Add(titleField, 0, wxEXPAND | wxLEFT | wxRIGHT, kPageBorder);

    const int labelWidth = MeasuredWidth(page, "El Upper Limit:", 75);
    const int fieldWidth = FieldWidth(page);
    auto addPair = [&](wxSizer* row, const wxString& text, double* member, double low, double high, bool ranged) {
        auto* label = MakeLabel(page, text);
        label->SetMinSize(wxSize(labelWidth, -1));
        row->Add(label, 0, kCva, 5);
        NumberValidator validator = ranged ? NumberValidator(member, 3, low, high) : NumberValidator(member, 3);
        wxTextCtrl* field = EntryField(page, fieldWidth, validator);
        row->Add(field, 1, kCva, 5);
        return field;
    };
    wxStaticBoxSizer* xGroup = Group(page, _("X Axis Scale:"), wxHORIZONTAL);
    azMinField = addPair(xGroup, _("Az Left Limit:"), &azMin, 0, 0, false);
    azMaxField = addPair(xGroup, _("Az Right Limit:"), &azMax, 0, 0, false);
    sizer->Add(xGroup, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kPageBorder);
    wxStaticBoxSizer* yGroup = Group(page, _("Y Axis Scale:"), wxHORIZONTAL);
    elMinField = addPair(yGroup, _("El Lower Limit:"), &elMin, 0, 90, true);
    elMaxField = addPair(yGroup, _("El Upper Limit:"), &elMax, 0, 90, true);
    sizer->Add(yGroup, 0, wxEXPAND | wxALL, kPageBorder);
    return FinishPage(page, sizer);
}

wxPanel* OptionsDlg::CreateBackgroundPage()
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* page = NewPage(sizer);
    wxStaticBoxSizer* typeGroup = Group(page, _("Background Type:"), wxVERTICAL);
    const wxString typeTexts[4] = {_("No Background"), _("Default Sky Background"), _("Load Background Image File"),
                                   _("Colour Gradient")};
    for (int i = 0; i < 4; ++i)
    {
        typeRadios[i] =
            new wxRadioButton(page, ID_OPT_RADIO_NONE + i, typeTexts[i], wxDefaultPosition, wxDefaultSize,
                              i == 0 ? wxRB_GROUP : 0);
        typeGroup->Add(typeRadios[i], 0, wxALL, 5);
        if (i == 2)
            typeGroup->Add(FileRow(page, ID_OPT_BACK_FILE, ID_OPT_BACK_BROWSE, &backFilename, backFileField, backBrowse),
                           0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    }
    auto* grid = new wxFlexGridSizer(2, 5, 10);
    const int buttonWidth = MeasuredWidth(page, "XBottom ColourX", 90);
    const wxString gradientTexts[2] = {_("Top Colour"), _("Bottom Colour")};
    for (int i = 0; i < 2; ++i)
    {
        colourButtons[8 + i] = ChoiceButton(grid, page, ID_OPT_COLOUR_TOP + i, gradientTexts[i], buttonWidth);
        colourSwatches[8 + i] = Swatch(page, ID_OPT_SWATCH_TOP + i);
        grid->Add(colourSwatches[8 + i], 0, wxALIGN_CENTER_VERTICAL);
    }
    topButton = colourButtons[8];
    bottomButton = colourButtons[9];
    topSwatch = colourSwatches[8];
    bottomSwatch = colourSwatches[9];
    typeGroup->Add(grid, 0, wxALL, 10);
    sizer->Add(typeGroup, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kPageBorder);

    wxStaticBoxSizer* locationGroup = Group(page, _("Background Location:"), wxVERTICAL);
    locationRadios[0] = new wxRadioButton(page, ID_OPT_RADIO_FULL, _("Full Background"), wxDefaultPosition,
                                          wxDefaultSize, wxRB_GROUP);
    locationRadios[1] = new wxRadioButton(page, ID_OPT_RADIO_CHART, _("Chart Only"));
    locationGroup->Add(locationRadios[0], 0, wxALL, 5);
    locationGroup->Add(locationRadios[1], 0, wxALL, 5);
    sizer->Add(locationGroup, 0, wxEXPAND | wxALL, kPageBorder);
    return FinishPage(page, sizer);
}

wxPanel* OptionsDlg::CreateFontsPage()
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* page = NewPage(sizer);
    wxStaticBoxSizer* group = Group(page, _("Font Selection:"), wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 5, 10);
    grid->AddGrowableCol(1);
    const wxString buttons[7] = {_("Main Title"),   _("Location Text"),    _("Axes Text"),     _("Axes Numbers"),
                                 _("Arc Numbers"),  _("Satellite Labels"), _("Horizon Labels")};
    const wxString samples[7] = {"Title", "Location", "Axis", "180", "180", "Labels", "Labels"};
    const int buttonWidth = MeasuredWidth(page, "XXSatellite LabelsXX", 90);
    for (int i = 0; i < 7; ++i)
    {
        fontButtons[i] = ChoiceButton(grid, page, ID_OPT_FONT_TITLE + i, buttons[i], buttonWidth);
        fontSamples[i] = new wxTextCtrl(page, wxID_ANY, samples[i], wxDefaultPosition, wxDefaultSize,
                                        wxTE_READONLY | wxTE_CENTRE);
        fontSamples[i]->SetMinSize(wxSize(100, 40));
        grid->Add(fontSamples[i], 1, wxEXPAND);
    }
    group->Add(grid, 1, wxEXPAND | wxALL, 10);
    sizer->Add(group, 1, wxEXPAND | wxALL, kPageBorder);
    return FinishPage(page, sizer);
}

wxPanel* OptionsDlg::CreateLabelsPage()
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* page = NewPage(sizer);
    wxStaticBoxSizer* arcGroup = Group(page, _("Satellite Arc:"), wxVERTICAL);
    fullArcCheck = new wxCheckBox(page, ID_OPT_CHECK_FULL_ARC, _("Show Full Arc"), wxDefaultPosition, wxDefaultSize,
                                  0, wxGenericValidator(&showFullArc));
    arcGroup->Add(fullArcCheck, 0, wxALL, 5);
    auto* radioRow = new wxBoxSizer(wxHORIZONTAL);
    labels360Radio = new wxRadioButton(page, wxID_ANY, _("0E - 360E"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    labels180Radio = new wxRadioButton(page, wxID_ANY, _("180W - 180E"));
    radioRow->Add(labels360Radio, 0, wxALL, 5);
    radioRow->Add(labels180Radio, 0, wxALL, 5);
    arcGroup->Add(radioRow, 0, wxALIGN_CENTER_HORIZONTAL);
    sizer->Add(arcGroup, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kPageBorder);

    wxStaticBoxSizer* labelGroup = Group(page, _("Satellite Labels:"), wxVERTICAL);
    labelsFileCheck = new wxCheckBox(page, ID_OPT_CHECK_LABELS_FILE, _("Labels From Text File"), wxDefaultPosition,
                                     wxDefaultSize, 0, wxGenericValidator(&labelsFromFile));
    labelGroup->Add(labelsFileCheck, 0, wxALL, 5);
    labelGroup->Add(MakeLabel(page, _("Filename:")), 0, wxLEFT | wxRIGHT, 5);
    labelGroup->Add(FileRow(page, ID_OPT_LABEL_FILE, ID_OPT_LABEL_BROWSE, &labelFile, labelFileField, labelBrowse), 0,
                    wxEXPAND | wxLEFT | wxRIGHT, 5);
    filterCheck = new wxCheckBox(page, ID_OPT_CHECK_FILTER, _("Only Show Labels Containing the Following Text:"),
                                 wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&useLabelFilter));
    labelGroup->Add(filterCheck, 0, wxALL, 5);
    filterField = new wxTextCtrl(page, ID_OPT_LABEL_FILTER, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                 wxTextValidator(wxFILTER_NONE, &labelFilter));
    labelGroup->Add(filterField, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    sizer->Add(labelGroup, 0, wxEXPAND | wxALL, kPageBorder);
    return FinishPage(page, sizer);
}

wxPanel* OptionsDlg::CreateObstructionsPage()
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* page = NewPage(sizer);
    wxStaticBoxSizer* horizonGroup = Group(page, _("Horizon Plot:"), wxVERTICAL);
    horizonCheck = new wxCheckBox(page, ID_OPT_CHECK_HORIZON, _("Add Horizon Plot from File"), wxDefaultPosition,
                                  wxDefaultSize, 0, wxGenericValidator(&showHorizon));
    horizonGroup->Add(horizonCheck, 0, wxALL, 5);
    horizonGroup->Add(FileRow(page, ID_OPT_HORIZON_FILE, ID_OPT_HORIZON_BROWSE, &horizonFile, horizonFileField,
                              horizonBrowse),
                      0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    horizonTopCheck = new wxCheckBox(page, ID_OPT_CHECK_HORIZON_TOP, _("Horizon Masks Satellite Locations"),
                                     wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&horizonOnTop));
    horizonGroup->Add(horizonTopCheck, 0, wxALL, 5);
    horizonLabelsCheck = new wxCheckBox(page, ID_OPT_CHECK_HORIZON_LABELS, _("Show Horizon Labels"), wxDefaultPosition,
                                        wxDefaultSize, 0, wxGenericValidator(&showHorizonLabels));
    horizonGroup->Add(horizonLabelsCheck, 0, wxALL, 5);
    sizer->Add(horizonGroup, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kPageBorder);

    wxStaticBoxSizer* limitGroup = Group(page, _("Antenna Movement Limits:"), wxVERTICAL);
    limitsCheck = new wxCheckBox(page, ID_OPT_CHECK_LIMITS, _("Show Antenna Movement Limits"), wxDefaultPosition,
                                 wxDefaultSize, 0, wxGenericValidator(&showLimits));
    limitGroup->Add(limitsCheck, 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(4, 5, 5);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    const int labelWidth = MeasuredWidth(page, "El Upper Limit:", 75);
    const int fieldWidth = FieldWidth(page);
    const wxString texts[4] = {_("Az Left Limit:"), _("El Upper Limit:"), _("Az Right Limit:"), _("El Lower Limit:")};
    const int labelIds[4] = {ID_OPT_LABEL_AZ_FROM, ID_OPT_LABEL_EL_MAX, ID_OPT_LABEL_AZ_TO, ID_OPT_LABEL_EL_MIN};
    const int fieldIds[4] = {ID_OPT_LIMIT_AZ_FROM, ID_OPT_LIMIT_EL_MAX, ID_OPT_LIMIT_AZ_TO, ID_OPT_LIMIT_EL_MIN};
    double* members[4] = {&limitAzFrom, &limitElMax, &limitAzTo, &limitElMin};
    for (int i = 0; i < 4; ++i)
    {
        limitLabels[i] = new wxStaticText(page, labelIds[i], texts[i]);
        limitLabels[i]->SetMinSize(wxSize(labelWidth, -1));
        limitFields[i] = SizedField(new wxTextCtrl(page, fieldIds[i], wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                                   NumberValidator(members[i], 2)),
                                    fieldWidth);
        grid->Add(limitLabels[i], 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(limitFields[i], 1, wxEXPAND);
    }
    limitGroup->Add(grid, 0, wxEXPAND | wxALL, 5);
    sizer->Add(limitGroup, 0, wxEXPAND | wxALL, kPageBorder);
    return FinishPage(page, sizer);
}

wxPanel* OptionsDlg::CreateColoursPage()
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* page = NewPage(sizer);
    wxStaticBoxSizer* group = Group(page, _("Colour Selection:"), wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 5, 10);
    grid->AddGrowableCol(1);
    // Shown in this order; the identifiers keep the order of the members.
    const struct
    {
        int index;
        const char* text;
    } rows[] = {{0, "Background"}, {1, "Foreground"}, {2, "Arc"},     {3, "Satellite Labels"},
                {4, "Satellite Numbers"}, {5, "Horizon"}, {7, "Horizon Labels"}, {6, "Tracks"}};
    const int buttonWidth = MeasuredWidth(page, "XXSatellite NumbersXX", 90);
    for (const auto& row : rows)
    {
        colourButtons[row.index] =
            ChoiceButton(grid, page, ID_OPT_COLOUR_BACK + row.index, wxGetTranslation(row.text), buttonWidth);
        colourSwatches[row.index] = Swatch(page, wxID_ANY);
        grid->Add(colourSwatches[row.index], 1, wxEXPAND);
    }
    group->Add(grid, 1, wxEXPAND | wxALL, 10);
    sizer->Add(group, 1, wxEXPAND | wxALL, kPageBorder);
    return FinishPage(page, sizer);
}

/*
 * Holds the options dialog's members and handlers. The event table binds each run of consecutive
 * identifiers to one handler, so colour, font, check box and radio buttons are found by their
 * offset into that run. The constructor sets default colours and builds the six pages and the
 * standard buttons. OnInitDialog puts the members into the controls and records the scale as
 * shown. Most handlers first call TransferDataFromWindow, so the members hold what is typed before
 * they act on them. OnUpdateUI then enables controls from those members through EnableRule, and
 * OnOK checks the number fields before taking everything in.
 */
#include "OptionsDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "FieldCheck.h"
#include "FileCommonGui.h"
#include "FormLayout.h"
#include "HorizonList.h"
#include "NotebookAccessibility.h"
#include "PlotPanel.h"
#include "ResourceImages.h"
#include "SatList.h"
#include "StandardPalette.h"

// clang-format off
wxBEGIN_EVENT_TABLE(OptionsDlg, wxDialog)
    EVT_BUTTON(wxID_HELP, OptionsDlg::OnHelp)
    EVT_BUTTON(wxID_OK, OptionsDlg::OnOK)
    EVT_BUTTON(ID_OPT_BACK_BROWSE, OptionsDlg::OnBrowseBackground)
    EVT_BUTTON(ID_OPT_LABEL_BROWSE, OptionsDlg::OnBrowseLabels)
    EVT_BUTTON(ID_OPT_HORIZON_BROWSE, OptionsDlg::OnBrowseHorizon)
    EVT_COMMAND_RANGE(ID_OPT_RADIO_NONE, ID_OPT_RADIO_CHART, wxEVT_RADIOBUTTON, OptionsDlg::OnRadioButton)
    EVT_COMMAND_RANGE(ID_OPT_COLOUR_BACK, ID_OPT_COLOUR_BOTTOM, wxEVT_BUTTON, OptionsDlg::OnColourButton)
    EVT_COMMAND_RANGE(ID_OPT_FONT_TITLE, ID_OPT_FONT_HORLAB, wxEVT_BUTTON, OptionsDlg::OnFontButton)
    EVT_COMMAND_RANGE(ID_OPT_CHECK_FULL_ARC, ID_OPT_CHECK_HORIZON_LABELS, wxEVT_CHECKBOX, OptionsDlg::OnCheckBox)
    EVT_NOTEBOOK_PAGE_CHANGED(ID_OPT_NOTEBOOK, OptionsDlg::OnPageChanged)
    EVT_UPDATE_UI_RANGE(ID_OPT_COLOUR_BACK, ID_OPT_FONT_HORLAB, OptionsDlg::OnUpdateUI)
    EVT_CHAR_HOOK(OptionsDlg::OnCharHook)
    EVT_INIT_DIALOG(OptionsDlg::OnInitDialog)
wxEND_EVENT_TABLE()
// clang-format on

OptionsDlg::OptionsDlg(wxWindow* parent, wxWindowID id, const wxString& dialogTitle)
    : wxDialog(parent, id, dialogTitle, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    // Validation and transfers go down into the notebook pages.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    // The colours start from fixed palette entries, so every swatch has a valid colour to show
    // even when the opener sets none.
    colourBackTop = StandardPalette[16];
    colourBackBottom = StandardPalette[16];
    colourBack = StandardPalette[16];
    colourFore = StandardPalette[0];
    colourArc = StandardPalette[1];
    colourSat = StandardPalette[0];
    colourNum = StandardPalette[0];
    colourHor = StandardPalette[20];
    colourHorLab = StandardPalette[5];
    colourTrack = StandardPalette[1];

    // Tabs may wrap onto several rows. The page takes the dialog's background colour so that pages
    // and dialog match.
    notebook = new wxNotebook(this, ID_OPT_NOTEBOOK, wxDefaultPosition, wxDefaultSize, wxNB_TOP | wxNB_MULTILINE);
    notebook->SetBackgroundColour(GetBackgroundColour());
    // Pages are stored by their Page index, in the same order as the titles below. Only the
    // Background page is added as the selected one, so the dialog opens on it.
    pages[kTitleScalePage] = CreateTitleScalePage();
    pages[kBackgroundPage] = CreateBackgroundPage();
    pages[kFontsPage] = CreateFontsPage();
    pages[kLabelsPage] = CreateLabelsPage();
    pages[kObstructionsPage] = CreateObstructionsPage();
    pages[kColoursPage] = CreateColoursPage();
    const wxString titles[kPageCount] = {_("Title && Scale"),     _("Background"),   _("Fonts"),
                                         _("Satellite Labels"),  _("Obstructions"), _("Colours")};
    for (int page = 0; page < kPageCount; ++page)
        notebook->AddPage(pages[page], titles[page], page == kBackgroundPage);
    // GTK scrolls tabs that do not fit; all six stay in sight.
    notebook->SetMinSize(wxSize(TabStripWidth(notebook), -1));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND | wxALL, 5);
    // The OK, Cancel and Help buttons are taken back from the standard sizer, so the rest of the
    // dialog can reach them.
    buttonSizer = StandardButtons(this, true);
    okButton = buttonSizer->GetAffirmativeButton();
    cancelButton = buttonSizer->GetCancelButton();
    helpButton = buttonSizer->GetHelpButton();
    sizer->Add(buttonSizer, 0, wxEXPAND | wxALL, 5);
    SetSizer(sizer);
    Layout();
    // Fitting after Layout sizes the dialog to the largest page and the button row.
    sizer->Fit(this);
    Centre(wxBOTH);
    SetIcon(ResourceIcon("programicon"));
}

OptionsDlg::~OptionsDlg()
{
    ReleaseTabAccessibility(notebook);
}

void OptionsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // initialised is set only after this transfer. Page-change events that arrive earlier, such as
    // from AddPage selecting a page, skip OnPageChanged's transfer and so cannot overwrite members
    // from fields that are not filled yet.
    TransferDataToWindow();
    initialised = true;
    scaleChanged = false;
    // The scale as opened, which OnOK compares against to decide whether scaleChanged is set.
    shownAzMin = azMin;
    shownAzMax = azMax;
    shownElMax = elMax;
    shownElMin = elMin;
    // An unknown kind shows as "No Background" and stays as it is until a kind is clicked.
    const int type = backType >= 1 && backType <= 3 ? backType : 0;
    typeRadios[type]->SetValue(true);
    // Any backLocation other than 1 shows "Full".
    locationRadios[backLocation == 1 ? 1 : 0]->SetValue(true);
    fontsChanged = false;
    UpdateFontSamples();
    (labels180 ? labels180Radio : labels360Radio)->SetValue(true);
    UpdateColourSwatches();
    // Skipped so that the dialog's default initialisation also runs.
    event.Skip();
}

void OptionsDlg::OnOK(wxCommandEvent& event)
{
    // A refused entry is named, and the dialog stays open to mend it.
    if (!CheckNumberFields({{azMinField, "Az Left Limit"},
                            {azMaxField, "Az Right Limit"},
                            {elMinField, "El Lower Limit"},
                            {elMaxField, "El Upper Limit"},
                            {limitFields[0], "Antenna Az Left Limit"},
                            {limitFields[1], "Antenna El Upper Limit"},
                            {limitFields[2], "Antenna Az Right Limit"},
                            {limitFields[3], "Antenna El Lower Limit"}}))
        return;
    // The checks passed, so every validated field is taken in here.
    TransferDataFromWindow();
    // For example, changing the Az Left Limit from -100 to -90 sets scaleChanged. Nothing here
    // ever sets it back to false.
    if (azMin != shownAzMin || azMax != shownAzMax || elMax != shownElMax || elMin != shownElMin)
        scaleChanged = true;
    // The label radios are read directly rather than through a validator.
    labels180 = labels180Radio->GetValue();
    // Skipping lets the dialog's default OK handling end the modal loop.
    event.Skip();
}

void OptionsDlg::OnCheckBox(wxCommandEvent& event)
{
    // The transfer updates members such as showHorizon and labelsFromFile, which EnableRule reads
    // on the next UI update to enable or disable the dependent controls.
    event.Skip();
    TransferDataFromWindow();
}

void OptionsDlg::OnRadioButton(wxCommandEvent& event)
{
    // Typed entries are kept first. Identifiers outside the six radios change nothing.
    TransferDataFromWindow();
    switch (event.GetId())
    {
    case ID_OPT_RADIO_NONE:
        backType = 0;
        break;
    case ID_OPT_RADIO_SKY:
        backType = 1;
        break;
    case ID_OPT_RADIO_IMAGE:
        backType = 2;
        break;
    case ID_OPT_RADIO_GRADIENT:
        backType = 3;
        break;
    case ID_OPT_RADIO_FULL:
        backLocation = 0;
        break;
    case ID_OPT_RADIO_CHART:
        backLocation = 1;
        break;
    default:
        break;
    }
    event.Skip();
}

// Gives 1 or 0 from the bool members. For example, the label filter field is enabled only when
// both labelsFromFile and useLabelFilter are true.
int OptionsDlg::EnableRule(int id) const
{
    switch (id)
    {
    case ID_OPT_BACK_FILE:
    case ID_OPT_BACK_BROWSE:
        return backType == 2;
    case ID_OPT_COLOUR_TOP:
    case ID_OPT_COLOUR_BOTTOM:
    case ID_OPT_SWATCH_TOP:
    case ID_OPT_SWATCH_BOTTOM:
        return backType == 3;
    case ID_OPT_LABEL_FILE:
    case ID_OPT_LABEL_BROWSE:
    case ID_OPT_CHECK_FILTER:
        return labelsFromFile;
    case ID_OPT_LABEL_FILTER:
        return labelsFromFile && useLabelFilter;
    case ID_OPT_HORIZON_FILE:
    case ID_OPT_HORIZON_BROWSE:
    case ID_OPT_CHECK_HORIZON_TOP:
    case ID_OPT_CHECK_HORIZON_LABELS:
        return showHorizon;
    case ID_OPT_LIMIT_AZ_TO:
    case ID_OPT_LIMIT_AZ_FROM:
    case ID_OPT_LIMIT_EL_MAX:
    case ID_OPT_LIMIT_EL_MIN:
    case ID_OPT_LABEL_AZ_FROM:
    case ID_OPT_LABEL_EL_MAX:
    case ID_OPT_LABEL_AZ_TO:
    case ID_OPT_LABEL_EL_MIN:
        return showLimits;
    default:
        return -1;
    }
}

void OptionsDlg::OnUpdateUI(wxUpdateUIEvent& event)
{
    const int rule = EnableRule(event.GetId());
    // A rule of -1 leaves the control's enabled state as it is.
    if (rule >= 0)
        event.Enable(rule == 1);
}

wxColour* OptionsDlg::ColourOf(int id)
{
    // The array follows the identifier order from ID_OPT_COLOUR_BACK. For example,
    // ID_OPT_COLOUR_TOP is offset 8 and gives colourBackTop, while ID_OPT_SWATCH_TOP is offset 10
    // and gives null.
    wxColour* colours[] = {&colourBack, &colourFore,   &colourArc,   &colourSat,     &colourNum,
                           &colourHor,  &colourTrack,  &colourHorLab, &colourBackTop, &colourBackBottom};
    const int index = id - ID_OPT_COLOUR_BACK;
    return index >= 0 && index < 10 ? colours[index] : nullptr;
}

wxFont* OptionsDlg::FontOf(int id)
{
    // The array follows the identifiers from ID_OPT_FONT_TITLE through ID_OPT_FONT_HORLAB, offsets
    // 0 to 6.
    wxFont* fonts[] = {&fontTitle, &fontInfo, &fontLabels, &fontAxes, &fontArc, &fontSats, &fontHorLab};
    const int index = id - ID_OPT_FONT_TITLE;
    return index >= 0 && index < 7 ? fonts[index] : nullptr;
}

void OptionsDlg::OnColourButton(wxCommandEvent& event)
{
    // The members take the typed fields before the modal chooser opens. If the chooser is
    // cancelled, the colour is unchanged.
    TransferDataFromWindow();
    if (wxColour* colour = ColourOf(event.GetId()))
    {
        wxColourData data;
        data.SetChooseFull(true);
        data.SetColour(*colour);
        wxColourDialog chooser(this, &data);
        if (chooser.ShowModal() == wxID_OK)
        {
            *colour = chooser.GetColourData().GetColour();
            UpdateColourSwatches();
        }
    }
    event.Skip();
}

void OptionsDlg::UpdateColourSwatches()
{
    // Offsets 0 to 9 always map to a colour, so the dereference has a target. A swatch that was
    // never created is skipped.
    for (int i = 0; i < 10; ++i)
        if (colourSwatches[i])
            colourSwatches[i]->SetBackgroundColour(*ColourOf(ID_OPT_COLOUR_BACK + i));
    Refresh();
}

void OptionsDlg::OnFontButton(wxCommandEvent& event)
{
    TransferDataFromWindow();
    if (wxFont* font = FontOf(event.GetId()))
    {
        wxFontData data;
        data.SetInitialFont(*font);
        wxFontDialog chooser(this, data);
        if (chooser.ShowModal() == wxID_OK)
        {
            *font = chooser.GetFontData().GetChosenFont();
            UpdateFontSamples();
            // Set only on OK in the chooser, so that the window redoes its fonts only when one has
            // actually changed.
            fontsChanged = true;
        }
    }
    event.Skip();
}

void OptionsDlg::UpdateFontSamples()
{
    for (int i = 0; i < 7; ++i)
    {
        const wxFont* font = FontOf(ID_OPT_FONT_TITLE + i);
        // An unset font would make GTK fall back to its own; the sample keeps its font then.
        if (fontSamples[i] && font->IsOk())
            fontSamples[i]->SetFont(*font);
    }
    Refresh();
}

void OptionsDlg::OnPageChanged(wxBookCtrlEvent& event)
{
    if (initialised)
        TransferDataFromWindow();
    // The samples preview each font in its plot colours. With a gradient background they sit on
    // the gradient's top colour. The horizon label sample, index 6, sits on a fixed palette colour
    // instead.
    if (event.GetSelection() == kFontsPage)
    {
        const wxColour back = backType == 3 ? colourBackTop : colourBack;
        const wxColour text[7] = {colourFore, colourFore, colourFore, colourFore, colourNum, colourSat, colourHorLab};
        for (int i = 0; i < 7; ++i)
        {
            if (!fontSamples[i])
                continue;
            fontSamples[i]->SetBackgroundColour(i == 6 ? StandardPalette[16] : back);
            fontSamples[i]->SetForegroundColour(text[i]);
        }
        Refresh();
    }
    event.Skip();
}

void OptionsDlg::BrowseFor(wxTextCtrl* field, wxString& file, const wxString& wildcard, wxString& folder,
                           const wxString& title)
{
    // Typed entries in every field are kept in the members first. Only the chosen file is then
    // replaced.
    TransferDataFromWindow();
    wxString path = file, ext;
    if (OpenFileDialog(this, wildcard, folder, path, ext, title) != wxID_OK)
        return;
    file = path;
    // Only the chosen file is shown: the other fields keep what was typed in them, which OK
    // then takes or names.
    field->GetValidator()->TransferToWindow();
}

void OptionsDlg::OnBrowseBackground(wxCommandEvent&)
{
    // Background images and horizon files share lastPath as their starting folder, while satellite
    // label files use satPath.
    BrowseFor(backFileField, backFilename, ImageInputWildcard, lastPath, "Choose Background Image File");
}

void OptionsDlg::OnBrowseLabels(wxCommandEvent&)
{
    BrowseFor(labelFileField, labelFile, SatListInputWildcard, satPath, SatListInputTitle);
}

void OptionsDlg::OnBrowseHorizon(wxCommandEvent&)
{
    BrowseFor(horizonFileField, horizonFile, HorizonWildcard, lastPath, HorizonInputTitle);
}

void OptionsDlg::SendHelpRequest()
{
    if (wxWindow* parent = GetParent())
    {
        // The request goes to the parent as a context-help menu event carrying the current page
        // index. It is queued, so it is handled after this handler returns, and wxQueueEvent takes
        // ownership of the heap event. Without a parent, nothing is sent.
        auto* help = new wxCommandEvent(wxEVT_MENU, wxID_HELP_CONTEXT);
        help->SetExtraLong(notebook->GetSelection());
        wxQueueEvent(parent, help);
    }
}

void OptionsDlg::OnHelp(wxCommandEvent&)
{
    // The members take the fields before help is requested, unlike the F1 key, which asks for help
    // without a transfer.
    TransferDataFromWindow();
    SendHelpRequest();
}

void OptionsDlg::OnCharHook(wxKeyEvent& event)
{
    switch (event.GetKeyCode())
    {
    case WXK_ESCAPE:
        // Escape is turned into a Cancel button event, so it closes the dialog through the same
        // path as the Cancel button. Other keys are skipped on to their default handling.
        wxQueueEvent(this, new wxCommandEvent(wxEVT_BUTTON, wxID_CANCEL));
        break;
    case WXK_F1:
        SendHelpRequest();
        break;
    default:
        event.Skip();
        break;
    }
}

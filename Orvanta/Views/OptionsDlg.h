#pragma once
// The GEO-arc window's view options: title and axis scale, background, the seven plot fonts,
// the satellite-label source and filter, horizon profile and antenna limits, and the plot
// colours, on six notebook pages. The window fills the public members before ShowModal and
// reads them after OK; the dialog touches no file and no plot. scaleChanged and fontsChanged
// tell the window what it has to redo.
//
// Built in OptionsDlg.cpp (members, handlers) and OptionsDlgPages.cpp (the six pages).

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/font.h>

class wxBoxSizer;
class wxBookCtrlEvent;
class wxButton;
class wxCheckBox;
class wxKeyEvent;
class wxNotebook;
class wxPanel;
class wxRadioButton;
class wxStaticText;
class wxStdDialogButtonSizer;
class wxTextCtrl;
class wxUpdateUIEvent;

// Identifiers in one consecutive block, so the event table can bind ranges of them.
enum OptionsId : int
{
    ID_OPT_COLOUR_BACK = wxID_HIGHEST + 1200,
    ID_OPT_COLOUR_FORE,
    ID_OPT_COLOUR_ARC,
    ID_OPT_COLOUR_SAT,
    ID_OPT_COLOUR_NUM,
    ID_OPT_COLOUR_HOR,
    ID_OPT_COLOUR_TRACK,
    ID_OPT_COLOUR_HORLAB,
    ID_OPT_COLOUR_TOP,
    ID_OPT_COLOUR_BOTTOM,
    ID_OPT_SWATCH_TOP,
    ID_OPT_SWATCH_BOTTOM,
    ID_OPT_BACK_FILE,
    ID_OPT_BACK_BROWSE,
    ID_OPT_RADIO_NONE,
    ID_OPT_RADIO_SKY,
    ID_OPT_RADIO_IMAGE,
    ID_OPT_RADIO_GRADIENT,
    ID_OPT_RADIO_FULL,
    ID_OPT_RADIO_CHART,
    ID_OPT_LABEL_FILE,
    ID_OPT_LABEL_BROWSE,
    ID_OPT_LABEL_FILTER,
    ID_OPT_HORIZON_FILE,
    ID_OPT_HORIZON_BROWSE,
    ID_OPT_LIMIT_AZ_TO,
    ID_OPT_LIMIT_AZ_FROM,
    ID_OPT_LIMIT_EL_MAX,
    ID_OPT_LIMIT_EL_MIN,
    ID_OPT_LABEL_AZ_FROM,
    ID_OPT_LABEL_EL_MAX,
    ID_OPT_LABEL_AZ_TO,
    ID_OPT_LABEL_EL_MIN,
    ID_OPT_CHECK_FULL_ARC,
    ID_OPT_CHECK_LABELS_FILE,
    ID_OPT_CHECK_FILTER,
    ID_OPT_CHECK_HORIZON,
    ID_OPT_CHECK_LIMITS,
    ID_OPT_CHECK_HORIZON_TOP,
    ID_OPT_CHECK_HORIZON_LABELS,
    ID_OPT_FONT_TITLE,
    ID_OPT_FONT_INFO,
    ID_OPT_FONT_LABELS,
    ID_OPT_FONT_AXES,
    ID_OPT_FONT_ARC,
    ID_OPT_FONT_SATS,
    ID_OPT_FONT_HORLAB,
    ID_OPT_NOTEBOOK,
};

class OptionsDlg : public wxDialog
{
public:
    // The page indexes, which help requests carry.
    enum Page
    {
        kTitleScalePage,
        kBackgroundPage,
        kFontsPage,
        kLabelsPage,
        kObstructionsPage,
        kColoursPage,
        kPageCount
    };

    OptionsDlg(wxWindow* parent, wxWindowID id, const wxString& title);
    ~OptionsDlg() override;

    virtual void OnOK(wxCommandEvent& event);
    virtual void OnInitDialog(wxInitDialogEvent& event);

    void OnHelp(wxCommandEvent& event);
    // Asks for an input file starting from the one in file; the choice replaces it and is shown
    // in field, a cancel keeps it.
    void BrowseFor(wxTextCtrl* field, wxString& file, const wxString& wildcard, wxString& folder,
                   const wxString& title);
    void OnBrowseBackground(wxCommandEvent& event);
    void OnBrowseLabels(wxCommandEvent& event);
    void OnBrowseHorizon(wxCommandEvent& event);
    void OnRadioButton(wxCommandEvent& event);
    void OnColourButton(wxCommandEvent& event);
    void OnFontButton(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnCharHook(wxKeyEvent& event);

    void UpdateColourSwatches();
    void UpdateFontSamples();
    // Whether the control with this identifier is enabled by the current members: 1 or 0, -1
    // for a control without a rule.
    int EnableRule(int id) const;
    // The member a colour or font button edits, or null.
    wxColour* ColourOf(int id);
    wxFont* FontOf(int id);

    wxString lastPath;
    wxString satPath;
    wxString title;
    double azMin = -100;
    double azMax = 100;
    double elMin = 0;
    double elMax = 90;
    bool scaleChanged = false;
    int backLocation = 1;
    int backType = 1;
    wxString backFilename;
    wxColour colourBackTop;
    wxColour colourBackBottom;
    wxFont fontTitle, fontInfo, fontLabels, fontAxes, fontArc, fontSats, fontHorLab;
    bool fontsChanged = false;
    wxString labelFile;
    wxString labelFilter;
    bool useLabelFilter = false;
    bool showFullArc = true;
    bool labelsFromFile = true;
    bool labels180 = false;
    wxString horizonFile;
    bool showHorizon = false;
    bool horizonOnTop = false;
    bool showHorizonLabels = false;
    bool showLimits = false;
    double limitElMin = 0;
    double limitElMax = 90;
    double limitAzTo = 0;
    double limitAzFrom = 0;
    wxColour colourBack, colourFore, colourArc, colourSat, colourNum, colourHor, colourHorLab, colourTrack;

    wxNotebook* notebook = nullptr;
    wxPanel* pages[kPageCount] = {};
    // Title and scale.
    wxTextCtrl* titleField = nullptr;
    wxTextCtrl* azMinField = nullptr;
    wxTextCtrl* azMaxField = nullptr;
    wxTextCtrl* elMinField = nullptr;
    wxTextCtrl* elMaxField = nullptr;
    // Background.
    wxRadioButton* typeRadios[4] = {};     // none, sky, image file, gradient
    wxRadioButton* locationRadios[2] = {}; // full, chart only
    wxTextCtrl* backFileField = nullptr;
    wxButton* backBrowse = nullptr;
    wxButton* topButton = nullptr;
    wxButton* bottomButton = nullptr;
    wxTextCtrl* topSwatch = nullptr;
    wxTextCtrl* bottomSwatch = nullptr;
    // Fonts, in the order of the font buttons.
    wxButton* fontButtons[7] = {};
    wxTextCtrl* fontSamples[7] = {};
    // Satellite labels.
    wxCheckBox* fullArcCheck = nullptr;
    wxRadioButton* labels360Radio = nullptr;
    wxRadioButton* labels180Radio = nullptr;
    wxCheckBox* labelsFileCheck = nullptr;
    wxTextCtrl* labelFileField = nullptr;
    wxButton* labelBrowse = nullptr;
    wxCheckBox* filterCheck = nullptr;
    wxTextCtrl* filterField = nullptr;
    // Obstructions.
    wxCheckBox* horizonCheck = nullptr;
    wxTextCtrl* horizonFileField = nullptr;
    wxButton* horizonBrowse = nullptr;
    wxCheckBox* horizonTopCheck = nullptr;
    wxCheckBox* horizonLabelsCheck = nullptr;
    wxCheckBox* limitsCheck = nullptr;
    wxStaticText* limitLabels[4] = {}; // az left, el upper, az right, el lower
    wxTextCtrl* limitFields[4] = {};   // the same order
    // Colours, in the order of the colour buttons; the last two are the gradient's.
    wxButton* colourButtons[10] = {};
    wxTextCtrl* colourSwatches[10] = {};
    wxStdDialogButtonSizer* buttonSizer = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;
    wxButton* helpButton = nullptr;

    bool initialised = false;
    double shownAzMin = 0, shownAzMax = 0, shownElMax = 0, shownElMin = 0;

private:
    wxPanel* CreateTitleScalePage();
    wxPanel* CreateBackgroundPage();
    wxPanel* CreateFontsPage();
    wxPanel* CreateLabelsPage();
    wxPanel* CreateObstructionsPage();
    wxPanel* CreateColoursPage();
    wxPanel* NewPage(wxBoxSizer*& sizer);
    void SendHelpRequest();

    wxDECLARE_EVENT_TABLE();
};

#pragma once
// The path loss estimator: for the main window's site and satellite, the free-space loss, the
// gaseous attenuation in clear sky and in rain, the cloud and rain attenuation exceeded for the
// time that the required annual availability leaves (ITU-R P.676, P.840, P.618), the two totals,
// and the equivalent availability of the worst month (ITU-R P.841). "Save" writes the path loss
// report as PDF or HTML and keeps the dialog open.

#include <wx/dialog.h>

#include "EstimatorForm.h"
#include "ITURPropagation.h"

class ITURClimate;
class wxButton;
class wxChildFocusEvent;
class wxInitDialogEvent;

class PathCalcDlg : public wxDialog
{
public:
    PathCalcDlg(wxWindow* parent, wxWindowID id, const wxString& title);
    ~PathCalcDlg() override;

    virtual void OnInitDialog(wxInitDialogEvent& event);
    void OnRecalculate(wxCommandEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnSave(wxCommandEvent& event);
    void Calculate();
    // The report to path; a failure is reported and empties path.
    void WriteHTMLReport(wxString& path);
    void WritePDFReport(wxString& path);

    // Equivalent worst-month availability (%) of an annual availability (%), ITU-R P.841.
    static double WorstMonthAvailability(double annualAvailability);

    double siteLatitude = 0;
    double siteLongitude = 0;
    double siteAltitudeKm = 0;
    wxString siteName;
    double satLongitude = 0; // east positive
    double azimuth = 0;
    bool saved = false;      // a report was written through Save
    wxString saveFolder;     // in and out: where the save dialog starts and last chose
    double rainHeightKm = 0;
    double pressureHPa = 1013.25;
    double waterVapour1 = 0;    // g/m3, exceeded for 1 % of the time
    double waterVapourMean = 0; // g/m3
    const ITURClimate* climate = nullptr; // not owned
    double frequency = 0; // GHz
    double rangeKm = 0;
    double elevation = 0;
    double freeSpaceLoss = 0;
    double ambientTemperature = 0; // K
    // The site's temperature before its rounding for the field, K; 0 when the site has none.
    // While the field still reads it, the report names it as every other document does.
    double siteTemperatureK = 0;
    // The elevation as handed in, before the field's two decimals are read back into elevation:
    // the report prints the site's pointing from it, as every other document does.
    double siteElevation = 0;
    double gasLossClear = 0;
    double totalClear = 0;
    double freeSpaceLossRain = 0;
    double totalRain = 0;
    double gasLossRain = 0;
    double availability = 0; // % of an average year
    wxString rainLabel{"Rain Attenuation:"};
    double rainLoss = 0;
    double polTilt = 45;
    double rainRate001 = 0; // mm/h
    double cloudLoss = 0;
    double cloudLossFull = 0; // before its rounding for the field: the report prints two decimals
    double worstMonthAvailability = 0;

    wxTextCtrl* frequencyField = nullptr;
    wxTextCtrl* polTiltField = nullptr;
    wxTextCtrl* elevationField = nullptr;
    wxTextCtrl* rangeField = nullptr;
    wxTextCtrl* ambientField = nullptr;
    wxTextCtrl* rainRateField = nullptr;
    wxTextCtrl* availabilityField = nullptr;
    wxTextCtrl* worstMonthField = nullptr;
    wxTextCtrl* freeSpaceField = nullptr;
    wxTextCtrl* gasClearField = nullptr;
    wxTextCtrl* totalClearField = nullptr;
    wxTextCtrl* freeSpaceRainField = nullptr;
    wxTextCtrl* gasRainField = nullptr;
    wxTextCtrl* cloudField = nullptr;
    wxTextCtrl* rainField = nullptr;
    wxTextCtrl* totalRainField = nullptr;
    wxStaticText* rainLabelText = nullptr;
    wxButton* recalculateButton = nullptr;

private:
    NamedFields names_;
    WarningsOnce warnings_;
    ITURPropagation propagation;

    wxDECLARE_EVENT_TABLE();
};

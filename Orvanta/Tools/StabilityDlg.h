#pragma once
// The gain and frequency stability estimator: what an inclined geostationary orbit does to a
// link over a day. From the nominal pointing and the pointing at the orbit's inclination
// extreme it gives the antenna's 3 dB beamwidth, the worst mis-pointing, the variation of the
// received level for a fixed antenna and for one that tracks in elevation only, and the Doppler
// shift of the carrier. "Save" writes the stability report and keeps the dialog open.
//
// The level variation is the main-beam approximation G(theta) = G0 - 0.02721 (f D theta)^2 dB
// (f in GHz, D in m, theta in degrees), which puts the 3 dB half-beamwidth at about
// 10.5 / (f D) degrees; it is only meaningful up to 3 dB, larger values are shown as "> ±3dB".

#include <wx/dialog.h>

#include "EstimatorForm.h"

class wxButton;
class wxChildFocusEvent;
class wxInitDialogEvent;

class StabilityDlg : public wxDialog
{
public:
    StabilityDlg(wxWindow* parent, wxWindowID id, const wxString& title);
    ~StabilityDlg() override;

    virtual void OnInitDialog(wxInitDialogEvent& event);
    void OnRecalculate(wxCommandEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnSave(wxCommandEvent& event);
    void Calculate();
    // The report to path; a failure is reported and empties path.
    void WriteHTMLReport(wxString& path);
    void WritePDFReport(wxString& path);

    double siteLatitude = 0;
    double siteLongitude = 0;
    double siteAltitudeKm = 0;
    wxString siteName;
    double azimuthAtExtreme = 0;   // pointing with the satellite at latitude minus the inclination
    double elevationAtExtreme = 0;
    wxString saveFolder; // in and out: where the save dialog starts and last chose
    bool saved = false;  // a report was written through Save
    double frequency = 0; // GHz
    double azimuth = 0;
    double diameter = 1.0; // m
    double elevation = 30;
    double inclination = 0;
    double satLongitude = 0; // east positive
    double dopplerKHz = 0;
    wxString singleAxisLossText;
    wxString nonTrackingLossText;
    wxString beamwidthText;
    wxString misPointingText;
    wxString dopplerText;

    wxTextCtrl* frequencyField = nullptr;
    wxTextCtrl* diameterField = nullptr;
    wxTextCtrl* elevationField = nullptr;
    wxTextCtrl* azimuthField = nullptr;
    wxTextCtrl* beamwidthField = nullptr;
    wxTextCtrl* latitudeField = nullptr;
    wxTextCtrl* longitudeField = nullptr;
    wxTextCtrl* satLongitudeField = nullptr;
    wxTextCtrl* inclinationField = nullptr;
    wxTextCtrl* misPointingField = nullptr;
    wxTextCtrl* nonTrackingField = nullptr;
    wxTextCtrl* singleAxisField = nullptr;
    wxTextCtrl* dopplerField = nullptr;
    wxButton* recalculateButton = nullptr;

    double singleAxisLoss = 0;  // dB, antenna tracking in elevation
    double nonTrackingLoss = 0; // dB, fixed antenna
    double halfBeamwidth = 0;   // degrees

private:
    NamedFields names_;
    double azimuthShown_ = 0; // azimuth as its field shows it: north reads 0, never 360

    wxDECLARE_EVENT_TABLE();
};

#pragma once
// The antenna G/T estimator: from the antenna's diameter and efficiency, the receive frequency,
// the LNA and ambient temperatures and the elevation it estimates the receive gain, the antenna
// and system noise temperatures and the G/T (all rounded down to 0.1), working on a copy of the
// opener's receive system. Plain mode is a calculator closed with "Exit"; accept mode (the sun
// report's "Calc G/T") adds "Accept", which ends the dialog with wxID_OK.

#include <wx/dialog.h>

#include "EstimatorForm.h"
#include "ReceiveSystem.h"

class wxButton;
class wxChildFocusEvent;
class wxInitDialogEvent;
class wxStaticText;

class AntCalcDlg : public wxDialog
{
public:
    AntCalcDlg(wxWindow* parent, wxWindowID id, const wxString& title);
    ~AntCalcDlg() override;

    virtual void OnInitDialog(wxInitDialogEvent& event);
    virtual void OnOK(wxCommandEvent& event);
    void OnRecalculate(wxCommandEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnCharHook(wxKeyEvent& event);
    // Gain, temperatures and G/T from the members; stores the entries in receive.
    void Calculate();

    bool acceptMode = false;
    ReceiveSystem receive;
    double gtResult = 0;           // dB/K
    double antennaTemperature = 0; // K
    double diameter = 1.0;         // m
    double efficiency = 60;        // %
    double frequency = 12;         // GHz
    double lnaTemperature = 50;    // K
    double elevation = 30;         // degrees
    double gain = 0;               // dBi
    double systemTemperature = 0;  // K
    double ambientTemperature = 293; // K

    wxTextCtrl* diameterField = nullptr;
    wxTextCtrl* efficiencyField = nullptr;
    wxTextCtrl* frequencyField = nullptr;
    wxTextCtrl* lnaField = nullptr;
    wxTextCtrl* ambientField = nullptr;
    wxTextCtrl* elevationField = nullptr;
    wxTextCtrl* gainField = nullptr;
    wxTextCtrl* antennaTemperatureField = nullptr;
    wxTextCtrl* systemTemperatureField = nullptr;
    wxTextCtrl* gtField = nullptr;
    wxStaticText* feedLossText = nullptr; // the feed loss every estimate assumes
    wxButton* recalculateButton = nullptr;
    wxButton* acceptButton = nullptr;
    wxButton* cancelButton = nullptr;

private:
    void TransferIn();

    NamedFields names_;
    WarningsOnce warnings_;

    wxDECLARE_EVENT_TABLE();
};

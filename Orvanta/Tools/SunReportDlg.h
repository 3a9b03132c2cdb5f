#pragma once
// The parameters of the sun interference report: its title and year, and the receive chain
// that decides how deep a sun outage goes (antenna diameter, receive frequency, LNA
// temperature, G/T and the downlink margin). Works on a copy of a receive system that the
// opener hands in and takes back after OK; "Calc G/T" works the G/T out from the antenna in
// the G/T estimator. On OK the G/T is stored as entered, and one that implies an aperture
// efficiency outside 50 % up to (not including) 80 % is questioned first.

#include <functional>

#include <wx/dialog.h>

#include "ReceiveSystem.h"

class wxButton;
class wxInitDialogEvent;
class wxKeyEvent;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

class SunReportDlg : public wxDialog
{
public:
    SunReportDlg(wxWindow* parent, wxWindowID id, const wxString& title);
    ~SunReportDlg() override;

    virtual void OnInitDialog(wxInitDialogEvent& event);
    virtual void OnOK(wxCommandEvent& event);
    void OnGTCalc(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnHelp(wxCommandEvent& event);

    // The efficiency (%) of an antenna of the receive system's diameter and frequency that gives
    // its G/T (the entered one when flagged) with its system noise temperature.
    static double ImpliedEfficiency(const ReceiveSystem& receive);
    // Whether an implied efficiency passes without a question.
    static bool PlausibleEfficiency(double percent) { return percent >= 50.0 && percent < 80.0; }
    // The efficiency assumed for an antenna of that diameter when none is known.
    static double DefaultEfficiency(double diameterM) { return diameterM <= 7.5 ? 60.0 : 70.0; }

    ReceiveSystem receive;
    int reportYear;
    double diameter = 1.0;     // m
    double frequency = 12;     // GHz
    double margin = 3;         // dB
    double lnaTemperature = 50; // K
    double gt = 21;            // dB/K
    wxString reportTitle;

    wxTextCtrl* titleField = nullptr;
    wxSpinCtrl* yearSpin = nullptr;
    wxTextCtrl* diameterField = nullptr;
    wxTextCtrl* frequencyField = nullptr;
    wxTextCtrl* lnaField = nullptr;
    wxTextCtrl* gtField = nullptr;
    wxTextCtrl* marginField = nullptr;
    wxButton* gtCalcButton = nullptr;
    // What the shown G/T was worked out for: the elevation and the feed loss of the receive
    // system. The estimator's G/T for the same antenna is lower by its 0.25 dB feed loss. A G/T
    // that was not worked out here (typed, or kept from the last report) claims neither.
    wxStaticText* gtBasisText = nullptr;

    // Help topic sent with help requests: this dialog's, or the G/T estimator's while it is open.
    int helpTopic = 5;

    // When set, answers the G/T warning (wxID_OK, wxID_CANCEL or wxID_HELP) instead of a
    // message box.
    std::function<int(const wxString& text)> answerWarning;

private:
    // Every number field into its member; a field that holds no acceptable number keeps its
    // member and is named in one error message. True when all were taken.
    bool TransferEntries();
    bool IsReportYear(const wxString& text) const;
    // GTK's "output" signal of the year's spin button: puts the control's year in the field,
    // noting a text that was no year when the year put in its place is the nearest one.
    static int OnYearOutput(void* spin, void* dialog);
    int AskWarning(const wxString& text);
    // Runs the G/T estimator in accept mode on receive; true, with receive and gtResult as the
    // user accepted them, unless it was cancelled.
    bool RunGTEstimator(ReceiveSystem& receive, double& gtResult);
    void PostHelp(int topic);
    void ShowGTBasis();

    // The G/T last worked out from the entries (at start or by Calc G/T); NaN when the dialog
    // started with an entered one.
    double workedOutGT_ = 0;
    // A text that was no year, which the spin control replaced with its nearest year: what was
    // entered until the user changes the field or OK has named it.
    bool yearRefused_ = false;
    wxString refusedYear_;
    // The spin control, not the user, is changing the year's text.
    bool writingYear_ = false;

    wxDECLARE_EVENT_TABLE();
};

#pragma once
// Review and entry of one eleven-parameter ephemeris: every value editable, accepted on OK only
// when the values reproduce their own predicted position at the check time (rounded to four
// decimals); otherwise the error is shown and the dialog stays open for a correction.

#include <wx/dialog.h>

#include "EphemDat.h"

class wxKeyEvent;
class wxTextCtrl;

class EphemerisDlg : public wxDialog
{
public:
    EphemerisDlg(wxWindow* parent, wxWindowID id, const wxString& title);
    ~EphemerisDlg() override;

    // Shown and edited; the test set until the opener gives another. Read after OK.
    EphemDat ephemeris;

    wxTextCtrl* nameField = nullptr;
    wxTextCtrl* epochFields[6] = {};  // year, month, day, hour, minute, second
    wxTextCtrl* valueFields[11] = {}; // LM0 LM1 LM2, LONC LONC1 LONS LONS1, LATC LATC1 LATS LATS1
    wxTextCtrl* nominalField = nullptr;
    wxTextCtrl* hoursField = nullptr;
    wxTextCtrl* longitudeField = nullptr;
    wxTextCtrl* latitudeField = nullptr;

    virtual void OnOK(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

#pragma once
// Entry of a site as Australian grid coordinates (zone, easting, northing of AMG66, AMG84 or
// MGA94), converted to WGS-84 latitude and longitude with CWorld's grid and datum functions.
// In single-point mode OK converts and closes with point 1; in two-point mode "Set Point 1"
// and "Set Point 2" do, and resultPoint tells which. A zone outside 1 to 60, or a conversion
// off the globe, is refused with "Invalid AMG Coordinates.\n" and the dialog stays open.

#include <wx/dialog.h>

class wxButton;
class wxKeyEvent;
class wxRadioButton;
class wxStdDialogButtonSizer;
class wxTextCtrl;

class AMGEntryDlg : public wxDialog
{
public:
    AMGEntryDlg(wxWindow* parent, wxWindowID id, const wxString& title);
    ~AMGEntryDlg() override;

    bool singlePointMode = false;
    int resultPoint = 0; // 0 none, 1 or 2
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive

    wxTextCtrl* zoneField = nullptr;
    wxTextCtrl* eastingField = nullptr;
    wxTextCtrl* northingField = nullptr;
    wxRadioButton* amg66Radio = nullptr;
    wxRadioButton* amg84Radio = nullptr;
    wxRadioButton* mga94Radio = nullptr;
    wxButton* point1Button = nullptr;
    wxButton* point2Button = nullptr;
    wxStdDialogButtonSizer* buttonSizer = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;

    int zone = 0;
    double easting = 0;  // m
    double northing = 0; // m
    int datum = 2;       // 0 AMG66 (AGD66), 1 AMG84 (AGD84), 2 MGA94 (GDA94)

    virtual void OnInitDialog(wxInitDialogEvent& event);
    virtual void OnOK(wxCommandEvent& event);
    void OnP1Button(wxCommandEvent& event);
    void OnP2Button(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);

    // The fields and the datum to latitude and longitude; true when the zone is one of the
    // grid's and the point is on the globe.
    bool ConvertToLatLong();

private:
    bool FieldsHoldNumbers() const;
    void OnSetPoint(int point);

    wxDECLARE_EVENT_TABLE();
};

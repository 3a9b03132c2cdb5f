#pragma once
// The modal picker of one named place out of a map list the opener has loaded. In city mode
// the labels "city, country" are split into two columns; in location mode the whole label is
// one column. A click on a heading sorts by it, ascending, without regard to case. In
// single-point mode OK takes the place as point 1; in two-point mode "Set Point 1" and
// "Set Point 2" take it as that point and close the dialog.

#include <wx/dialog.h>

#include "CityList.h"

class MapList;
class PickerListCtrl;
class wxButton;
class wxKeyEvent;
class wxListEvent;
class wxStaticText;
class wxStdDialogButtonSizer;
class wxUpdateUIEvent;

// The column orders of the picker: the texts in lower case, negative, zero or positive.
int CompareCityNames(const CityPoint& a, const CityPoint& b);
int CompareCountryNames(const CityPoint& a, const CityPoint& b);

class CitySelectDlg : public wxDialog
{
public:
    CitySelectDlg(wxWindow* parent, const wxString& title);
    ~CitySelectDlg() override;

    const MapList* source = nullptr; // owned by the opener; set before showing
    int selectedIndex = -1;          // entry of cities last taken, -1 for none
    bool singleSelection = true;
    bool twoPointMode = false;
    wxString sourceName; // file name shown in the location-mode title
    bool cityMode = true;
    double latitude[2] = {-999, -999};
    double longitude[2] = {-999, -999};
    double altitude[2] = {-9999, -9999}; // metres; -9999 for none
    wxString name[2];
    bool pointSet[2] = {false, false};

    wxStaticText* headingText = nullptr;
    PickerListCtrl* listCtrl = nullptr;
    wxButton* point1Button = nullptr;
    wxButton* point2Button = nullptr;
    wxStdDialogButtonSizer* buttonSizer = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;
    CityList cities;

    virtual void OnInitDialog(wxInitDialogEvent& event);
    virtual void OnOK(wxCommandEvent& event);

    void OnP1Button(wxCommandEvent& event);
    void OnP2Button(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnUpdateOK(wxUpdateUIEvent& event);

    // Rows for the entries of cities that have a position and a city text.
    void FillList();
    // Sorts by column 0 (city) or 1 (country), as a heading click does.
    void SortByColumn(int column);

private:
    std::vector<const CityPoint*> entries_; // cities by index

    // Takes the first selected row as point n (0 or 1); false when no row is selected.
    bool TakePoint(int n);
    void OnSetPoint(int n);
    wxString CellText(int entry, long column) const;

    wxDECLARE_EVENT_TABLE();
};

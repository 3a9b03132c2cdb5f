#pragma once
// The modal picker of one or several satellites out of a list the opener has loaded: element
// sets (name and international designator) or a satellite list (name and longitude). Typing
// narrows the rows to the names that contain the filter, in any letter case; a click on a
// column heading sorts by it, ascending. After OK the chosen entries are in resultTLEs or
// resultSats, in the order the rows were shown.

#include <wx/dialog.h>

#include "SatList.h"
#include "TLEList.h"

class PickerListCtrl;
class wxButton;
class wxKeyEvent;
class wxListEvent;
class wxStaticText;
class wxStdDialogButtonSizer;
class wxTextCtrl;
class wxUpdateUIEvent;

// The column orders: negative, zero or positive as a comes before, with or after b. Names
// compare in lower case, designators as written; longitudes by whole hundredths of a degree,
// truncated, so 156.004 and 156.009 are equal.
int CompareTLENames(const TLEData& a, const TLEData& b);
int CompareTLEDesignations(const TLEData& a, const TLEData& b);
int CompareSatNames(const SatPoint& a, const SatPoint& b);
int CompareSatLongitudes(const SatPoint& a, const SatPoint& b);

class SatSelectDlg : public wxDialog
{
public:
    SatSelectDlg(wxWindow* parent, const wxString& title);
    ~SatSelectDlg() override;

    TLEList resultTLEs;
    TLEList* sourceTLEs = nullptr; // owned by the opener
    SatList resultSats;
    SatList* sourceSats = nullptr; // owned by the opener
    bool singleSelection = false;

    wxStaticText* headingText = nullptr;
    PickerListCtrl* listCtrl = nullptr;
    wxStaticText* filterLabel = nullptr;
    wxTextCtrl* filterText = nullptr;
    wxStdDialogButtonSizer* buttonSizer = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;
    wxString filter;

    virtual void OnInitDialog(wxInitDialogEvent& event);
    virtual void OnOK(wxCommandEvent& event);

    void OnFilterText(wxCommandEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnUpdateOK(wxUpdateUIEvent& event);

    // Append the rows of the entries whose names contain the filter, in list order.
    void FillFromTLEList();
    void FillFromSatList();
    // Sorts by column 0 (name) or 1 (designation or longitude), as a heading click does.
    void SortByColumn(int column);

private:
    // Source entries by index, so the rows reach them at once.
    std::vector<const TLEData*> tles_;
    std::vector<const SatPoint*> sats_;
    // Names in upper case, made once: the filter compares these.
    std::vector<wxString> upperNames_;

    void IndexSources();
    void Refill();
    wxString CellText(int entry, long column) const;

    wxDECLARE_EVENT_TABLE();
};

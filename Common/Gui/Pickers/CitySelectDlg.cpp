/*
 * Lists the locations of a map list so the user can pick one, or two as point 1 and point 2.
 * OnInitDialog rebuilds cities from source, keeps in entries_ a pointer to each city, and gives
 * the list control the indices of the listable entries. The control asks CellText for each cell
 * and sorts only its row order, so an index keeps naming the same city. OK or a Set Point button
 * copies the first selected city into that point's arrays through TakePoint.
 */
#include "CitySelectDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "EndOnce.h"
#include "FormLayout.h"
#include "MapList.h"
#include "PickerListCtrl.h"
#include "ResourceImages.h"

namespace
{
const wxWindowID kListId = wxWindow::NewControlId();
const wxWindowID kPoint1Id = wxWindow::NewControlId();
const wxWindowID kPoint2Id = wxWindow::NewControlId();
} // namespace

// Case-blind orderings used by the column sort; each returns below zero when a comes first.
int CompareCityNames(const CityPoint& a, const CityPoint& b)
{
    return a.city.Lower().compare(b.city.Lower());
}

int CompareCountryNames(const CityPoint& a, const CityPoint& b)
{
    return a.country.Lower().compare(b.country.Lower());
}

// clang-format off
wxBEGIN_EVENT_TABLE(CitySelectDlg, wxDialog)
    EVT_BUTTON(wxID_OK, CitySelectDlg::OnOK)
    EVT_BUTTON(kPoint1Id, CitySelectDlg::OnP1Button)
    EVT_BUTTON(kPoint2Id, CitySelectDlg::OnP2Button)
    EVT_LIST_COL_CLICK(kListId, CitySelectDlg::OnColumnClick)
    EVT_LIST_ITEM_ACTIVATED(kListId, CitySelectDlg::OnItemActivated)
    EVT_INIT_DIALOG(CitySelectDlg::OnInitDialog)
    EVT_CHAR_HOOK(CitySelectDlg::OnCharHook)
    EVT_UPDATE_UI(wxID_OK, CitySelectDlg::OnUpdateOK)
wxEND_EVENT_TABLE()
// clang-format on

CitySelectDlg::CitySelectDlg(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    EndOnce(*this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    headingText = new wxStaticText(this, wxID_ANY, "Select Location:");
    headingText->SetFont(BoldFont(headingText->GetFont()));
    top->Add(headingText, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    // The list gets each cell's text from CellText, given an index into entries_ and a column.
    listCtrl = new PickerListCtrl(this, kListId, wxLC_SINGLE_SEL,
                                  [this](int entry, long col) { return CellText(entry, col); });
    listCtrl->SetMinSize(wxSize(-1, 200));
    top->Add(listCtrl, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    auto* pointRow = new wxBoxSizer(wxHORIZONTAL);
    point1Button = new wxButton(this, kPoint1Id, "Set Point 1");
    pointRow->Add(point1Button, 0, wxLEFT | wxRIGHT, 50);
    point2Button = new wxButton(this, kPoint2Id, "Set Point 2");
    pointRow->Add(point2Button, 0, wxLEFT | wxRIGHT, 50);
    top->Add(pointRow, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 40);

    buttonSizer = StandardButtons(this);
    okButton = buttonSizer->GetAffirmativeButton();
    cancelButton = buttonSizer->GetCancelButton();
    top->Add(buttonSizer, 0, wxEXPAND | wxALL, 10);

    SetSizer(top);
    Layout();
    top->Fit(this);
    CentreOnParent();
    SetIcon(ResourceIcon("programicon"));
}

CitySelectDlg::~CitySelectDlg() = default;

wxString CitySelectDlg::CellText(int entry, long column) const
{
    // Column 0 is the city; any other column shows the country.
    const CityPoint& city = *entries_[static_cast<size_t>(entry)];
    return column == 0 ? city.city : city.country;
}

void CitySelectDlg::OnInitDialog(wxInitDialogEvent& event)
{
    for (int n = 0; n < 2; ++n)
    {
        // Both points start unset, whatever a previous showing left.
        pointSet[n] = false;
        latitude[n] = -999;
        longitude[n] = -999;
        altitude[n] = kNoAltitude;
    }
    point1Button->Show(twoPointMode);
    point1Button->Enable(twoPointMode);
    point2Button->Show(twoPointMode);
    point2Button->Enable(twoPointMode);
    okButton->Show(!twoPointMode);
    // OK starts disabled; OnUpdateOK enables it once a row is selected in single-point mode.
    okButton->Disable();
    (twoPointMode ? point1Button : okButton)->SetDefault();

    cities.clear();
    if (source)
        cities.FillFromMapList(*source, cityMode);
    // entries_ is filled only after SortUnique, since its pointers point into cities and would not
    // follow a later reordering.
    cities.SortUnique();
    entries_.clear();
    for (const CityPoint& city : cities)
        entries_.push_back(&city);

    listCtrl->ClearAll();
    if (cityMode)
    {
        listCtrl->InsertColumn(0, "City", wxLIST_FORMAT_LEFT);
        listCtrl->InsertColumn(1, "Country", wxLIST_FORMAT_LEFT);
    }
    else
    {
        listCtrl->InsertColumn(0, "Location", wxLIST_FORMAT_LEFT);
        SetTitle(sourceName.empty() ? wxString("Select Location") : "Select Location : " + sourceName);
    }
    FillList();
    // Wide enough for the columns and the scroll bar, within reason for a long label.
    constexpr int kScrollBar = 24;
    constexpr int kMaxListWidth = 700;
    // Example: columns fitting in 300 pixels give 324; ones needing 800 are held at 700.
    const int width = std::min(listCtrl->FitColumns() + kScrollBar, kMaxListWidth);
    listCtrl->SetMinSize(wxSize(width, listCtrl->GetMinSize().y));
    // Skipped so the base class's init runs; then the new width is laid out.
    event.Skip();
    Layout();
    GetSizer()->Fit(this);
}

void CitySelectDlg::FillList()
{
    std::vector<int> rows;
    for (size_t k = 0; k < entries_.size(); ++k)
    {
        // An entry is listed only with a latitude above -99 and a city name; rows hold indices
        // into entries_.
        if (entries_[k]->latitude > -99 && !entries_[k]->city.empty())
            rows.push_back(static_cast<int>(k));
    }
    listCtrl->SetRows(std::move(rows));
}

void CitySelectDlg::SortByColumn(int column)
{
    auto compare = column == 0 ? CompareCityNames : CompareCountryNames;
    // Only the rows' order changes; entries_, and so CellText's indices, stay as they are.
    listCtrl->SortRows([&](int a, int b) {
        return compare(*entries_[static_cast<size_t>(a)], *entries_[static_cast<size_t>(b)]) < 0;
    });
}

void CitySelectDlg::OnColumnClick(wxListEvent& event)
{
    // Column 0 sorts by city; a click on any other column sorts by country.
    SortByColumn(event.GetColumn() == 0 ? 0 : 1);
}

void CitySelectDlg::OnItemActivated(wxListEvent&)
{
    // In single-point mode a double click or Enter on a row acts as OK; in two-point mode it does
    // nothing, leaving the choice to the Set Point buttons.
    if (!twoPointMode)
        wxQueueEvent(this, new wxCommandEvent(wxEVT_BUTTON, wxID_OK));
}

void CitySelectDlg::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
    {
        wxQueueEvent(this, new wxCommandEvent(wxEVT_BUTTON, wxID_CANCEL));
        return;
    }
    // Ctrl+A selects every row unless singleSelection is set.
    if (event.GetKeyCode() == 'A' && event.ControlDown() && !singleSelection)
    {
        listCtrl->SelectAllRows();
        return;
    }
    if (event.GetKeyCode() == WXK_F1)
    {
        if (wxWindow* parent = GetParent())
            wxQueueEvent(parent, new wxCommandEvent(wxEVT_MENU, wxID_HELP_CONTEXT));
        return;
    }
    event.Skip();
}

void CitySelectDlg::OnUpdateOK(wxUpdateUIEvent& event)
{
    event.Enable(!twoPointMode && listCtrl->GetSelectedItemCount() > 0);
}

bool CitySelectDlg::TakePoint(int n)
{
    const std::vector<int> selected = listCtrl->SelectedEntries();
    // With several rows selected, the first of SelectedEntries is taken; with none, the point is
    // marked unset and its values are left as they were.
    selectedIndex = selected.empty() ? -1 : selected.front();
    if (selectedIndex < 0)
    {
        pointSet[n] = false;
        return false;
    }
    const CityPoint& city = *entries_[static_cast<size_t>(selectedIndex)];
    latitude[n] = city.latitude;
    longitude[n] = city.longitude;
    altitude[n] = city.altitude;
    name[n] = city.city;
    pointSet[n] = true;
    return true;
}

void CitySelectDlg::OnOK(wxCommandEvent& event)
{
    // In two-point mode the point was taken by OnSetPoint before it queued this event, so it is
    // not taken again.
    if (!twoPointMode)
        TakePoint(0);
    event.Skip(); // the standard OK ends the dialog with wxID_OK
}

void CitySelectDlg::OnSetPoint(int n)
{
    // No OK is queued when nothing is selected, so the dialog stays open.
    if (TakePoint(n))
        wxQueueEvent(this, new wxCommandEvent(wxEVT_BUTTON, wxID_OK));
}

void CitySelectDlg::OnP1Button(wxCommandEvent&)
{
    // Button 1 fills index 0 of the point arrays, button 2 index 1.
    OnSetPoint(0);
}

void CitySelectDlg::OnP2Button(wxCommandEvent&)
{
    OnSetPoint(1);
}

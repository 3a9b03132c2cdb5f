/*
 * Fills a virtual list with indices into the opener's element sets or satellite list, narrows it
 * with an upper-case substring filter and sorts it by the chosen column. IndexSources builds the
 * pointer tables and upper-case names that CellText, Refill, SortByColumn and OnOK all index by
 * entry number, so it runs in OnInitDialog before any row exists. Every refill empties the rows
 * first, because Refill appends.
 */
#include "SatSelectDlg.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "EndOnce.h"
#include "FormLayout.h"
#include "PickerListCtrl.h"
#include "Platform.h"
#include "ResourceImages.h"

namespace
{
// Ids made once at start-up tie the list and the filter field to the event table below.
const wxWindowID kListId = wxWindow::NewControlId();
const wxWindowID kFilterId = wxWindow::NewControlId();

int CompareText(const wxString& a, const wxString& b)
{
    // UTF-8 bytes compare in code point order, as the narrow texts of the names do.
    return a.compare(b);
}
} // namespace

// Both names are lowered first, so "Abc" and "ABC" compare equal.
int CompareTLENames(const TLEData& a, const TLEData& b)
{
    return CompareText(a.name.Lower(), b.name.Lower());
}

int CompareTLEDesignations(const TLEData& a, const TLEData& b)
{
    // Designators compare with their case kept.
    return CompareText(TLEList::GetDesignation(a), TLEList::GetDesignation(b));
}

int CompareSatNames(const SatPoint& a, const SatPoint& b)
{
    return CompareText(a.name.Lower(), b.name.Lower());
}

int CompareSatLongitudes(const SatPoint& a, const SatPoint& b)
{
    // Each longitude is scaled to hundredths and truncated toward zero: -0.004 and 0.004 both give
    // 0 and compare equal, while -0.5 gives -50 and comes first.
    return static_cast<int>(a.longitude * 100.0) - static_cast<int>(b.longitude * 100.0);
}

// clang-format off
wxBEGIN_EVENT_TABLE(SatSelectDlg, wxDialog)
    EVT_INIT_DIALOG(SatSelectDlg::OnInitDialog)
    EVT_TEXT(kFilterId, SatSelectDlg::OnFilterText)
    EVT_BUTTON(wxID_OK, SatSelectDlg::OnOK)
    EVT_LIST_COL_CLICK(kListId, SatSelectDlg::OnColumnClick)
    EVT_LIST_ITEM_ACTIVATED(kListId, SatSelectDlg::OnItemActivated)
    EVT_CHAR_HOOK(SatSelectDlg::OnKeyDown)
    EVT_UPDATE_UI(wxID_OK, SatSelectDlg::OnUpdateOK)
wxEND_EVENT_TABLE()
// clang-format on

SatSelectDlg::SatSelectDlg(wxWindow* parent, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    EndOnce(*this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    headingText = new wxStaticText(this, wxID_ANY, "Select Satellite:");
    headingText->SetFont(BoldFont(headingText->GetFont()));
    top->Add(headingText, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    // The list holds only entry numbers and asks CellText for each visible cell through this
    // callback.
    listCtrl = new PickerListCtrl(this, kListId, 0, [this](int entry, long col) { return CellText(entry, col); });
    listCtrl->SetMinSize(wxSize(-1, 160));
    top->Add(listCtrl, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    wxFlexGridSizer* filterRow = FlexGrid(2);
    filterRow->AddGrowableCol(1);
    filterRow->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    filterLabel = new wxStaticText(this, wxID_ANY, "Filter:");
    filterRow->Add(filterLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, 20);
    filterText = new wxTextCtrl(this, kFilterId, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                wxTextValidator(wxFILTER_NONE, &filter));
    filterRow->Add(filterText, 0, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 20);
    top->Add(filterRow, 0, wxEXPAND);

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

SatSelectDlg::~SatSelectDlg() = default;

// entry must index the table IndexSources filled. Element sets win when both tables are filled, as
// in every other method. Longitudes show with six decimals, so 19.2 shows as "19.200000".
wxString SatSelectDlg::CellText(int entry, long column) const
{
    const auto index = static_cast<size_t>(entry);
    if (!tles_.empty())
        return column == 0 ? tles_[index]->name : TLEList::GetDesignation(*tles_[index]);
    if (!sats_.empty())
        return column == 0 ? sats_[index]->name : wxString::Format("%f", sats_[index]->longitude);
    return wxString();
}

// Element sets take precedence, and the satellite list is indexed only when there are none. The
// tables point into the opener's lists, which must stay unchanged while the dialog is open.
void SatSelectDlg::IndexSources()
{
    tles_.clear();
    sats_.clear();
    upperNames_.clear();
    if (sourceTLEs && !sourceTLEs->empty())
    {
        for (const TLEData& set : *sourceTLEs)
        {
            tles_.push_back(&set);
            upperNames_.push_back(set.name.Upper());
        }
    }
    else if (sourceSats && !sourceSats->empty())
    {
        for (const SatPoint& sat : *sourceSats)
        {
            sats_.push_back(&sat);
            upperNames_.push_back(sat.name.Upper());
        }
    }
}

// The single-selection style is set before the columns, and ClearAll removes old columns and rows
// before the two headings go in.
void SatSelectDlg::OnInitDialog(wxInitDialogEvent& event)
{
    if (singleSelection)
        listCtrl->SetSingleStyle(wxLC_SINGLE_SEL);
    listCtrl->ClearAll();
    listCtrl->InsertColumn(0, "Satellite Name", wxLIST_FORMAT_LEFT);
    listCtrl->InsertColumn(1, "Designation", wxLIST_FORMAT_LEFT);
    IndexSources();
    // Refill appends to the rows already shown, so they are emptied first.
    listCtrl->SetRows({});
    if (!tles_.empty())
        FillFromTLEList();
    else if (!sats_.empty())
        FillFromSatList();
    listCtrl->FitColumns();
    event.Skip(); // the standard initialisation puts filter into its field
}

void SatSelectDlg::FillFromTLEList()
{
    if (tles_.empty())
        return;
    Refill();
}

void SatSelectDlg::FillFromSatList()
{
    if (sats_.empty())
        return;
    Refill();
}

// Rows come in source order, after the current rows. An empty filter keeps every entry. The filter
// "star" becomes "STAR" and finds "Lodestar 2" through its stored "LODESTAR 2".
void SatSelectDlg::Refill()
{
    // Both sides in upper case: a filter typed in any case finds a name written in any case.
    const wxString wanted = filter.Upper();
    std::vector<int> rows = listCtrl->Rows();
    for (size_t i = 0; i < upperNames_.size(); ++i)
    {
        if (wanted.empty() || upperNames_[i].Find(wanted) != wxNOT_FOUND)
            rows.push_back(static_cast<int>(i));
    }
    listCtrl->SetRows(std::move(rows));
}

void SatSelectDlg::OnFilterText(wxCommandEvent&)
{
    filter = filterText->GetValue();
    // A new filter rebuilds the rows in source order, so an earlier heading sort is lost.
    listCtrl->SetRows({});
    if (!tles_.empty())
        FillFromTLEList();
    else
        FillFromSatList();
}

void SatSelectDlg::SortByColumn(int column)
{
    BusyCursorScope busy;
    if (!tles_.empty())
    {
        // SortRows is stable, so ties keep their present order: two longitudes within the same
        // hundredth stay as they were.
        auto compare = column == 0 ? CompareTLENames : CompareTLEDesignations;
        listCtrl->SortRows([&](int a, int b) {
            return compare(*tles_[static_cast<size_t>(a)], *tles_[static_cast<size_t>(b)]) < 0;
        });
    }
    else if (!sats_.empty())
    {
        auto compare = column == 0 ? CompareSatNames : CompareSatLongitudes;
        listCtrl->SortRows([&](int a, int b) {
            return compare(*sats_[static_cast<size_t>(a)], *sats_[static_cast<size_t>(b)]) < 0;
        });
    }
}

void SatSelectDlg::OnColumnClick(wxListEvent& event)
{
    // Any heading other than the first sorts by column 1.
    SortByColumn(event.GetColumn() == 0 ? 0 : 1);
}

void SatSelectDlg::OnItemActivated(wxListEvent&)
{
    // Double-click or Enter goes through the same OK event as the button. It is queued, so it is
    // handled after this list event returns.
    wxQueueEvent(this, new wxCommandEvent(wxEVT_BUTTON, wxID_OK));
}

void SatSelectDlg::OnKeyDown(wxKeyEvent& event)
{
    // Ctrl+A selects the filter text when that field has focus, and otherwise every row of a
    // multi-selection list. A single-selection list passes the key on.
    if (event.GetKeyCode() == 'A' && event.ControlDown())
    {
        if (FindFocus() == filterText)
            filterText->SelectAll();
        else if (!singleSelection)
            listCtrl->SelectAllRows();
        else
            event.Skip();
        return;
    }
    if (event.GetKeyCode() == WXK_F1)
    {
        // F1 asks the parent for context help through a queued menu command. Without a parent, the
        // key is dropped.
        if (wxWindow* parent = GetParent())
            wxQueueEvent(parent, new wxCommandEvent(wxEVT_MENU, wxID_HELP_CONTEXT));
        return;
    }
    event.Skip();
}

void SatSelectDlg::OnUpdateOK(wxUpdateUIEvent& event)
{
    event.Enable(listCtrl->GetSelectedItemCount() > 0);
}

void SatSelectDlg::OnOK(wxCommandEvent& event)
{
    // Selected entries come in display order and are added to the results, which are not cleared
    // here. A single-selection dialog stops after the first. resultTLEs also takes the source
    // list's name.
    for (int entry : listCtrl->SelectedEntries())
    {
        if (entry < 0)
            continue;
        if (!tles_.empty())
        {
            resultTLEs.Add(*tles_[static_cast<size_t>(entry)]);
            resultTLEs.name = sourceTLEs->name;
        }
        else if (!sats_.empty())
            resultSats.Add(*sats_[static_cast<size_t>(entry)]);
        if (singleSelection)
            break;
    }
    event.Skip(); // the standard OK: validators, then the dialog ends with wxID_OK
}

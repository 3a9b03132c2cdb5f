#include "PickerListCtrl.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "FileCommon.h"

PickerListCtrl::PickerListCtrl(wxWindow* parent, wxWindowID id, long style,
                               std::function<wxString(int entry, long col)> textOf)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style | wxLC_REPORT | wxLC_VIRTUAL),
      textOf_(std::move(textOf))
{
}

void PickerListCtrl::SetRows(std::vector<int> entries)
{
    // Emptying first drops the selection, which belongs to rows that are gone.
    DeleteAllItems();
    rows_ = std::move(entries);
    SetItemCount(static_cast<long>(rows_.size()));
    Refresh();
}

int PickerListCtrl::EntryOfRow(long row) const
{
    return row >= 0 && row < static_cast<long>(rows_.size()) ? rows_[static_cast<size_t>(row)] : -1;
}

std::vector<int> PickerListCtrl::SelectedEntries() const
{
    std::vector<int> entries;
    for (long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        entries.push_back(EntryOfRow(row));
    return entries;
}

void PickerListCtrl::SortRows(const std::function<bool(int, int)>& less)
{
    // The selection stays with the entries, not with the row positions.
    const std::vector<int> selected = SelectedEntries();
    std::stable_sort(rows_.begin(), rows_.end(), less);
    DeleteAllItems();
    SetItemCount(static_cast<long>(rows_.size()));
    for (size_t row = 0; row < rows_.size() && !selected.empty(); ++row)
    {
        if (std::find(selected.begin(), selected.end(), rows_[row]) != selected.end())
            SetItemState(static_cast<long>(row), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    Refresh();
}

void PickerListCtrl::SelectAllRows()
{
    // A single-selection list holds one selected row at most.
    if (HasFlag(wxLC_SINGLE_SEL))
        return;
    const long oldStyle = GetExtraStyle();
    SetExtraStyle(oldStyle | wxWS_EX_BLOCK_EVENTS);
    SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED); // -1: every row at once
    SetExtraStyle(oldStyle);
}

int PickerListCtrl::FitColumns()
{
    // A virtual list cannot size a column to its contents, so the texts are measured here.
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    constexpr int kPadding = 16;
    int total = 0;
    // Measuring every text of a long list costs more than the list itself: the longest texts
    // by character count are measured, which is where the widest one is found.
    constexpr size_t kMeasured = 50;
    for (int col = 0; col < GetColumnCount(); ++col)
    {
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        GetColumn(col, heading);
        int width = dc.GetTextExtent(heading.GetText()).x;
        std::vector<wxString> texts;
        texts.reserve(rows_.size());
        for (int entry : rows_)
            texts.push_back(CellText(entry, col));
        const size_t measured = std::min(kMeasured, texts.size());
        std::partial_sort(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(measured), texts.end(),
                          [](const wxString& a, const wxString& b) { return a.length() > b.length(); });
        for (size_t i = 0; i < measured; ++i)
            width = std::max(width, dc.GetTextExtent(texts[i]).x);
        SetColumnWidth(col, width + 2 * kPadding);
        total += width + 2 * kPadding;
    }
    return total;
}

wxString PickerListCtrl::OnGetItemText(long item, long column) const
{
    const int entry = EntryOfRow(item);
    return entry < 0 ? wxString() : CellText(entry, column);
}

wxString PickerListCtrl::CellText(int entry, long column) const
{
    return ShownLabel(textOf_(entry, column));
}

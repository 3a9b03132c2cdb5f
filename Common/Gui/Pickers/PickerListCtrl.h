#pragma once
// The report-view list of the pickers. It is virtual: the rows are a table of indices into the
// picker's own entries, so filling, filtering and sorting tens of thousands of rows costs a
// vector operation instead of one native row each, and every row finds its entry through its
// index whatever the order shown.

#include <functional>
#include <vector>

#include <wx/listctrl.h>

#include "FileCommon.h"

class PickerListCtrl : public wxListCtrl
{
public:
    // textOf gives the text of column col for the entry with the given index.
    PickerListCtrl(wxWindow* parent, wxWindowID id, long style, std::function<wxString(int entry, long col)> textOf);

    // Shows these entries, in this order; the selection is cleared.
    void SetRows(std::vector<int> entries);
    const std::vector<int>& Rows() const { return rows_; }
    // Index of the entry shown in row, -1 outside the rows.
    int EntryOfRow(long row) const;
    // The entries of the selected rows from the top of the list, in display order.
    std::vector<int> SelectedEntries() const;
    // Sorts the rows with less on their entries (stable: equal keys keep their order).
    void SortRows(const std::function<bool(int, int)>& less);
    // Every row selected; the list's own events are kept from reaching the dialog meanwhile.
    void SelectAllRows();
    // Each column as wide as the wider of its heading and its widest text; returns the width
    // all columns take together.
    int FitColumns();

    // A cell shows at most this many characters of its text, then an ellipsis (ShownLabel).
    static constexpr size_t kMaxCellChars = kMaxShownLabelChars;

protected:
    wxString OnGetItemText(long item, long column) const override;

private:
    wxString CellText(int entry, long column) const;

    std::function<wxString(int entry, long col)> textOf_;
    std::vector<int> rows_;
};

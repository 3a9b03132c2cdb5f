#pragma once
// The PDF document's markup converter: a fragment of report markup, checked to be well-formed,
// turned into blocks in the wxHTML dialect, with each table kept as rows so that the page flow
// can lay it out page by page.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

#include "PDFLayout.h"

class wxDC;

namespace PDFLayout
{
// Words are cut at this width in a table of that many columns.
int WordLimit(int contentWidth, const LayoutBlock& table);

// Words are cut at this width in text outside tables.
int TextWordLimit(int contentWidth);

// Text widths in layout units as wxHTML measures them, for cutting words too long for a column.
class TextMeasure
{
public:
    explicit TextMeasure(wxDC& dc) : dc_(dc) {}
    // Wider than any character of the font size.
    static double EmWidth(int level) { return kFontSizes[level - 1] * 96.0 / 72.0 * 1.1; }
    // The width of each start of text. Pango gives widths as an int of 1/1024 px, which
    // overflows near 2 million px: keep text given here well short of that (see Fitting).
    std::vector<int> PartialWidths(const wxString& text, int level, bool bold) const;
    // Whether the word is wider than limit px, as PartialWidths measures it. Most words are
    // settled by a bound: the sum of their characters' widths with 2 px to spare for each
    // (pango rounds each of those by at most half a pixel, kerning narrows); only those the
    // bound does not settle are laid out, never more of them than settles it.
    bool Wider(const wxString& word, int level, bool bold, int limit) const;
    // How many characters of text from from on fit in limit px (at least one): where a word
    // too wide is cut. Only some limit's worth of characters is laid out at a time.
    size_t Fitting(const wxString& text, size_t from, int level, bool bold, int limit) const;

private:
    // The characters from from on whose bound (see Wider) stays within limit px.
    size_t WithinBound(const wxString& text, size_t from, int level, bool bold, int limit) const;

    wxDC& dc_;
    mutable std::map<int, std::unordered_map<wchar_t, int>> charWidths_; // per font: per character
};

// The widths (px) one table of a fragment (table: its place among the fragment's tables) was
// laid out with, for cutting its words at their cells' widths.
struct TableColumns
{
    size_t table = 0;
    std::vector<int> widths;
};

// The blocks of a fragment, or none and an error text when it is no well-formed markup. With a
// measure, words too long for a column of a table contentWidth wide are cut: at an equal share
// of the width for each column, or for the table columns gives, at the width of their cell.
// tick, when set, is called now and then on the way: a table of thousands of rows takes seconds.
std::deque<LayoutBlock> ConvertBlocks(const wxString& fragment, const TextMeasure* measure, int contentWidth,
                                      wxString& error, const TableColumns* columns = nullptr,
                                      const std::function<void()>& tick = {});

// The markup of a table's rows from..to, with the column widths (px, 0 for none) put on the
// first cell of a single column found in those rows. The cells of rows from emptyFrom on are
// left empty, for content laid out before to be moved in.
wxString TableMarkup(const LayoutBlock& table, const std::vector<size_t>& rows, const std::vector<int>& widths,
                     size_t emptyFrom = SIZE_MAX);

std::vector<int> FixedWidths(const LayoutBlock& table);
} // namespace PDFLayout

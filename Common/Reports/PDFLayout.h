#pragma once
// What the PDF document's markup converter hands to its page flow, and the page geometry both
// share: layout units are CSS pixels (96 to the inch), as pango lays text out.

#include <cmath>
#include <vector>

#include <wx/string.h>

namespace PDFLayout
{
constexpr double kPxPerMm = 96.0 / 25.4; // layout units are CSS pixels
constexpr double kPtPerMm = 72.0 / 25.4;
constexpr double kA4WidthMm = 210.0;
constexpr double kA4HeightMm = 297.0;
constexpr double kBottomMarginMm = 20.0;

// wxHTML knows font sizes 1..7; these are the points behind them. Size 3 is the body text.
inline constexpr int kFontSizes[7] = {8, 9, 10, 12, 16, 18, 24};

inline double PageWidthMm(bool landscape)
{
    return landscape ? kA4HeightMm : kA4WidthMm;
}

inline int ContentWidthPx(bool landscape, double leftMm, double rightMm)
{
    return static_cast<int>(std::lround((PageWidthMm(landscape) - leftMm - rightMm) * kPxPerMm));
}

// One piece of a fragment as it is laid out: markup that flows down the pages, or a table of
// its own, laid out by rows so that each page gets its own table with the heading rows on top.
struct LayoutCell
{
    wxString start; // "<td" and its spans, without the closing ">"
    wxString body;  // the content and "</td>"
    size_t column = 0, span = 1, rows = 1;
};

struct LayoutRow
{
    std::vector<LayoutCell> cells;
    bool bold = true; // every text of the row is bold
    bool hasText = false;
};

struct LayoutBlock
{
    bool table = false;
    wxString html; // the markup, or for a table its start tag
    std::vector<LayoutRow> rows;
    size_t columns = 0;
    std::vector<double> widthsMm; // from a colgroup
    int border = 0, padding = 0;
    // A cell holds a letter outside ASCII: the marks over such capitals rise above the font's
    // ascent, and the table's cells get room above their text.
    bool marksAboveText = false;
    bool wordsCut = false; // a word of it was cut to fit its column or the page
    double widestWord = 0; // px, at most: the widest character times the letters
    // The words that may be too wide for a column (for the page, outside tables) when the
    // content is listedWidth wide (px): wider than the word limit then (listedLimit) by the
    // estimate of widestWord.
    struct Word
    {
        wxString text;
        int level = 3;
        bool bold = false;
    };
    std::vector<Word> longWords;
    int listedWidth = 0, listedLimit = 0;
};
} // namespace PDFLayout

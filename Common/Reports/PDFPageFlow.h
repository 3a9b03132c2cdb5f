#pragma once
// The pages of one PDF surface: markup flows down from the top margin, a new page starts where
// the next line or table row does not fit. Tables are laid out page by page, each page's rows
// under the heading rows, a row cut across two pages only when taller than a page, and then
// between two lines; a table of a few rows is not cut at all where a page can hold it. A
// heading is held until what follows it comes, and goes to the next page with it where their
// first line or row would not fit under it.

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "PDFLayout.h"
#include "PDFMarkupConverter.h"

class PDFDrawingDC;
class wxHtmlCell;
class wxHtmlContainerCell;

class PDFPageFlow
{
public:
    PDFPageFlow(PDFDrawingDC& dc, cairo_t* cr, cairo_surface_t* surface, bool landscape, double leftMm,
                double topMm, double rightMm);
    ~PDFPageFlow();
    PDFPageFlow(const PDFPageFlow&) = delete;
    PDFPageFlow& operator=(const PDFPageFlow&) = delete;

    int Pages() const { return pages_; }
    bool Landscape() const { return landscape_; }

    // Told of the rows of each table as they are measured and again as they are drawn, a unit
    // a row; false stops the flow, which then draws nothing more.
    std::function<bool(size_t units)> advance;
    bool Stopped() const { return stopped_; }

    void NewPage(bool landscape);

    // The blocks of a fragment as converted when it was handed over; converted again, with
    // words cut to their columns or the page, when one holds a word too wide for them. A
    // fragment kept with the next, and the blank lines that follow one, are held (see Held).
    // continuesTable: its first table goes on from the last table drawn (its column widths,
    // and its heading rows only where a page starts).
    void Fragment(const wxString& markup, const std::deque<PDFLayout::LayoutBlock>& converted,
                  bool keepWithNext = false, bool continuesTable = false);

    // Draws what is held where the flow stands: before a page or picture placed by the caller,
    // and at the end of the document.
    void DrawHeld();

private:
    PDFDrawingDC& dc_;
    cairo_t* cr_;
    cairo_surface_t* surface_;
    bool landscape_;
    double leftMm_, topMm_, rightMm_;
    PDFLayout::TextMeasure measure_;
    int pages_ = 1;
    int y_ = 0;
    bool stopped_ = false;
    // Headings waiting for what follows them, parsed, and their height: the next line or table
    // row drawn needs this much room above it on its page, where they are drawn first.
    std::vector<std::unique_ptr<wxHtmlContainerCell>> held_;
    int heldHeight_ = 0;
    std::vector<int> lastWidths_; // the column widths of the last table drawn

    // Passes units on to advance; false once the flow is stopped.
    bool Advance(size_t units);

    double PageWidthMm() const { return PDFLayout::PageWidthMm(landscape_); }
    double PageHeightMm() const { return landscape_ ? PDFLayout::kA4WidthMm : PDFLayout::kA4HeightMm; }
    int Left() const { return static_cast<int>(std::lround(leftMm_ * PDFLayout::kPxPerMm)); }
    int Top() const { return static_cast<int>(std::lround(topMm_ * PDFLayout::kPxPerMm)); }
    int Bottom() const
    {
        return static_cast<int>(std::lround((PageHeightMm() - PDFLayout::kBottomMarginMm) * PDFLayout::kPxPerMm));
    }
    int ContentWidth() const { return PDFLayout::ContentWidthPx(landscape_, leftMm_, rightMm_); }

    // The widest a word of the block may be: its column's width in a table, else the page's.
    int Limit(const PDFLayout::LayoutBlock& block) const;

    // Whether a word of the block is too wide for its column or the page. The words that may be
    // were listed when the block was converted, for the width it was expected to get: at
    // another width every word may be.
    bool HasWordToCut(const PDFLayout::LayoutBlock& block);

    // The markup parsed; table rows kept whole, and with marksAboveText, room above the text
    // of table cells.
    std::unique_ptr<wxHtmlContainerCell> Parse(const wxString& html, bool marksAboveText = false);

    int Height(wxHtmlContainerCell& cells);

    // Draws the cells from the current position on, onto as many pages as they need.
    void Flow(wxHtmlContainerCell& cells);

    // Column widths within the content width: each column as wide as its widest line when all
    // fit, else between its widest word and its widest line in proportion; fixed widths kept.
    // The heading rows (before headEnd) wrap rather than widen their columns.
    std::vector<int> ColumnWidths(const PDFLayout::LayoutBlock& table, const std::vector<wxHtmlContainerCell*>& conts,
                                  size_t headEnd);

    // Lays a table out page by page: each page gets a table of its own, of the rows that fit,
    // under the heading rows; column widths are those of the whole table. A table whose words
    // were cut is converted again from the fragment's markup, where it is the index-th table,
    // when its columns leave room for longer pieces, and laid out with the column widths its
    // words were cut at (cutWidths).
    // continued: the table goes on from the last one (see Fragment).
    void Table(const PDFLayout::LayoutBlock& table, const wxString* markup = nullptr, size_t index = 0,
               const std::vector<int>* cutWidths = nullptr, bool continued = false);

    // The cell containers of a page's table after its headCells heading cells, when there
    // are count of them.
    static std::vector<wxHtmlContainerCell*> BodyCells(wxHtmlContainerCell* page, size_t headCells, size_t count);

    // Replaces the content of to by that of from. to and the containers around it are laid
    // out anew: a container keeps its last layout while its width stays.
    static void MoveChildren(wxHtmlContainerCell* from, wxHtmlContainerCell* to);

    // Moves the content of the cells from..to of the whole table into the body cells of a
    // page's table, which come after its headCells heading cells; what the body cells held is
    // dropped. False, with nothing moved, when the page's table has not that many cells.
    static bool MoveContent(wxHtmlContainerCell* page, const std::vector<wxHtmlContainerCell*>& conts,
                            size_t headCells, size_t from, size_t to);

    // Gives the content moved in by MoveContent back to the cells of the whole table.
    static void MoveContentBack(wxHtmlContainerCell* page, const std::vector<wxHtmlContainerCell*>& conts,
                                size_t headCells, size_t from, size_t to);

    static wxHtmlCell* FindTable(wxHtmlCell* cell);
};

#include "PDFPageFlow.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include <wx/filesys.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmprint.h>
#include <wx/html/winpars.h>

#include "PDFDrawingDC.h"

using namespace PDFLayout;

namespace
{
// A long table is measured this many rows at a time, so that progress is told between the
// pieces: parsing thousands of rows at once would leave the program without answer for seconds.
constexpr size_t kMeasureRows = 256;
// A table of up to this many rows (a few figures under a heading) is not cut across two pages:
// it moves to the next page whole, with the heading held above it, when it fits there.
constexpr size_t kWholeTableRows = 6;

// The marks over capitals (the accents of "É", the dieresis of "Ü", the dot of "İ") rise 3 px
// above the ascent of 10 pt Helvetica, which wxHTML puts at the top of a cell's padding: this
// much more room above a cell's text keeps them clear of the line over the cell. The font's
// descent leaves a pixel below the descenders, so the padding below gives up one: a row grows
// by 2 px. Tables of ASCII text keep their height, so that the reports that fill a page keep
// to it.
constexpr int kRoomAboveCellText = 3;
constexpr int kRoomTakenBelowCellText = 1;

// The table cell class is private to wxHTML: it is told by its type name.
bool IsTable(const wxHtmlCell& cell)
{
    return std::strstr(typeid(cell).name(), "wxHtmlTableCell") != nullptr;
}

// Keeps every table cell on one page, so a row that does not fit moves to the next page whole,
// and with roomAbove, gives each cell room above its text.
void PrepareTableCells(wxHtmlCell* cell, bool roomAbove)
{
    const bool isTable = IsTable(*cell);
    for (wxHtmlCell* child = cell->GetFirstChild(); child; child = child->GetNext())
    {
        if (!child->IsTerminalCell())
        {
            if (isTable)
            {
                child->SetCanLiveOnPagebreak(false);
                auto* container = static_cast<wxHtmlContainerCell*>(child);
                if (roomAbove)
                {
                    container->SetIndent(container->GetIndent(wxHTML_INDENT_TOP) + kRoomAboveCellText,
                                         wxHTML_INDENT_TOP);
                    container->SetIndent(
                        std::max(0, container->GetIndent(wxHTML_INDENT_BOTTOM) - kRoomTakenBelowCellText),
                        wxHTML_INDENT_BOTTOM);
                }
            }
            PrepareTableCells(child, roomAbove);
        }
    }
}

// Lets the table cells taller than a page be split between their lines, as a paragraph is:
// such a cell cannot move to the next page whole, and wxHTML would cut it at the page's foot,
// through a line that then shows on both pages. Only cells taller than the page are looked
// into, as only they can hold one. The cells let go are listed, to be kept whole again.
void LetTallCellsSplit(wxHtmlCell* cell, int pageHeight, std::vector<wxHtmlCell*>& let)
{
    const bool isTable = IsTable(*cell);
    for (wxHtmlCell* child = cell->GetFirstChild(); child; child = child->GetNext())
        if (!child->IsTerminalCell() && child->GetHeight() > pageHeight)
        {
            if (isTable)
            {
                child->SetCanLiveOnPagebreak(true);
                let.push_back(child);
            }
            LetTallCellsSplit(child, pageHeight, let);
        }
}
} // namespace

PDFPageFlow::PDFPageFlow(PDFDrawingDC& dc, cairo_t* cr, cairo_surface_t* surface, bool landscape, double leftMm,
                         double topMm, double rightMm)
    : dc_(dc), cr_(cr), surface_(surface), landscape_(landscape), leftMm_(leftMm), topMm_(topMm),
      rightMm_(rightMm), measure_(dc)
{
    y_ = Top();
}

void PDFPageFlow::NewPage(bool landscape)
{
    dc_.ShowWaiting();
    cairo_show_page(cr_);
    landscape_ = landscape;
    cairo_pdf_surface_set_size(surface_, PageWidthMm() * kPtPerMm, PageHeightMm() * kPtPerMm);
    ++pages_;
    y_ = Top();
}

PDFPageFlow::~PDFPageFlow() = default;

void PDFPageFlow::Fragment(const wxString& markup, const std::deque<LayoutBlock>& converted, bool keepWithNext,
                           bool continuesTable)
{
    const bool cut = std::any_of(converted.begin(), converted.end(), [&](const LayoutBlock& b) {
        return b.widestWord > Limit(b) && HasWordToCut(b);
    });
    wxString error;
    std::deque<LayoutBlock> measured;
    if (cut)
        measured = ConvertBlocks(markup, &measure_, ContentWidth(), error);
    const std::deque<LayoutBlock>& blocks = cut ? measured : converted;
    // A heading waits for what follows it, and so do the blank lines between them. Every word
    // of a block counts in its widestWord.
    const bool hold = std::none_of(blocks.begin(), blocks.end(), [&](const LayoutBlock& b) {
        return b.table || (!keepWithNext && b.widestWord > 0);
    }) && (keepWithNext || !held_.empty());
    size_t tables = 0;
    for (const LayoutBlock& block : blocks)
    {
        if (stopped_)
            return;
        if (block.table)
        {
            Table(block, cut ? &markup : nullptr, tables, nullptr, continuesTable && tables == 0);
            ++tables;
        }
        else if (auto cells = Parse(block.html))
        {
            if (hold)
            {
                heldHeight_ += Height(*cells);
                held_.push_back(std::move(cells));
            }
            else
                Flow(*cells);
        }
    }
}

void PDFPageFlow::DrawHeld()
{
    std::vector<std::unique_ptr<wxHtmlContainerCell>> held;
    held.swap(held_);
    heldHeight_ = 0;
    for (const auto& cells : held)
        if (!stopped_)
            Flow(*cells);
}

bool PDFPageFlow::Advance(size_t units)
{
    if (!stopped_ && advance && !advance(units))
        stopped_ = true;
    return !stopped_;
}

int PDFPageFlow::Limit(const LayoutBlock& block) const
{
    return block.table ? WordLimit(ContentWidth(), block) : TextWordLimit(ContentWidth());
}

bool PDFPageFlow::HasWordToCut(const LayoutBlock& block)
{
    const int limit = Limit(block);
    if (block.listedWidth != ContentWidth() || block.listedLimit != limit)
        return true;
    return std::any_of(block.longWords.begin(), block.longWords.end(), [&](const LayoutBlock::Word& w) {
        return measure_.Wider(w.text, w.level, w.bold, limit);
    });
}

std::unique_ptr<wxHtmlContainerCell> PDFPageFlow::Parse(const wxString& html, bool marksAboveText)
{
    wxHtmlWinParser parser;
    parser.SetDC(&dc_, 1.0, 1.0);
    parser.SetFonts("Helvetica", "Courier", kFontSizes);
    wxFileSystem fs;
    parser.SetFS(&fs);
    std::unique_ptr<wxHtmlContainerCell> cells(static_cast<wxHtmlContainerCell*>(parser.Parse(html)));
    if (cells)
        PrepareTableCells(cells.get(), marksAboveText);
    return cells;
}

int PDFPageFlow::Height(wxHtmlContainerCell& cells)
{
    wxHtmlDCRenderer renderer;
    renderer.SetDC(&dc_, 1.0, 1.0);
    renderer.SetFonts("Helvetica", "Courier", kFontSizes);
    renderer.SetSize(ContentWidth(), std::max(1, Bottom() - Top()));
    renderer.SetHtmlCell(cells);
    return renderer.GetTotalHeight();
}

void PDFPageFlow::Flow(wxHtmlContainerCell& cells)
{
    wxHtmlDCRenderer renderer;
    renderer.SetDC(&dc_, 1.0, 1.0);
    renderer.SetFonts("Helvetica", "Courier", kFontSizes);
    const int fullPage = Bottom() - Top();
    renderer.SetSize(ContentWidth(), std::max(1, Bottom() - y_));
    renderer.SetHtmlCell(cells);
    const int total = renderer.GetTotalHeight();
    std::vector<wxHtmlCell*> tall;
    if (total > fullPage)
        LetTallCellsSplit(&cells, fullPage, tall);
    int pos = 0;
    while (pos < total)
    {
        // Held headings are drawn above the first line that fits under them.
        const int room = Bottom() - y_ - heldHeight_;
        renderer.SetSize(ContentWidth(), std::max(1, room));
        int next = pos + room >= total ? total : room <= 0 ? pos : renderer.FindNextPageBreak(pos);
        if (next == wxNOT_FOUND || next > total)
            next = total;
        // wxHTML moves the break once, above the cells it crossed: side by side, the lines of
        // two tall cells can each move it above a line of the other.
        if (!tall.empty())
            while (next > pos && next < total && cells.AdjustPagebreak(&next, std::max(1, room)))
            {
            }
        if (next <= pos)
        {
            if (y_ > Top())
            {
                NewPage(landscape_);
                continue;
            }
            if (!held_.empty())
            {
                // Headings that leave no room for a line on a page of their own go alone.
                DrawHeld();
                continue;
            }
            next = std::min(total, pos + room); // a line taller than a page is cut
        }
        DrawHeld();
        // A cell is drawn when it touches the clip, so the line that starts exactly at the
        // break would leave its top edge (and its words in the text layer) on this page.
        renderer.Render(Left(), y_, pos, next < total ? next - 1 : next);
        dc_.DestroyClippingRegion();
        cairo_reset_clip(cr_);
        y_ += next - pos;
        pos = next;
        if (pos < total)
            NewPage(landscape_);
    }
    for (wxHtmlCell* cell : tall)
        cell->SetCanLiveOnPagebreak(false); // a parsed page table may serve the next page
}

std::vector<int> PDFPageFlow::ColumnWidths(const LayoutBlock& table, const std::vector<wxHtmlContainerCell*>& conts,
                              size_t headEnd)
{
    const size_t n = table.columns;
    std::vector<int> least(n, 0), most(n, 0), bodyMost(n, 0);
    struct Spanned
    {
        size_t column, span;
        int least, most;
    };
    std::vector<Spanned> spanned;
    size_t k = 0;
    for (size_t r = 0; r < table.rows.size(); ++r)
        for (const LayoutCell& cell : table.rows[r].cells)
        {
            wxHtmlContainerCell* cont = conts[k++];
            cont->Layout(2 * table.padding + 1);
            const int low = cont->GetWidth();
            cont->Layout(100000);
            const int high = std::max(low, cont->GetMaxTotalWidth());
            if (cell.span == 1)
            {
                least[cell.column] = std::max(least[cell.column], low);
                most[cell.column] = std::max(most[cell.column], high);
                bodyMost[cell.column] = std::max(bodyMost[cell.column], r < headEnd ? low : high);
            }
            else
                spanned.push_back({cell.column, cell.span, low, high});
        }
    for (const Spanned& s : spanned)
    {
        const size_t end = std::min(n, s.column + s.span);
        int low = 0, high = 0;
        for (size_t c = s.column; c < end; ++c)
            low += least[c], high += most[c];
        // The deficit shared out whole, the last column taking what the division leaves.
        const int span = static_cast<int>(end - s.column);
        const int lowDeficit = std::max(0, s.least - low), highDeficit = std::max(0, s.most - high);
        for (size_t c = s.column; c < end; ++c)
        {
            const bool last = c + 1 == end;
            least[c] += lowDeficit / span + (last ? lowDeficit % span : 0);
            most[c] += highDeficit / span + (last ? highDeficit % span : 0);
        }
    }
    std::vector<int> widths = FixedWidths(table);
    int room = ContentWidth() - 2 * table.border - 2;
    long sumLeast = 0, sumMost = 0;
    for (size_t c = 0; c < n; ++c)
    {
        most[c] = std::max(most[c], least[c]);
        if (widths[c] > 0)
        {
            widths[c] = std::max(widths[c], least[c]);
            room -= widths[c];
        }
        else
            sumLeast += least[c], sumMost += most[c];
    }
    std::vector<size_t> automatic;
    for (size_t c = 0; c < n; ++c)
        if (!(widths[c] > 0 && table.widthsMm.size() > c))
            automatic.push_back(c);
    if (automatic.empty())
        return widths;
    if (sumMost <= room)
    {
        for (size_t c : automatic)
            widths[c] = most[c];
        return widths;
    }
    // Too wide: the headings wrap first.
    sumMost = 0;
    for (size_t c : automatic)
    {
        most[c] = std::max(least[c], std::min(most[c], bodyMost[c]));
        sumMost += most[c];
    }
    if (sumMost <= room)
    {
        for (size_t c : automatic)
            widths[c] = most[c];
        return widths;
    }
    // Still too wide: every column gets its share of the room (or its widest line, or word, when
    // that is the narrower, or the wider); what is left goes to the columns that then need
    // the least to fit their lines, so short values stay on one line and long names wrap.
    const int share = room / static_cast<int>(automatic.size());
    long sum = 0;
    for (size_t c : automatic)
    {
        widths[c] = std::max(least[c], std::min(most[c], share));
        sum += widths[c];
    }
    if (sum > room)
    {
        for (size_t c : automatic)
            widths[c] = sumLeast < room
                            ? least[c] + static_cast<int>(static_cast<double>(most[c] - least[c]) *
                                                          (room - sumLeast) / static_cast<double>(sumMost - sumLeast))
                            : least[c];
        return widths;
    }
    std::vector<size_t> order = automatic;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return most[a] - widths[a] < most[b] - widths[b]; });
    long left = room - sum;
    for (size_t c : order)
    {
        const long need = std::min<long>(left, most[c] - widths[c]);
        widths[c] += static_cast<int>(need);
        left -= need;
    }
    return widths;
}

void PDFPageFlow::Table(const LayoutBlock& table, const wxString* markup, size_t index,
                        const std::vector<int>* cutWidths, bool continued)
{
    const size_t n = table.rows.size();
    if (n == 0 || table.columns == 0)
        return;
    std::vector<size_t> all(n);
    for (size_t i = 0; i < n; ++i)
        all[i] = i;
    // Rows joined by a rowspan go together.
    std::vector<size_t> groupEnd(n);
    for (size_t r = 0; r < n;)
    {
        size_t end = r + 1;
        for (size_t i = r; i < end && i < n; ++i)
            for (const LayoutCell& cell : table.rows[i].cells)
                end = std::max(end, std::min(n, i + cell.rows));
        for (size_t i = r; i < end; ++i)
            groupEnd[i] = end;
        r = end;
    }
    // The heading: a first row all in bold, or first rows joined by a rowspan.
    size_t headEnd = groupEnd[0];
    bool heading = headEnd < n;
    if (heading && headEnd == 1)
        heading = table.rows[0].bold && table.rows[0].hasText;
    if (!heading)
        headEnd = 0;
    std::vector<int> widths = FixedWidths(table);
    std::vector<int> rowHeights(n, 0);
    // The table parsed whole sizes the columns; the content of its body cells then moves
    // into each page's table, so a page parses only its heading rows and empty cells. It is
    // parsed in pieces of whole row groups, the fixed widths on the first piece's cells only,
    // as they would stand in the whole table.
    std::vector<std::unique_ptr<wxHtmlContainerCell>> measured;
    std::vector<wxHtmlContainerCell*> conts;
    std::vector<size_t> firstCell(n + 1, 0); // per row: its first cell in conts
    for (size_t from = 0; from < n;)
    {
        size_t to = groupEnd[from];
        while (to < n && to - from < kMeasureRows)
            to = groupEnd[to];
        const std::vector<size_t> rows(all.begin() + static_cast<ptrdiff_t>(from),
                                       all.begin() + static_cast<ptrdiff_t>(to));
        measured.push_back(
            Parse(TableMarkup(table, rows, from == 0 ? widths : std::vector<int>()), table.marksAboveText));
        if (wxHtmlCell* cell = measured.back() ? FindTable(measured.back().get()) : nullptr)
            for (wxHtmlCell* child = cell->GetFirstChild(); child; child = child->GetNext())
                if (!child->IsTerminalCell())
                    conts.push_back(static_cast<wxHtmlContainerCell*>(child));
        if (!Advance(to - from))
            return;
        from = to;
    }
    {
        for (size_t r = 0; r < n; ++r)
            firstCell[r + 1] = firstCell[r] + table.rows[r].cells.size();
        if (conts.size() != firstCell[n])
        {
            // Not the table this was built from: wxHTML lays it out alone.
            if (auto whole = Parse(TableMarkup(table, all, widths), table.marksAboveText))
                Flow(*whole);
            return;
        }
        if (cutWidths)
            widths = *cutWidths;
        else if (continued && lastWidths_.size() == table.columns)
            widths = lastWidths_;
        else
            widths = ColumnWidths(table, conts, headEnd);
        lastWidths_ = widths;
        const bool widerThanShare = std::any_of(widths.begin(), widths.end(), [&](int w) {
            return w - 2 * table.padding - 4 > Limit(table);
        });
        if (markup && table.wordsCut && widerThanShare)
        {
            // Its words were cut at an equal share of the width, and a column came out wider:
            // they are cut again at the width of their cells, which keep that width.
            const TableColumns columns{index, widths};
            wxString error;
            size_t tables = 0;
            for (const LayoutBlock& recut : ConvertBlocks(*markup, &measure_, ContentWidth(), error, &columns))
                if (recut.table && tables++ == index)
                    return Table(recut, nullptr, 0, &widths, continued);
        }
        size_t k = 0;
        for (size_t r = 0; r < n; ++r)
            for (const LayoutCell& cell : table.rows[r].cells)
            {
                int w = 0;
                for (size_t c = cell.column; c < cell.column + cell.span && c < widths.size(); ++c)
                    w += widths[c];
                wxHtmlContainerCell* cont = conts[k++];
                cont->Layout(w);
                const int h = cont->GetHeight() + table.border;
                if (cell.rows == 1)
                    rowHeights[r] = std::max(rowHeights[r], h);
                else
                {
                    const size_t last = std::min(n, r + cell.rows) - 1;
                    int sum = 0;
                    for (size_t i = r; i <= last; ++i)
                        sum += rowHeights[i];
                    rowHeights[last] += std::max(0, h - sum);
                }
            }
    }
    bool move = true; // while false, each page's table is parsed whole
    std::unique_ptr<wxHtmlContainerCell> pageTable, wholeTable;
    wxString pageMarkup; // of pageTable, its body cells empty
    int headHeight = 0;
    for (size_t r = 0; r < headEnd; ++r)
        headHeight += rowHeights[r];
    const int extra = 2 * table.border + 2;
    int wholeHeight = extra;
    for (int h : rowHeights)
        wholeHeight += h;

    size_t next = headEnd;
    while (next < n)
    {
        // Held headings go on top of the first page of rows (drawn by Flow).
        const int room = Bottom() - y_ - heldHeight_;
        // A small table that would be split is moved whole to the next page, when it fits there.
        if (!continued && next == headEnd && n <= kWholeTableRows && wholeHeight > room && y_ > Top() &&
            wholeHeight <= Bottom() - Top() - heldHeight_)
        {
            NewPage(landscape_);
            continue;
        }
        // A table going on from the last one on the same page goes on without its heading.
        const bool headless = continued && next == headEnd && y_ > Top();
        const size_t headCells = headless ? 0 : firstCell[headEnd];
        std::vector<size_t> rows;
        for (size_t r = 0; r < headEnd && !headless; ++r)
            rows.push_back(r);
        int height = extra + (headless ? 0 : headHeight);
        std::vector<size_t> groupStarts;
        size_t r = next;
        while (r < n)
        {
            int group = 0;
            for (size_t i = r; i < groupEnd[r]; ++i)
                group += rowHeights[i];
            if (height + group > room && !groupStarts.empty())
                break;
            height += group;
            groupStarts.push_back(r);
            r = groupEnd[r];
        }
        if (height > room && y_ > Top())
        {
            NewPage(landscape_);
            continue;
        }
        // The estimate is checked against the table as wxHTML lays it out.
        wxHtmlContainerCell* cells = nullptr;
        for (;;)
        {
            std::vector<size_t> blockRows = rows;
            const size_t end = groupStarts.empty() ? next : groupEnd[groupStarts.back()];
            for (size_t i = next; i < end; ++i)
                blockRows.push_back(i);
            if (move)
            {
                // Pages of as many rows of the same cells share one parsed table: the
                // content drawn on the last page is replaced by this page's.
                wxString markup = TableMarkup(table, blockRows, widths, headEnd);
                if (!pageTable || markup != pageMarkup)
                {
                    pageTable = Parse(markup, table.marksAboveText);
                    pageMarkup.swap(markup);
                }
                if (!pageTable ||
                    !MoveContent(pageTable.get(), conts, headCells, firstCell[next], firstCell[end]))
                {
                    pageTable.reset();
                    move = false; // the page's table is not as expected: parsed whole
                    continue;
                }
                cells = pageTable.get();
            }
            else
            {
                wholeTable = Parse(TableMarkup(table, blockRows, widths), table.marksAboveText);
                cells = wholeTable.get();
            }
            if (!cells || groupStarts.size() <= 1 || Height(*cells) <= room)
                break;
            if (move)
                MoveContentBack(pageTable.get(), conts, headCells, firstCell[next], firstCell[end]);
            groupStarts.pop_back();
        }
        const size_t end = groupStarts.empty() ? n : groupEnd[groupStarts.back()];
        if (cells)
            Flow(*cells);
        if (!Advance(end - next))
            return;
        next = end;
        if (next >= n)
            break;
        NewPage(landscape_);
    }
}

std::vector<wxHtmlContainerCell*> PDFPageFlow::BodyCells(wxHtmlContainerCell* page, size_t headCells, size_t count)
{
    std::vector<wxHtmlContainerCell*> targets;
    wxHtmlCell* table = FindTable(page);
    if (!table)
        return targets;
    for (wxHtmlCell* child = table->GetFirstChild(); child; child = child->GetNext())
        if (!child->IsTerminalCell())
            targets.push_back(static_cast<wxHtmlContainerCell*>(child));
    if (targets.size() != headCells + count)
        return {};
    targets.erase(targets.begin(), targets.begin() + static_cast<ptrdiff_t>(headCells));
    return targets;
}

void PDFPageFlow::MoveChildren(wxHtmlContainerCell* from, wxHtmlContainerCell* to)
{
    while (wxHtmlCell* old = to->GetFirstChild())
    {
        to->Detach(old);
        delete old;
    }
    while (wxHtmlCell* content = from->GetFirstChild())
    {
        from->Detach(content);
        to->InsertCell(content);
    }
    for (wxHtmlContainerCell* c = to; c; c = c->GetParent())
        c->SetAlignHor(c->GetAlignHor());
}

bool PDFPageFlow::MoveContent(wxHtmlContainerCell* page, const std::vector<wxHtmlContainerCell*>& conts,
                        size_t headCells, size_t from, size_t to)
{
    const std::vector<wxHtmlContainerCell*> targets = BodyCells(page, headCells, to - from);
    if (targets.empty() && to > from)
        return false;
    for (size_t i = 0; i < to - from; ++i)
        MoveChildren(conts[from + i], targets[i]);
    return true;
}

void PDFPageFlow::MoveContentBack(wxHtmlContainerCell* page, const std::vector<wxHtmlContainerCell*>& conts,
                            size_t headCells, size_t from, size_t to)
{
    const std::vector<wxHtmlContainerCell*> targets = BodyCells(page, headCells, to - from);
    for (size_t i = 0; i < targets.size(); ++i)
        MoveChildren(targets[i], conts[from + i]);
}

wxHtmlCell* PDFPageFlow::FindTable(wxHtmlCell* cell)
{
    for (wxHtmlCell* child = cell->GetFirstChild(); child; child = child->GetNext())
    {
        if (child->IsTerminalCell())
            continue;
        if (IsTable(*child))
            return child;
        if (wxHtmlCell* found = FindTable(child))
            return found;
    }
    return nullptr;
}

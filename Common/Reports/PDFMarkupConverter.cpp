#include "PDFMarkupConverter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

namespace PDFLayout
{
namespace
{
// A long table tells the caller's tick this often while it is converted.
constexpr size_t kTickRows = 256;

int FontLevel(long points)
{
    int best = 3;
    for (int i = 0; i < 7; ++i)
        if (std::abs(kFontSizes[i] - points) < std::abs(kFontSizes[best - 1] - points))
            best = i + 1;
    return best;
}

// Markup is built from wide literals (L"..."): a narrow one is converted through the locale each
// time it is appended or compared, and a long table has hundreds of thousands of them.

// Appends text[from, from + length) with &, < and > escaped.
void AppendEscaped(wxString& out, const wxString& text, size_t from = 0, size_t length = wxString::npos)
{
    const size_t end = length == wxString::npos ? text.length() : std::min(text.length(), from + length);
    const wchar_t* chars = text.wc_str();
    size_t run = from; // start of the characters not yet appended
    for (size_t i = from; i < end; ++i)
    {
        const wchar_t* entity = chars[i] == L'&' ? L"&amp;" : chars[i] == L'<' ? L"&lt;" : chars[i] == L'>' ? L"&gt;" : nullptr;
        if (!entity)
            continue;
        out.append(chars + run, i - run);
        out += entity;
        run = i + 1;
    }
    out.append(chars + run, end - run);
}

const wxString* FindAttr(const wxXmlNode* node, const wchar_t* name)
{
    for (const wxXmlAttribute* attr = node->GetAttributes(); attr; attr = attr->GetNext())
        if (attr->GetName() == name)
            return &attr->GetValue();
    return nullptr;
}

wxString Attr(const wxXmlNode* node, const wchar_t* name)
{
    const wxString* value = FindAttr(node, name);
    return value ? *value : wxString();
}

long SpanAttr(const wxXmlNode* node, const wchar_t* name)
{
    long span = 1;
    const wxString* value = FindAttr(node, name);
    return value && value->ToLong(&span) && span > 1 ? span : 1;
}

bool IsElement(const wxXmlNode* node, const wchar_t* name)
{
    return node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == name;
}

// Places the cells of a table's rows on its columns, rows spanned from above taken into account.
struct ColumnGrid
{
    std::vector<size_t> busyUntil; // per column: the first row no longer covered by a rowspan
    size_t row = 0;
    size_t column = 0;
    size_t columns = 0;

    void StartRow(size_t index)
    {
        row = index;
        column = 0;
    }
    size_t Place(size_t span, size_t rows)
    {
        while (column < busyUntil.size() && busyUntil[column] > row)
            ++column;
        const size_t first = column;
        if (busyUntil.size() < first + span)
            busyUntil.resize(first + span, 0);
        for (size_t i = first; i < first + span; ++i)
            busyUntil[i] = row + rows;
        column = first + span;
        columns = std::max(columns, column);
        return first;
    }
};

// The rows of a table, directly or in its tbody.
template <typename F>
void ForEachRow(const wxXmlNode* table, F&& visit)
{
    for (const wxXmlNode* child = table->GetChildren(); child; child = child->GetNext())
    {
        if (IsElement(child, L"tr"))
            visit(child);
        else if (IsElement(child, L"tbody"))
            for (const wxXmlNode* row = child->GetChildren(); row; row = row->GetNext())
                if (IsElement(row, L"tr"))
                    visit(row);
    }
}

size_t ColumnCount(const wxXmlNode* table)
{
    ColumnGrid grid;
    size_t index = 0;
    ForEachRow(table, [&](const wxXmlNode* row) {
        grid.StartRow(index++);
        for (const wxXmlNode* cell = row->GetChildren(); cell; cell = cell->GetNext())
            if (IsElement(cell, L"td"))
                grid.Place(static_cast<size_t>(SpanAttr(cell, L"colspan")),
                           static_cast<size_t>(SpanAttr(cell, L"rowspan")));
    });
    return grid.columns;
}

// A line break that ends a cell's content adds no line, as in a browser: a row stays as high
// as its text.
void DropTrailingBreak(wxString& cell)
{
    const size_t at = cell.rfind(L"<br>");
    if (at == wxString::npos)
        return;
    for (size_t i = at + 4; i < cell.length();)
    {
        if (!cell.compare(i, 2, L"</"))
        {
            const size_t close = cell.find('>', i);
            if (close == wxString::npos)
                return;
            i = close + 1;
        }
        else
            return;
    }
    cell.erase(at, 4);
}

struct PDFMarkupConverter
{
    PDFMarkupConverter(const TextMeasure* measure, int contentWidth, const TableColumns* columns)
        : measure_(measure), contentWidth_(contentWidth), columns_(columns)
    {
    }

    std::deque<LayoutBlock> blocks; // a deque: the table being filled stays where it is
    wxString error;
    std::function<void()> tick; // called every kTickRows rows of a table

    void Children(const wxXmlNode* node)
    {
        for (const wxXmlNode* child = node->GetChildren(); child && error.empty(); child = child->GetNext())
            Node(child);
    }

    void Finish()
    {
        FlushText();
    }

private:
    const TextMeasure* measure_;
    int contentWidth_;
    const TableColumns* columns_;
    size_t tables_ = 0;                            // top-level tables begun
    const std::vector<int>* cellWidths_ = nullptr; // of the top-level table, when laid out before
    wxString out_;
    int tableDepth_ = 0;
    int cellDepth_ = 0;
    int boldDepth_ = 0;
    std::vector<int> fontLevels_{3};
    int wordLimit_ = 0; // px; longer words in the top-level table's cells are broken
    LayoutBlock text_;  // the widest and long words of the text outside tables in out_
    LayoutBlock* table_ = nullptr;
    ColumnGrid grid_;
    size_t rowIndex_ = 0;
    // Column widths of a nested table go on its first row's cells.
    std::vector<double> pendingWidths_;
    bool widthsRow_ = false;
    size_t nestedColumn_ = 0;

    void FlushText()
    {
        if (out_.empty())
            return;
        text_.html = out_;
        text_.listedWidth = contentWidth_;
        text_.listedLimit = TextWordLimit(contentWidth_);
        blocks.push_back(std::move(text_));
        text_ = LayoutBlock();
        out_.clear();
    }

    // Appends text to out_ word by word, each word cut at limit (px) when wider; blanks(from, to)
    // appends the blanks text[from, to) that follow a word (or open the text).
    template <class Blanks>
    void AppendWords(const wxString& text, int limit, Blanks&& blanks)
    {
        const wchar_t* chars = text.wc_str();
        const size_t length = text.length();
        size_t pos = 0;
        while (pos < length)
        {
            size_t end = pos;
            while (end < length && !wxIsspace(chars[end]))
                ++end;
            if (end > pos)
                BrokenWord(text, pos, end - pos, limit);
            pos = end;
            while (end < length && wxIsspace(chars[end]))
                ++end;
            if (end > pos)
                blanks(pos, end);
            pos = end;
        }
    }

    // Appends the text of a table cell to out_.
    void CellText(const wxString& text)
    {
        const wchar_t* chars = text.wc_str();
        AppendWords(text, wordLimit_, [&](size_t from, size_t to) {
            // A table nested in a cell (the label and value blocks of the site section) keeps
            // its lines whole: its width counts in the outer column as it stands.
            if (tableDepth_ > 1 || (to < text.length() && chars[to] == L':'))
                out_ += L"&nbsp;";
            else
                out_.append(chars + from, to - from);
        });
    }

    // Appends the text outside tables to out_: a word wider than the page is cut where it
    // reaches its edge.
    void LineText(const wxString& text)
    {
        const wchar_t* chars = text.wc_str();
        AppendWords(text, TextWordLimit(contentWidth_),
                    [&](size_t from, size_t to) { out_.append(chars + from, to - from); });
    }

    // Appends the word text[from, from + length) to out_; a word wider than limit (px) is cut
    // where it reaches that width.
    void BrokenWord(const wxString& text, size_t from, size_t length, int limit)
    {
        const int level = fontLevels_.back();
        const bool bold = boldDepth_ > 0;
        const double widest = static_cast<double>(length) * TextMeasure::EmWidth(level);
        LayoutBlock& block = table_ ? *table_ : text_;
        block.widestWord = std::max(block.widestWord, widest);
        if (!measure_ && limit > 0 && widest > limit)
            block.longWords.push_back({text.substr(from, length), level, bold});
        if (!measure_ || limit <= 0 || widest <= limit)
            return AppendEscaped(out_, text, from, length);
        const wxString word = text.substr(from, length);
        size_t start = 0;
        for (;;)
        {
            const size_t fits = measure_->Fitting(word, start, level, bold, limit);
            if (start + fits >= word.length())
                break;
            AppendEscaped(out_, word, start, fits);
            out_ += L"<br>";
            block.wordsCut = true;
            start += fits;
        }
        AppendEscaped(out_, word, start);
    }

    // The width a word may take in a cell of the top-level table, laid out before with
    // cellWidths_: its columns' width within the padding, with 4 px to spare as in WordLimit.
    int CellWordLimit(const LayoutCell& cell) const
    {
        int width = 0;
        for (size_t c = cell.column; c < cell.column + cell.span; ++c)
        {
            if (c >= cellWidths_->size() || (*cellWidths_)[c] <= 0)
                return WordLimit(contentWidth_, *table_);
            width += (*cellWidths_)[c];
        }
        return std::max(WordLimit(contentWidth_, *table_), width - 2 * table_->padding - 4);
    }

    // Latin letters with their marks (not the signs of Latin-1, such as the degree sign, nor x and
    // the division sign), combining marks, Greek and Cyrillic, and Vietnamese letters.
    static bool HasLetterBeyondASCII(const wxString& text)
    {
        const wchar_t* chars = text.wc_str();
        for (size_t i = 0; i < text.length(); ++i)
        {
            const wchar_t c = chars[i];
            if ((c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x300 && c <= 0x52F) ||
                (c >= 0x1E00 && c <= 0x1EFF))
                return true;
        }
        return false;
    }

    // Only ASCII blanks, as wxString::Strip takes them.
    static bool IsBlank(const wxString& text)
    {
        const wchar_t* chars = text.wc_str();
        for (size_t i = 0; i < text.length(); ++i)
            if (!(chars[i] < 127 && wxIsspace(chars[i])))
                return false;
        return true;
    }

    void Node(const wxXmlNode* node)
    {
        if (node->GetType() == wxXML_TEXT_NODE || node->GetType() == wxXML_CDATA_SECTION_NODE)
        {
            const wxString& text = node->GetContent();
            if (cellDepth_ > 0)
            {
                if (table_ && !table_->rows.empty() && boldDepth_ == 0 && !IsBlank(text))
                    table_->rows.back().bold = false;
                if (table_ && !table_->marksAboveText)
                    table_->marksAboveText = HasLetterBeyondASCII(text);
                CellText(text);
            }
            else
                LineText(text);
            return;
        }
        if (node->GetType() != wxXML_ELEMENT_NODE)
            return;
        const wxString& name = node->GetName();
        if (name == L"p" || name == L"div")
        {
            // wxHTML indents a p inside a table cell; a div lays out the same everywhere.
            const wxString* align = FindAttr(node, L"align");
            if (align && !align->empty())
            {
                out_ += L"<div align=\"";
                out_ += *align;
                out_ += L"\">";
            }
            else
                out_ += L"<div>";
            Children(node);
            out_ += L"</div>";
        }
        else if (name == L"font")
        {
            out_ += L"<font";
            long points = 0;
            int level = fontLevels_.back();
            const wxString* size = FindAttr(node, L"size");
            if (size && size->ToLong(&points))
            {
                level = FontLevel(points);
                out_ += L" size=\"";
                out_ += static_cast<wchar_t>(L'0' + level);
                out_ += L'"';
            }
            const wxString* colour = FindAttr(node, L"color");
            if (colour && !colour->empty())
            {
                out_ += L" color=\"";
                out_ += *colour;
                out_ += L'"';
            }
            out_ += L'>';
            fontLevels_.push_back(level);
            Children(node);
            fontLevels_.pop_back();
            out_ += L"</font>";
        }
        else if (name == L"b" || name == L"sup" || name == L"sub")
        {
            const bool bold = name == L"b";
            out_ += L'<';
            out_ += name;
            out_ += L'>';
            boldDepth_ += bold;
            Children(node);
            boldDepth_ -= bold;
            out_ += L"</";
            out_ += name;
            out_ += L'>';
        }
        else if (name == L"br")
            out_ += L"<br>";
        else if (name == L"table")
            Table(node);
        else if (name == L"colgroup")
        {
            std::vector<double> widths;
            for (const wxXmlNode* col = node->GetChildren(); col; col = col->GetNext())
            {
                double mm = 0;
                if (IsElement(col, L"col") && Attr(col, L"width").ToCDouble(&mm))
                    widths.push_back(mm);
            }
            if (tableDepth_ == 1 && table_)
                table_->widthsMm = widths;
            else
                pendingWidths_ = widths;
        }
        else if (name == L"tbody")
            Children(node);
        else if (name == L"tr")
            Row(node);
        else if (name == L"td")
            TableCell(node);
        else
            error = L"unknown element <" + name + L">";
    }

    void Table(const wxXmlNode* node)
    {
        const wxString border = Attr(node, L"border");
        const wxString padding = Attr(node, L"cellpadding");
        long borderPx = 0, paddingPx = 0;
        border.ToLong(&borderPx);
        padding.ToLong(&paddingPx);
        const wxString start = L"<table cellspacing=\"0\" border=\"" + (border.empty() ? wxString(L"0") : border) +
                               L"\" cellpadding=\"" + (padding.empty() ? wxString(L"0") : padding) + L"\">";
        ++tableDepth_;
        if (tableDepth_ == 1 && cellDepth_ == 0)
        {
            // A table of its own is laid out by rows, page by page.
            FlushText();
            blocks.emplace_back();
            table_ = &blocks.back();
            table_->table = true;
            table_->html = start;
            table_->border = static_cast<int>(borderPx);
            table_->padding = static_cast<int>(paddingPx);
            table_->columns = ColumnCount(node);
            grid_ = ColumnGrid();
            rowIndex_ = 0;
            wordLimit_ = WordLimit(contentWidth_, *table_);
            table_->listedWidth = contentWidth_;
            table_->listedLimit = wordLimit_;
            cellWidths_ = columns_ && columns_->table == tables_ ? &columns_->widths : nullptr;
            ++tables_;
            Children(node);
            table_->columns = std::max(table_->columns, grid_.columns);
            table_ = nullptr;
            cellWidths_ = nullptr;
            wordLimit_ = 0;
        }
        else
        {
            out_ += start;
            const std::vector<double> outerWidths = pendingWidths_;
            pendingWidths_.clear();
            Children(node);
            pendingWidths_ = outerWidths;
            out_ += L"</table>";
        }
        --tableDepth_;
    }

    void Row(const wxXmlNode* node)
    {
        if (table_ && tableDepth_ == 1)
        {
            if (tick && rowIndex_ % kTickRows == 0)
                tick();
            table_->rows.emplace_back();
            grid_.StartRow(rowIndex_++);
            Children(node);
            return;
        }
        widthsRow_ = !pendingWidths_.empty();
        nestedColumn_ = 0;
        out_ += L"<tr>";
        Children(node);
        out_ += L"</tr>";
        if (widthsRow_)
            pendingWidths_.clear();
        widthsRow_ = false;
    }

    void TableCell(const wxXmlNode* node)
    {
        const long span = SpanAttr(node, L"colspan");
        const long rows = SpanAttr(node, L"rowspan");
        wxString start = L"<td";
        if (span > 1)
            start += wxString::Format(L" colspan=\"%ld\"", span);
        if (rows > 1)
            start += wxString::Format(L" rowspan=\"%ld\"", rows);
        if (table_ && tableDepth_ == 1)
        {
            if (table_->rows.empty())
                table_->rows.emplace_back();
            LayoutCell cell;
            cell.start = start;
            cell.span = static_cast<size_t>(span);
            cell.rows = static_cast<size_t>(rows);
            cell.column = grid_.Place(cell.span, cell.rows);
            if (cellWidths_)
                wordLimit_ = CellWordLimit(cell);
            wxString outer;
            outer.swap(out_);
            ++cellDepth_;
            Children(node);
            --cellDepth_;
            DropTrailingBreak(out_);
            out_ += L"</td>";
            cell.body.swap(out_);
            out_.swap(outer);
            table_->rows.back().hasText = table_->rows.back().hasText || cell.body.length() > 5;
            table_->rows.back().cells.push_back(std::move(cell));
            return;
        }
        if (widthsRow_ && nestedColumn_ < pendingWidths_.size())
        {
            double mm = 0;
            for (long i = 0; i < span && nestedColumn_ + i < pendingWidths_.size(); ++i)
                mm += pendingWidths_[nestedColumn_ + i];
            start += wxString::Format(L" width=\"%d\"", static_cast<int>(std::lround(mm * kPxPerMm)));
        }
        nestedColumn_ += static_cast<size_t>(span);
        out_ += start;
        out_ += L'>';
        wxString outer;
        outer.swap(out_);
        ++cellDepth_;
        Children(node);
        --cellDepth_;
        DropTrailingBreak(out_);
        outer += out_;
        out_.swap(outer);
        out_ += L"</td>";
    }
};
} // namespace

int WordLimit(int contentWidth, const LayoutBlock& table)
{
    return table.columns == 0 ? 0
                              : (contentWidth - 2 * table.border) / static_cast<int>(table.columns) -
                                    2 * table.padding - 4;
}

// Words are cut at this width in text outside tables.
int TextWordLimit(int contentWidth)
{
    return contentWidth - 4;
}

std::vector<int> TextMeasure::PartialWidths(const wxString& text, int level, bool bold) const
{
    dc_.SetFont(wxFont(wxFontInfo(kFontSizes[level - 1]).Family(wxFONTFAMILY_SWISS).FaceName("Helvetica").Bold(bold)));
    wxArrayInt widths;
    if (!dc_.GetPartialTextExtents(text, widths))
        return {};
    return std::vector<int>(widths.begin(), widths.end());
}

size_t TextMeasure::WithinBound(const wxString& text, size_t from, int level, bool bold, int limit) const
{
    auto& widths = charWidths_[level * 2 + (bold ? 1 : 0)];
    const wchar_t* chars = text.wc_str();
    long bound = 0;
    size_t end = from;
    for (; end < text.length(); ++end)
    {
        const wchar_t c = chars[end];
        auto it = widths.find(c);
        if (it == widths.end())
        {
            const std::vector<int> one = PartialWidths(wxString(c), level, bold);
            it = widths.emplace(c, one.empty() ? limit + 1 : one.back()).first;
        }
        bound += it->second + 2;
        if (bound > limit)
            break;
    }
    return end - from;
}

size_t TextMeasure::Fitting(const wxString& text, size_t from, int level, bool bold, int limit) const
{
    const size_t rest = text.length() - from;
    // Twice what the bound lets through, and more while that is not enough: each piece laid out
    // is a few limits wide, however long the word.
    size_t length = std::min(rest, 2 * WithinBound(text, from, level, bold, limit) + 2);
    for (;;)
    {
        const std::vector<int> ends = PartialWidths(text.substr(from, length), level, bold);
        if (ends.empty())
            return rest;
        for (size_t i = 1; i < ends.size(); ++i)
            if (ends[i] > limit)
                return i;
        if (length == rest)
            return rest;
        length = std::min(rest, 2 * length);
    }
}

bool TextMeasure::Wider(const wxString& word, int level, bool bold, int limit) const
{
    if (WithinBound(word, 0, level, bold, limit) == word.length())
        return false;
    return Fitting(word, 0, level, bold, limit) < word.length();
}

wxString TableMarkup(const LayoutBlock& table, const std::vector<size_t>& rows, const std::vector<int>& widths,
                     size_t emptyFrom)
{
    std::vector<bool> placed(widths.size(), false);
    wxString html = table.html;
    for (size_t r : rows)
    {
        html += L"<tr>";
        for (const LayoutCell& cell : table.rows[r].cells)
        {
            html += cell.start;
            if (cell.span == 1 && cell.column < widths.size() && widths[cell.column] > 0 && !placed[cell.column])
            {
                html += wxString::Format(L" width=\"%d\"", widths[cell.column]);
                placed[cell.column] = true;
            }
            if (r >= emptyFrom)
                html += L"></td>";
            else
            {
                html += L'>';
                html += cell.body;
            }
        }
        html += L"</tr>";
    }
    html += L"</table>";
    return html;
}

std::vector<int> FixedWidths(const LayoutBlock& table)
{
    std::vector<int> widths(table.columns, 0);
    for (size_t i = 0; i < widths.size() && i < table.widthsMm.size(); ++i)
        widths[i] = static_cast<int>(std::lround(table.widthsMm[i] * kPxPerMm));
    return widths;
}

namespace
{
// The markup as wxXmlDocument reads it, a block at a time, with tick called for each block.
class TickingInputStream : public wxMemoryInputStream
{
public:
    TickingInputStream(const char* data, size_t size, const std::function<void()>& tick)
        : wxMemoryInputStream(data, size), tick_(tick)
    {
    }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        if (tick_)
            tick_();
        return wxMemoryInputStream::OnSysRead(buffer, size);
    }

private:
    const std::function<void()>& tick_;
};
} // namespace

std::deque<LayoutBlock> ConvertBlocks(const wxString& fragment, const TextMeasure* measure, int contentWidth,
                                      wxString& error, const TableColumns* columns,
                                      const std::function<void()>& tick)
{
    error.clear();
    const wxString document = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>" + fragment + L"</root>";
    const wxScopedCharBuffer utf8 = document.utf8_str();
    TickingInputStream input(utf8.data(), utf8.length(), tick);
    wxXmlDocument xml;
    {
        wxLogNull quiet;
        if (!xml.Load(input, "UTF-8") || !xml.GetRoot())
        {
            error = "not well-formed";
            return {};
        }
    }
    PDFMarkupConverter converter(measure, contentWidth, columns);
    converter.tick = tick;
    converter.Children(xml.GetRoot());
    converter.Finish();
    error = converter.error;
    if (!error.empty())
        return {};
    return std::move(converter.blocks);
}
} // namespace PDFLayout

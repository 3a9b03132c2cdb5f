#include "PDFDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <typeinfo>
#include <unordered_map>

#include <wx/dcgraph.h>
#include <wx/filesys.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/hashmap.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmprint.h>
#include <wx/html/winpars.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "FileCommon.h"
#include "ReportOutputFile.h"

namespace
{
constexpr double kPxPerMm = 96.0 / 25.4; // layout units are CSS pixels
constexpr double kA4WidthMm = 210.0;
constexpr double kA4HeightMm = 297.0;
constexpr double kBottomMarginMm = 20.0;

// wxHTML knows font sizes 1..7; these are the points behind them. Size 3 is the body text.
const int kFontSizes[7] = {8, 9, 10, 12, 16, 18, 24};

int FontLevel(long points)
{
    int best = 3;
    for (int i = 0; i < 7; ++i)
        if (std::abs(kFontSizes[i] - points) < std::abs(kFontSizes[best - 1] - points))
            best = i + 1;
    return best;
}

// Text extents kept per font and text. wxHTML measures every word it lays out, and a table is
// parsed twice (to size its columns, then page by page): the second time costs no pango layout.
//
// Lines drawn one after another with the same pen are stroked as one path: a table's cell
// borders come as two lines in one colour and two in another, and each stroke of its own costs
// the PDF surface an operation to record and write. Anything else drawn, a change of pen, clip
// or scale strokes the lines first, so what is drawn over what stays as it was.
class FastMeasureGCDCImpl : public wxGCDCImpl
{
public:
    FastMeasureGCDCImpl(wxDC* owner, wxGraphicsContext* gc) : wxGCDCImpl(owner, gc) {}
    ~FastMeasureGCDCImpl() override
    {
        ShowWaiting();
        if (context_)
            g_object_unref(context_);
        if (noAttributes_)
            pango_attr_list_unref(noAttributes_);
    }

    // Cairo records, analyses and replays every drawing call at the page's end, and merges each
    // call's extent into the page's region: a call per word or per cell side would cost most of
    // the page's output. So words are shown a font and colour at a time, and table borders are
    // stroked a pen at a time, as few calls as there are fonts and pens on the page. Text and
    // lines do not overlap, so they may wait for each other; anything else that draws, clips or
    // moves the drawing shows what waits first.
    void ShowWaiting()
    {
        ShowWaitingText();
        if (lines_.empty())
            return;
        wxGraphicsContext* gc = GetGraphicsContext();
        for (auto& [pen, path] : lines_)
        {
            gc->SetPen(GraphicsPen(pen));
            gc->StrokePath(path);
        }
        lines_.clear();
        gc->SetPen(GraphicsPen(m_pen));
    }

    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override
    {
        if (!m_pen.IsOk() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT)
            return;
        auto waiting =
            std::find_if(lines_.begin(), lines_.end(), [&](const auto& lines) { return lines.first == m_pen; });
        if (waiting == lines_.end())
        {
            if (lines_.size() >= 8)
                ShowWaiting();
            lines_.emplace_back(m_pen, GetGraphicsContext()->CreatePath());
            waiting = lines_.end() - 1;
        }
        waiting->second.MoveToPoint(x1, y1);
        waiting->second.AddLineToPoint(x2, y2);
        CalcBoundingBox(x1, y1, x2, y2);
    }
    void SetPen(const wxPen& pen) override
    {
        m_pen = pen;
        GetGraphicsContext()->SetPen(GraphicsPen(pen));
    }
    // Each table cell sets the two pens of its border: the graphics pens made for them are kept.
    wxGraphicsPen GraphicsPen(const wxPen& pen)
    {
        if (!pen.IsOk() || pen.GetStyle() == wxPENSTYLE_TRANSPARENT)
            return wxNullGraphicsPen;
        auto known = std::find_if(pens_.begin(), pens_.end(), [&](const auto& p) { return p.first == pen; });
        if (known != pens_.end())
            return known->second;
        if (pens_.size() >= 16)
            pens_.clear();
        pens_.emplace_back(pen, GetGraphicsContext()->CreatePen(pen));
        return pens_.back().second;
    }
    void Flush() override { ShowWaiting(), wxGCDCImpl::Flush(); }
    void Clear() override { ShowWaiting(), wxGCDCImpl::Clear(); }
    void DestroyClippingRegion() override { ShowWaiting(), wxGCDCImpl::DestroyClippingRegion(); }
    void SetLogicalFunction(wxRasterOperationMode function) override
    {
        ShowWaiting();
        wxGCDCImpl::SetLogicalFunction(function);
    }
    void ComputeScaleAndOrigin() override { ShowWaiting(), wxGCDCImpl::ComputeScaleAndOrigin(); }
    bool SetTransformMatrix(const wxAffineMatrix2D& matrix) override
    {
        ShowWaiting();
        return wxGCDCImpl::SetTransformMatrix(matrix);
    }
    void ResetTransformMatrix() override { ShowWaiting(), wxGCDCImpl::ResetTransformMatrix(); }
    void DoSetDeviceClippingRegion(const wxRegion& region) override
    {
        ShowWaiting();
        wxGCDCImpl::DoSetDeviceClippingRegion(region);
    }
    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override
    {
        ShowWaiting();
        wxGCDCImpl::DoSetClippingRegion(x, y, w, h);
    }
    bool DoFloodFill(wxCoord x, wxCoord y, const wxColour& col, wxFloodFillStyle style) override
    {
        ShowWaiting();
        return wxGCDCImpl::DoFloodFill(x, y, col, style);
    }
    void DoGradientFillLinear(const wxRect& rect, const wxColour& from, const wxColour& to,
                              wxDirection direction) override
    {
        ShowWaiting();
        wxGCDCImpl::DoGradientFillLinear(rect, from, to, direction);
    }
    void DoGradientFillConcentric(const wxRect& rect, const wxColour& from, const wxColour& to,
                                  const wxPoint& centre) override
    {
        ShowWaiting();
        wxGCDCImpl::DoGradientFillConcentric(rect, from, to, centre);
    }
    void DoDrawPoint(wxCoord x, wxCoord y) override { ShowWaiting(), wxGCDCImpl::DoDrawPoint(x, y); }
#if wxUSE_SPLINES
    void DoDrawSpline(const wxPointList* points) override { ShowWaiting(), wxGCDCImpl::DoDrawSpline(points); }
#endif
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override
    {
        ShowWaiting();
        wxGCDCImpl::DoDrawArc(x1, y1, x2, y2, xc, yc);
    }
    void DoDrawCheckMark(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override
    {
        ShowWaiting();
        wxGCDCImpl::DoDrawCheckMark(x, y, w, h);
    }
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea) override
    {
        ShowWaiting();
        wxGCDCImpl::DoDrawEllipticArc(x, y, w, h, sa, ea);
    }
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override
    {
        ShowWaiting();
        wxGCDCImpl::DoDrawRectangle(x, y, w, h);
    }
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double radius) override
    {
        ShowWaiting();
        wxGCDCImpl::DoDrawRoundedRectangle(x, y, w, h, radius);
    }
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override
    {
        ShowWaiting();
        wxGCDCImpl::DoDrawEllipse(x, y, w, h);
    }
    void DoCrossHair(wxCoord x, wxCoord y) override { ShowWaiting(), wxGCDCImpl::DoCrossHair(x, y); }
    void DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) override
    {
        ShowWaiting();
        wxGCDCImpl::DoDrawIcon(icon, x, y);
    }
    void DoDrawBitmap(const wxBitmap& bmp, wxCoord x, wxCoord y, bool useMask = false) override
    {
        ShowWaiting();
        wxGCDCImpl::DoDrawBitmap(bmp, x, y, useMask);
    }
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override
    {
        if (DrawPlainText(text, x, y))
            return;
        ShowWaitingText();
        wxGCDCImpl::DoDrawText(text, x, y);
    }

    // Printable ASCII text that pango makes one run of is shaped and queued where
    // pango_cairo_show_layout would draw a layout of it, with the run's ascent as the baseline,
    // but without a layout: a layout per word costs pango its context, itemising and line
    // breaking machinery, most of the time of drawing a table. False, with nothing drawn or
    // queued, for other text.
    bool DrawPlainText(const wxString& text, wxCoord x, wxCoord y)
    {
        cairo_t* cr = static_cast<cairo_t*>(GetGraphicsContext()->GetNativeContext());
        if (!cr || text.empty() || !m_logicalFunctionSupported || m_backgroundMode != wxBRUSHSTYLE_TRANSPARENT ||
            !m_font.IsOk() || !m_font.GetNativeFontInfo() || m_font.GetUnderlined() || m_font.GetStrikethrough())
            return false;
        std::string ascii;
        ascii.reserve(text.length());
        const wchar_t* chars = text.wc_str();
        for (size_t i = 0; i < text.length(); ++i)
        {
            if (chars[i] < 0x20 || chars[i] > 0x7e)
                return false;
            ascii += static_cast<char>(chars[i]);
        }
        if (!context_)
        {
            context_ = pango_cairo_create_context(cr);
            noAttributes_ = pango_attr_list_new();
        }
        else
            pango_cairo_update_context(cr, context_); // the transformation may have changed
        pango_context_set_font_description(context_, m_font.GetNativeFontInfo()->description);
        const int length = static_cast<int>(ascii.size());
        GList* items = pango_itemize(context_, ascii.c_str(), 0, length, noAttributes_, nullptr);
        bool drawn = false;
        if (items && !items->next)
        {
            auto* item = static_cast<PangoItem*>(items->data);
            PangoGlyphString* glyphs = pango_glyph_string_new();
            pango_shape_with_flags(ascii.c_str() + item->offset, item->length, ascii.c_str(), length,
                                   &item->analysis, glyphs,
                                   pango_context_get_round_glyph_positions(context_) ? PANGO_SHAPE_ROUND_POSITIONS
                                                                                    : PANGO_SHAPE_NONE);
            // The layout's origin is its top left corner: the glyphs go down by the ascent. That
            // offset is given to the glyphs rather than to the current point, which cairo keeps
            // in fixed point, so that they land where the layout puts them.
            PangoRectangle logical;
            pango_glyph_string_extents(glyphs, item->analysis.font, nullptr, &logical);
            bool plain = true;
            for (int i = 0; i < glyphs->num_glyphs; ++i)
            {
                plain = plain && glyphs->glyphs[i].geometry.y_offset == 0;
                glyphs->glyphs[i].geometry.y_offset = -logical.y;
            }
            if (plain)
                drawn = QueueGlyphs(*item, *glyphs, ascii, x, y);
            pango_glyph_string_free(glyphs);
        }
        g_list_free_full(items, reinterpret_cast<GDestroyNotify>(pango_item_free));
        if (drawn)
        {
            wxCoord w = 0, h = 0;
            DoGetTextExtent(text, &w, &h);
            CalcBoundingBox(x, y, x + w, y + h);
        }
        return drawn;
    }

    // Adds a shaped word to the glyphs waiting to be shown, at the positions pango's renderer
    // would give them from (x, y); the waiting glyphs are shown first when the font or colour
    // changes. False, with nothing queued, for glyphs the renderer would draw otherwise
    // (missing glyphs, right-to-left runs) or a font that is not a cairo font.
    bool QueueGlyphs(const PangoItem& item, const PangoGlyphString& glyphs, const std::string& text, wxCoord x,
                     wxCoord y)
    {
        // Cairo refuses clusters that do not cover the text in order, and would then draw nothing
        // more on the page: such runs are left to pango.
        if (item.analysis.level % 2 != 0 || !PANGO_IS_CAIRO_FONT(item.analysis.font) || glyphs.num_glyphs == 0 ||
            glyphs.log_clusters[0] != 0)
            return false;
        for (int i = 0; i < glyphs.num_glyphs; ++i)
            if (glyphs.glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG || glyphs.glyphs[i].glyph == PANGO_GLYPH_EMPTY ||
                (i > 0 && glyphs.log_clusters[i] < glyphs.log_clusters[i - 1]) || glyphs.log_clusters[i] >= item.length)
                return false;
        cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(item.analysis.font));
        if (!font || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS)
            return false;
        const wxColour& colour = m_textForegroundColour;
        if (!text_.glyphs.empty() && (text_.font != font || text_.colour != colour))
            ShowWaitingText();
        if (!text_.font)
        {
            text_.font = cairo_scaled_font_reference(font);
            text_.colour = colour;
        }
        // Each cluster of glyphs keeps the bytes of text it shows, so the document's text can
        // be searched and copied.
        text_.utf8.append(text, item.offset, item.length);
        double advance = 0;
        for (int i = 0; i < glyphs.num_glyphs; ++i)
        {
            const PangoGlyphInfo& glyph = glyphs.glyphs[i];
            text_.glyphs.push_back({glyph.glyph, x + (advance + glyph.geometry.x_offset) / PANGO_SCALE,
                                    y + static_cast<double>(glyph.geometry.y_offset) / PANGO_SCALE});
            advance += glyph.geometry.width;
            if (i == 0 || glyphs.log_clusters[i] != glyphs.log_clusters[i - 1])
                text_.clusters.push_back({0, 0});
            ++text_.clusters.back().num_glyphs;
            const bool last = i + 1 == glyphs.num_glyphs || glyphs.log_clusters[i + 1] != glyphs.log_clusters[i];
            if (last)
                text_.clusters.back().num_bytes =
                    (i + 1 < glyphs.num_glyphs ? glyphs.log_clusters[i + 1] : item.length) - glyphs.log_clusters[i];
        }
        return true;
    }

    void ShowWaitingText()
    {
        if (!text_.font)
            return;
        if (!text_.glyphs.empty())
        {
            cairo_t* cr = static_cast<cairo_t*>(GetGraphicsContext()->GetNativeContext());
            cairo_save(cr);
            cairo_set_scaled_font(cr, text_.font);
            cairo_set_source_rgba(cr, text_.colour.Red() / 255.0, text_.colour.Green() / 255.0,
                                  text_.colour.Blue() / 255.0, text_.colour.Alpha() / 255.0);
            cairo_show_text_glyphs(cr, text_.utf8.data(), static_cast<int>(text_.utf8.size()), text_.glyphs.data(),
                                   static_cast<int>(text_.glyphs.size()), text_.clusters.data(),
                                   static_cast<int>(text_.clusters.size()), cairo_text_cluster_flags_t(0));
            cairo_restore(cr);
        }
        cairo_scaled_font_destroy(text_.font);
        text_.font = nullptr;
        text_.utf8.clear();
        text_.glyphs.clear();
        text_.clusters.clear();
    }
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override
    {
        ShowWaiting();
        wxGCDCImpl::DoDrawRotatedText(text, x, y, angle);
    }
    bool DoStretchBlit(wxCoord xdest, wxCoord ydest, wxCoord dstWidth, wxCoord dstHeight, wxDC* source,
                       wxCoord xsrc, wxCoord ysrc, wxCoord srcWidth, wxCoord srcHeight,
                       wxRasterOperationMode rop = wxCOPY, bool useMask = false, wxCoord xsrcMask = wxDefaultCoord,
                       wxCoord ysrcMask = wxDefaultCoord) override
    {
        ShowWaiting();
        return wxGCDCImpl::DoStretchBlit(xdest, ydest, dstWidth, dstHeight, source, xsrc, ysrc, srcWidth, srcHeight,
                                         rop, useMask, xsrcMask, ysrcMask);
    }
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override
    {
        ShowWaiting();
        wxGCDCImpl::DoDrawLines(n, points, xoffset, yoffset);
    }
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle = wxODDEVEN_RULE) override
    {
        ShowWaiting();
        wxGCDCImpl::DoDrawPolygon(n, points, xoffset, yoffset, fillStyle);
    }
    void DoDrawPolyPolygon(int n, const int count[], const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                           wxPolygonFillMode fillStyle) override
    {
        ShowWaiting();
        wxGCDCImpl::DoDrawPolyPolygon(n, count, points, xoffset, yoffset, fillStyle);
    }

    void SetFont(const wxFont& font) override
    {
        wxGCDCImpl::SetFont(font);
        current_ = font.IsOk() ? &fonts_[font.GetNativeFontInfoDesc()] : nullptr;
    }

    void DoGetTextExtent(const wxString& text, wxCoord* x, wxCoord* y, wxCoord* descent = nullptr,
                         wxCoord* leading = nullptr, const wxFont* font = nullptr) const override
    {
        if ((font && font->IsOk() && *font != GetFont()) || !current_)
        {
            wxGCDCImpl::DoGetTextExtent(text, x, y, descent, leading, font);
            return;
        }
        auto it = current_->find(text);
        if (it == current_->end())
        {
            Extent e;
            wxGCDCImpl::DoGetTextExtent(text, &e.x, &e.y, &e.descent, &e.leading, nullptr);
            it = current_->emplace(text, e).first;
        }
        if (x)
            *x = it->second.x;
        if (y)
            *y = it->second.y;
        if (descent)
            *descent = it->second.descent;
        if (leading)
            *leading = it->second.leading;
    }

private:
    PangoContext* context_ = nullptr; // for DrawPlainText
    PangoAttrList* noAttributes_ = nullptr;
    std::vector<std::pair<wxPen, wxGraphicsPath>> lines_; // not yet stroked, by pen
    struct WaitingText
    {
        cairo_scaled_font_t* font = nullptr; // referenced while glyphs wait
        wxColour colour;
        std::string utf8;
        std::vector<cairo_glyph_t> glyphs;
        std::vector<cairo_text_cluster_t> clusters;
    } text_;
    std::vector<std::pair<wxPen, wxGraphicsPen>> pens_;

    struct Extent
    {
        wxCoord x = 0, y = 0, descent = 0, leading = 0;
    };
    using Extents = std::unordered_map<wxString, Extent, wxStringHash, wxStringEqual>;
    std::map<wxString, Extents> fonts_;
    Extents* current_ = nullptr;
};

class FastMeasureDC : public wxDC
{
public:
    explicit FastMeasureDC(wxGraphicsContext* gc) : wxDC(new FastMeasureGCDCImpl(this, gc)) {}
    // Shows the words and lines waiting, before drawing on the cairo context directly.
    void ShowWaiting() { static_cast<FastMeasureGCDCImpl*>(GetImpl())->ShowWaiting(); }
};

} // namespace

namespace PDFLayout
{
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

struct PDFDocument::Blocks
{
    std::deque<PDFLayout::LayoutBlock> list;
};

namespace
{
constexpr double kPtPerMm = 72.0 / 25.4;

double PageWidthMm(bool landscape)
{
    return landscape ? kA4HeightMm : kA4WidthMm;
}

int ContentWidthPx(bool landscape, double leftMm, double rightMm)
{
    return static_cast<int>(std::lround((PageWidthMm(landscape) - leftMm - rightMm) * kPxPerMm));
}
} // namespace

namespace
{
using PDFLayout::LayoutBlock;
using PDFLayout::LayoutCell;
using PDFLayout::LayoutRow;

// Words are cut at this width in a table of that many columns.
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

// Text widths in layout units as wxHTML measures them, for cutting words too long for a column.
class TextMeasure
{
public:
    explicit TextMeasure(wxDC& dc) : dc_(dc) {}
    // Wider than any character of the font size.
    static double EmWidth(int level) { return kFontSizes[level - 1] * 96.0 / 72.0 * 1.1; }
    std::vector<int> PartialWidths(const wxString& text, int level, bool bold) const
    {
        dc_.SetFont(wxFont(wxFontInfo(kFontSizes[level - 1]).Family(wxFONTFAMILY_SWISS).FaceName("Helvetica").Bold(bold)));
        wxArrayInt widths;
        if (!dc_.GetPartialTextExtents(text, widths))
            return {};
        return std::vector<int>(widths.begin(), widths.end());
    }
    // Whether the word is wider than limit px, as PartialWidths measures it. Most words are
    // settled by a bound: the sum of their characters' widths with 2 px to spare for each
    // (pango rounds each of those by at most half a pixel, kerning narrows); only those the
    // bound does not settle are laid out whole.
    bool Wider(const wxString& word, int level, bool bold, int limit)
    {
        auto& widths = charWidths_[level * 2 + (bold ? 1 : 0)];
        long bound = 0;
        for (size_t i = 0; i < word.length() && bound <= limit; ++i)
        {
            const wchar_t c = word.wc_str()[i];
            auto it = widths.find(c);
            if (it == widths.end())
            {
                const std::vector<int> one = PartialWidths(wxString(c), level, bold);
                it = widths.emplace(c, one.empty() ? limit + 1 : one.back()).first;
            }
            bound += it->second + 2;
        }
        if (bound <= limit)
            return false;
        const std::vector<int> ends = PartialWidths(word, level, bold);
        return !ends.empty() && ends.back() > limit;
    }

private:
    wxDC& dc_;
    std::map<int, std::unordered_map<wchar_t, int>> charWidths_; // per font: per character
};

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

struct Converter
{
    explicit Converter(const TextMeasure* measure, int contentWidth) : measure_(measure), contentWidth_(contentWidth)
    {
    }

    std::deque<LayoutBlock> blocks; // a deque: the table being filled stays where it is
    wxString error;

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
        std::vector<int> ends = measure_->PartialWidths(word, level, bold);
        if (ends.empty() || ends.back() <= limit)
            return AppendEscaped(out_, word);
        size_t start = 0;
        int offset = 0;
        for (size_t i = 0; i < word.length(); ++i)
        {
            if (ends[i] - offset > limit && i > start)
            {
                AppendEscaped(out_, word, start, i - start);
                out_ += L"<br>";
                start = i;
                offset = i ? ends[i - 1] : 0;
            }
        }
        AppendEscaped(out_, word, start);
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
            Children(node);
            table_->columns = std::max(table_->columns, grid_.columns);
            table_ = nullptr;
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

// The markup of a table's rows from..to, with the column widths (px, 0 for none) put on the
// first cell of a single column found in those rows. The cells of rows from emptyFrom on are
// left empty, for content laid out before to be moved in.
wxString TableMarkup(const LayoutBlock& table, const std::vector<size_t>& rows, const std::vector<int>& widths,
                     size_t emptyFrom = SIZE_MAX)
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

// Keeps every table cell on one page, so a row that does not fit moves to the next page whole.
// The table cell class is private to wxHTML: it is told by its type name.
void KeepRowsWhole(wxHtmlCell* cell)
{
    const wxHtmlCell& parent = *cell;
    const bool isTable = std::strstr(typeid(parent).name(), "wxHtmlTableCell") != nullptr;
    for (wxHtmlCell* child = cell->GetFirstChild(); child; child = child->GetNext())
    {
        if (!child->IsTerminalCell())
        {
            if (isTable)
                child->SetCanLiveOnPagebreak(false);
            KeepRowsWhole(child);
        }
    }
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* SurfaceFromImage(const wxImage& image)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(surface);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* src = image.GetData();
    for (int y = 0; y < h; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x, src += 3)
            row[x] = (uint32_t(src[0]) << 16) | (uint32_t(src[1]) << 8) | uint32_t(src[2]);
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}
} // namespace

PDFDocument::PDFDocument(bool landscape) : landscape_(landscape), pageLandscape_(landscape) {}

PDFDocument::~PDFDocument() = default;

void PDFDocument::SetMargins(double left, double top, double right)
{
    leftMm_ = left;
    topMm_ = top;
    rightMm_ = right < 0 ? left : right;
}

void PDFDocument::SetInformation(const wxString& title, const wxString& author)
{
    title_ = title;
    author_ = author;
}

namespace
{
// The blocks of a fragment, or none and an error text when it is no well-formed markup. With a
// measure, words too long for a column of a table contentWidth wide are cut.
std::deque<LayoutBlock> ConvertBlocks(const wxString& fragment, const TextMeasure* measure, int contentWidth,
                                       wxString& error)
{
    error.clear();
    const wxString document = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>" + fragment + L"</root>";
    const wxScopedCharBuffer utf8 = document.utf8_str();
    wxMemoryInputStream input(utf8.data(), utf8.length());
    wxXmlDocument xml;
    {
        wxLogNull quiet;
        if (!xml.Load(input, "UTF-8") || !xml.GetRoot())
        {
            error = "not well-formed";
            return {};
        }
    }
    Converter converter(measure, contentWidth);
    converter.Children(xml.GetRoot());
    converter.Finish();
    error = converter.error;
    if (!error.empty())
        return {};
    return std::move(converter.blocks);
}
} // namespace

wxString PDFDocument::ConvertFragment(const wxString& fragment, wxString& error)
{
    wxString html;
    for (const LayoutBlock& block : ConvertBlocks(fragment, nullptr, 0, error))
    {
        if (!block.table)
        {
            html += block.html;
            continue;
        }
        std::vector<size_t> rows(block.rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = i;
        html += TableMarkup(block, rows, FixedWidths(block));
    }
    return html;
}

bool PDFDocument::WriteXml(const wxString& fragment)
{
    markup_.push_back(fragment);
    wxString error;
    auto blocks = std::make_unique<Blocks>();
    blocks->list = ConvertBlocks(fragment, nullptr, ContentWidthPx(pageLandscape_, leftMm_, rightMm_), error);
    if (!error.empty())
    {
        failed_ = true;
        wxLogError("The report cannot be laid out (%s):\n%s", error, fragment.Left(200));
        return false;
    }
    blocks_.resize(markup_.size());
    blocks_.back() = std::move(blocks);
    Item item;
    item.kind = Item::kFragment;
    item.fragment = markup_.size() - 1;
    items_.push_back(item);
    return true;
}

void PDFDocument::AddPage(bool landscape)
{
    Item item;
    item.kind = Item::kPage;
    item.landscape = landscape;
    pageLandscape_ = landscape;
    items_.push_back(item);
}

void PDFDocument::PlaceImage(const wxImage& image, double xMm, double yMm, double widthMm, double heightMm)
{
    Item item;
    item.kind = Item::kImage;
    item.image = image;
    item.x = xMm;
    item.y = yMm;
    item.w = widthMm;
    item.h = heightMm;
    items_.push_back(item);
}

namespace
{
// The pages of one PDF surface: markup flows down from the top margin, a new page starts where
// the next line or table row does not fit.
class PageFlow
{
public:
    PageFlow(FastMeasureDC& dc, cairo_t* cr, cairo_surface_t* surface, bool landscape, double leftMm, double topMm,
             double rightMm)
        : dc_(dc), cr_(cr), surface_(surface), landscape_(landscape), leftMm_(leftMm), topMm_(topMm),
          rightMm_(rightMm), measure_(dc)
    {
        y_ = Top();
    }

    int Pages() const { return pages_; }
    bool Landscape() const { return landscape_; }

    void NewPage(bool landscape)
    {
        dc_.ShowWaiting();
        cairo_show_page(cr_);
        landscape_ = landscape;
        cairo_pdf_surface_set_size(surface_, PageWidthMm() * kPtPerMm, PageHeightMm() * kPtPerMm);
        ++pages_;
        y_ = Top();
    }

    // The blocks of a fragment as converted when it was handed over; converted again, with
    // words cut to their columns or the page, when one holds a word too wide for them.
    void Fragment(const wxString& markup, const std::deque<LayoutBlock>& converted)
    {
        const bool cut = std::any_of(converted.begin(), converted.end(), [&](const LayoutBlock& b) {
            return b.widestWord > Limit(b) && HasWordToCut(b);
        });
        wxString error;
        std::deque<LayoutBlock> measured;
        if (cut)
            measured = ConvertBlocks(markup, &measure_, ContentWidth(), error);
        for (const LayoutBlock& block : cut ? measured : converted)
        {
            if (block.table)
                Table(block);
            else if (auto cells = Parse(block.html))
                Flow(*cells);
        }
    }

private:
    FastMeasureDC& dc_;
    cairo_t* cr_;
    cairo_surface_t* surface_;
    bool landscape_;
    double leftMm_, topMm_, rightMm_;
    TextMeasure measure_;
    int pages_ = 1;
    int y_ = 0;

    double PageWidthMm() const { return ::PageWidthMm(landscape_); }
    double PageHeightMm() const { return landscape_ ? kA4WidthMm : kA4HeightMm; }
    int Left() const { return static_cast<int>(std::lround(leftMm_ * kPxPerMm)); }
    int Top() const { return static_cast<int>(std::lround(topMm_ * kPxPerMm)); }
    int Bottom() const { return static_cast<int>(std::lround((PageHeightMm() - kBottomMarginMm) * kPxPerMm)); }
    int ContentWidth() const { return ContentWidthPx(landscape_, leftMm_, rightMm_); }

    // The widest a word of the block may be: its column's width in a table, else the page's.
    int Limit(const LayoutBlock& block) const
    {
        return block.table ? WordLimit(ContentWidth(), block) : TextWordLimit(ContentWidth());
    }

    // Whether a word of the block is too wide for its column or the page. The words that may be
    // were listed when the block was converted, for the width it was expected to get: at
    // another width every word may be.
    bool HasWordToCut(const LayoutBlock& block)
    {
        const int limit = Limit(block);
        if (block.listedWidth != ContentWidth() || block.listedLimit != limit)
            return true;
        return std::any_of(block.longWords.begin(), block.longWords.end(), [&](const LayoutBlock::Word& w) {
            return measure_.Wider(w.text, w.level, w.bold, limit);
        });
    }

    std::unique_ptr<wxHtmlContainerCell> Parse(const wxString& html)
    {
        wxHtmlWinParser parser;
        parser.SetDC(&dc_, 1.0, 1.0);
        parser.SetFonts("Helvetica", "Courier", kFontSizes);
        wxFileSystem fs;
        parser.SetFS(&fs);
        std::unique_ptr<wxHtmlContainerCell> cells(static_cast<wxHtmlContainerCell*>(parser.Parse(html)));
        if (cells)
            KeepRowsWhole(cells.get());
        return cells;
    }

    int Height(wxHtmlContainerCell& cells)
    {
        wxHtmlDCRenderer renderer;
        renderer.SetDC(&dc_, 1.0, 1.0);
        renderer.SetFonts("Helvetica", "Courier", kFontSizes);
        renderer.SetSize(ContentWidth(), std::max(1, Bottom() - Top()));
        renderer.SetHtmlCell(cells);
        return renderer.GetTotalHeight();
    }

    // Draws the cells from the current position on, onto as many pages as they need.
    void Flow(wxHtmlContainerCell& cells)
    {
        wxHtmlDCRenderer renderer;
        renderer.SetDC(&dc_, 1.0, 1.0);
        renderer.SetFonts("Helvetica", "Courier", kFontSizes);
        const int fullPage = Bottom() - Top();
        renderer.SetSize(ContentWidth(), std::max(1, Bottom() - y_));
        renderer.SetHtmlCell(cells);
        const int total = renderer.GetTotalHeight();
        int pos = 0;
        while (pos < total)
        {
            const int room = Bottom() - y_;
            renderer.SetSize(ContentWidth(), std::max(1, room));
            int next = pos + room >= total ? total : renderer.FindNextPageBreak(pos);
            if (next == wxNOT_FOUND || next > total)
                next = total;
            if (next <= pos)
            {
                if (room < fullPage)
                {
                    NewPage(landscape_);
                    continue;
                }
                next = std::min(total, pos + room); // a row taller than a page is cut
            }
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
    }

    // Column widths within the content width: each column as wide as its widest line when all
    // fit, else between its widest word and its widest line in proportion; fixed widths kept.
    // The heading rows (before headEnd) wrap rather than widen their columns.
    std::vector<int> ColumnWidths(const LayoutBlock& table, const std::vector<wxHtmlContainerCell*>& conts,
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

    // Lays a table out page by page: each page gets a table of its own, of the rows that fit,
    // under the heading rows; column widths are those of the whole table.
    void Table(const LayoutBlock& table)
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
        // into each page's table, so a page parses only its heading rows and empty cells.
        auto measured = Parse(TableMarkup(table, all, widths));
        std::vector<wxHtmlContainerCell*> conts;
        std::vector<size_t> firstCell(n + 1, 0); // per row: its first cell in conts
        {
            if (wxHtmlCell* cell = measured ? FindTable(measured.get()) : nullptr)
                for (wxHtmlCell* child = cell->GetFirstChild(); child; child = child->GetNext())
                    if (!child->IsTerminalCell())
                        conts.push_back(static_cast<wxHtmlContainerCell*>(child));
            for (size_t r = 0; r < n; ++r)
                firstCell[r + 1] = firstCell[r] + table.rows[r].cells.size();
            if (conts.size() != firstCell[n])
            {
                if (measured)
                    Flow(*measured); // not the table this was built from: wxHTML lays it out alone
                return;
            }
            widths = ColumnWidths(table, conts, headEnd);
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

        size_t next = headEnd;
        while (next < n)
        {
            const int room = Bottom() - y_;
            std::vector<size_t> rows;
            for (size_t r = 0; r < headEnd; ++r)
                rows.push_back(r);
            int height = extra + headHeight;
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
                        pageTable = Parse(markup);
                        pageMarkup.swap(markup);
                    }
                    if (!pageTable || !MoveContent(pageTable.get(), conts, firstCell[headEnd], firstCell[next],
                                                   firstCell[end]))
                    {
                        pageTable.reset();
                        move = false; // the page's table is not as expected: parsed whole
                        continue;
                    }
                    cells = pageTable.get();
                }
                else
                {
                    wholeTable = Parse(TableMarkup(table, blockRows, widths));
                    cells = wholeTable.get();
                }
                if (!cells || groupStarts.size() <= 1 || Height(*cells) <= room)
                    break;
                if (move)
                    MoveContentBack(pageTable.get(), conts, firstCell[headEnd], firstCell[next], firstCell[end]);
                groupStarts.pop_back();
            }
            const size_t end = groupStarts.empty() ? n : groupEnd[groupStarts.back()];
            if (cells)
                Flow(*cells);
            next = end;
            if (next >= n)
                break;
            NewPage(landscape_);
        }
    }

    // The cell containers of a page's table after its headCells heading cells, when there
    // are count of them.
    static std::vector<wxHtmlContainerCell*> BodyCells(wxHtmlContainerCell* page, size_t headCells, size_t count)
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

    // Replaces the content of to by that of from. to and the containers around it are laid
    // out anew: a container keeps its last layout while its width stays.
    static void MoveChildren(wxHtmlContainerCell* from, wxHtmlContainerCell* to)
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

    // Moves the content of the cells from..to of the whole table into the body cells of a
    // page's table, which come after its headCells heading cells; what the body cells held is
    // dropped. False, with nothing moved, when the page's table has not that many cells.
    static bool MoveContent(wxHtmlContainerCell* page, const std::vector<wxHtmlContainerCell*>& conts,
                            size_t headCells, size_t from, size_t to)
    {
        const std::vector<wxHtmlContainerCell*> targets = BodyCells(page, headCells, to - from);
        if (targets.empty() && to > from)
            return false;
        for (size_t i = 0; i < to - from; ++i)
            MoveChildren(conts[from + i], targets[i]);
        return true;
    }

    // Gives the content moved in by MoveContent back to the cells of the whole table.
    static void MoveContentBack(wxHtmlContainerCell* page, const std::vector<wxHtmlContainerCell*>& conts,
                                size_t headCells, size_t from, size_t to)
    {
        const std::vector<wxHtmlContainerCell*> targets = BodyCells(page, headCells, to - from);
        for (size_t i = 0; i < targets.size(); ++i)
            MoveChildren(targets[i], conts[from + i]);
    }

    static wxHtmlCell* FindTable(wxHtmlCell* cell)
    {
        for (wxHtmlCell* child = cell->GetFirstChild(); child; child = child->GetNext())
        {
            if (child->IsTerminalCell())
                continue;
            const wxHtmlCell& c = *child;
            if (std::strstr(typeid(c).name(), "wxHtmlTableCell") != nullptr)
                return child;
            if (wxHtmlCell* found = FindTable(child))
                return found;
        }
        return nullptr;
    }
};
} // namespace

bool PDFDocument::SaveToBytes(std::string& bytes)
{
    bytes.clear();
    pageCount_ = 0;
    if (failed_)
        return false;

    const double ptPerMm = 72.0 / 25.4;
    const double widthMm = landscape_ ? kA4HeightMm : kA4WidthMm;
    const double heightMm = landscape_ ? kA4WidthMm : kA4HeightMm;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, widthMm * ptPerMm, heightMm * ptPerMm);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title_.utf8_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, title_.utf8_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, author_.utf8_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, author_.utf8_str());
    cairo_t* cr = cairo_create(surface);
    // Pango lays text out at 96 dpi: one layout unit is then one CSS pixel and fonts come out
    // at their point size.
    cairo_scale(cr, 72.0 / 96.0, 72.0 / 96.0);
    {
        wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
        FastMeasureDC dc(gc);
        PageFlow pages(dc, cr, surface, landscape_, leftMm_, topMm_, rightMm_);
        for (const Item& item : items_)
        {
            if (item.kind == Item::kPage)
                pages.NewPage(item.landscape);
            else if (item.kind == Item::kFragment)
                pages.Fragment(markup_[item.fragment], blocks_[item.fragment]->list);
            else if (item.image.IsOk() && item.image.GetWidth() > 0 && item.image.GetHeight() > 0)
            {
                dc.ShowWaiting();
                cairo_surface_t* picture = SurfaceFromImage(item.image);
                cairo_save(cr);
                cairo_translate(cr, item.x * kPxPerMm, item.y * kPxPerMm);
                cairo_scale(cr, item.w * kPxPerMm / item.image.GetWidth(), item.h * kPxPerMm / item.image.GetHeight());
                cairo_set_source_surface(cr, picture, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                cairo_paint(cr);
                cairo_restore(cr);
                cairo_surface_destroy(picture);
            }
        }
        dc.ShowWaiting();
        pageCount_ = pages.Pages();
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok)
        bytes.clear();
    return ok;
}

bool PDFDocument::SaveAsFile(const wxString& path)
{
    // The output first: a document is not laid out for a file that cannot be written.
    ReportOutputFile file(path);
    if (!file.IsOpen())
        return false;
    std::string bytes;
    if (!SaveToBytes(bytes))
        return false;
    file.WriteBytes(bytes);
    return file.Commit();
}

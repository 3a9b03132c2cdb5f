#include "PDFDrawingDC.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/dcgraph.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/hashmap.h>

namespace
{
// Text extents kept per font and text. wxHTML measures every word it lays out, and a table is
// parsed twice (to size its columns, then page by page): the second time costs no pango layout.
//
// Lines drawn one after another with the same pen are stroked as one path: a table's cell
// borders come as two lines in one colour and two in another, and each stroke of its own costs
// the PDF surface an operation to record and write. Anything else drawn, a change of pen, clip
// or scale strokes the lines first, so what is drawn over what stays as it was.
class PDFDrawingDCImpl : public wxGCDCImpl
{
public:
    PDFDrawingDCImpl(wxDC* owner, wxGraphicsContext* gc) : wxGCDCImpl(owner, gc) {}
    ~PDFDrawingDCImpl() override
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
} // namespace

PDFDrawingDC::PDFDrawingDC(wxGraphicsContext* gc) : wxDC(new PDFDrawingDCImpl(this, gc)) {}

void PDFDrawingDC::ShowWaiting()
{
    static_cast<PDFDrawingDCImpl*>(GetImpl())->ShowWaiting();
}

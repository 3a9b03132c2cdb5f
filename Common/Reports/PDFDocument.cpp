#include "PDFDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdint>
#include <deque>

#include <wx/graphics.h>
#include <wx/log.h>

#include "FileCommon.h"
#include "PDFDrawingDC.h"
#include "PDFLayout.h"
#include "PDFMarkupConverter.h"
#include "PDFPageFlow.h"
#include "ReportOutputFile.h"

using namespace PDFLayout;

struct PDFDocument::Blocks
{
    std::deque<PDFLayout::LayoutBlock> list;
};

namespace
{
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
        PDFDrawingDC dc(gc);
        PDFPageFlow pages(dc, cr, surface, landscape_, leftMm_, topMm_, rightMm_);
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

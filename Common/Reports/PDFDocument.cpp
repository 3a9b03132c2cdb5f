/*
 * Builds a PDF report with cairo from HTML-like fragments, page breaks and placed images. Each
 * fragment is laid out into blocks as soon as it is written; without an output the items are kept
 * and drawn by Save when SaveToBytes or SaveAsFile runs, whereas after StreamTo each item is drawn
 * at once and its markup and blocks are freed. Output owns the cairo surface and context, the
 * PDFDrawingDC and the PDFPageFlow that places blocks on pages, and passes cairo's bytes to a
 * string or a ReportOutputFile. A layout error sets failed_, after which every save refuses;
 * progress, when set, is told work units and can stop the drawing.
 */
#include "PDFDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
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

// The laid-out blocks of one fragment; blocks_ holds one per entry of markup_ at the same index,
// and a null entry once a streamed fragment has been drawn.
struct PDFDocument::Blocks
{
    std::deque<PDFLayout::LayoutBlock> list;
};

namespace
{
// Copies an RGB wxImage (three bytes per pixel, alpha ignored) into a new cairo RGB24 surface that
// the caller must destroy. Rows are addressed through cairo's stride, which can exceed four bytes
// times the width, and each pixel is packed as 0x00RRGGBB in a native 32-bit word; flush before
// and mark_dirty after bracket the direct access to the data.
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

// A negative right margin copies the left one: SetMargins(20, 15, -1) leaves 20 mm on both sides.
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

// Converts with width 0 and no progress, then emits each table with all its rows in order and
// FixedWidths columns; other blocks pass through as their HTML, and error is filled by
// ConvertBlocks.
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

// The markup is stored before conversion so that its index becomes the item's fragment index, and
// blocks_ is then resized to match. The width comes from pageLandscape_, the orientation of the
// latest AddPage or the constructor. On a layout error failed_ is set and no item is added.
bool PDFDocument::WriteXml(const wxString& fragment, bool keepWithNext, bool continuesTable)
{
    markup_.push_back(fragment);
    wxString error;
    auto blocks = std::make_unique<Blocks>();
    // A long table is converted here, not at saving: progress is told on the way, its answer
    // left to the next question.
    const std::function<void()> tick = [this] {
        if (progress)
            progress(0, 1);
    };
    blocks->list =
        ConvertBlocks(fragment, nullptr, ContentWidthPx(pageLandscape_, leftMm_, rightMm_), error, nullptr, tick);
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
    item.keepWithNext = keepWithNext;
    item.continuesTable = continuesTable;
    if (output_)
    {
        // Drawn: nothing of it is kept, so a document of any length takes the memory of a block.
        Draw(item);
        // The emptied string stays in markup_, keeping later fragments' indices in step with
        // blocks_.
        blocks_.back().reset();
        wxString().swap(markup_.back());
    }
    else
        items_.push_back(item);
    return true;
}

// pageLandscape_ changes at once so that fragments written after this call are laid out to the new
// page's width.
void PDFDocument::AddPage(bool landscape)
{
    Item item;
    item.kind = Item::kPage;
    item.landscape = landscape;
    pageLandscape_ = landscape;
    if (output_)
        Draw(item);
    else
        items_.push_back(item);
}

// Position and size are in millimetres on the current page; when kept for a later save the image
// is copied into the item.
void PDFDocument::PlaceImage(const wxImage& image, double xMm, double yMm, double widthMm, double heightMm)
{
    Item item;
    item.kind = Item::kImage;
    item.x = xMm;
    item.y = yMm;
    item.w = widthMm;
    item.h = heightMm;
    if (output_)
        Draw(item, &image); // drawn from the caller's picture, without a copy
    else
    {
        item.image = image;
        items_.push_back(item);
    }
}

// One cairo PDF surface being drawn, its bytes appended to a string or written to a file as
// cairo hands them over.
class PDFDocument::Output
{
public:
    // The page is A4 in points, with the sides swapped for landscape; cairo hands the PDF to Write
    // as it produces it.
    Output(std::string* bytes, std::unique_ptr<ReportOutputFile> file, bool landscape, double leftMm, double topMm,
           double rightMm)
        : bytes_(bytes), file_(std::move(file))
    {
        const double widthMm = landscape ? kA4HeightMm : kA4WidthMm;
        const double heightMm = landscape ? kA4WidthMm : kA4HeightMm;
        surface = cairo_pdf_surface_create_for_stream(Write, this, widthMm * kPtPerMm, heightMm * kPtPerMm);
        cr = cairo_create(surface);
        // Pango lays text out at 96 dpi: one layout unit is then one CSS pixel and fonts come
        // out at their point size.
        cairo_scale(cr, 72.0 / 96.0, 72.0 / 96.0);
        dc = std::make_unique<PDFDrawingDC>(
            wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        pages = std::make_unique<PDFPageFlow>(*dc, cr, surface, landscape, leftMm, topMm, rightMm);
    }
    // The page flow and the DC are built on cr and surface, so they are released before them.
    ~Output()
    {
        pages.reset();
        dc.reset();
        if (cr)
            cairo_destroy(cr);
        if (surface)
            cairo_surface_destroy(surface);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Shows what waits, ends the document and tells whether all of it was written; the file,
    // if any, then still needs its Commit.
    bool Finish(const wxString& title, const wxString& author)
    {
        // Held content and waiting drawing must go out before the flow and DC are released;
        // cairo_surface_finish then emits the last bytes through Write, so the file's error state
        // is only checked after it.
        pages->DrawHeld();
        dc->ShowWaiting();
        pages.reset();
        dc.reset();
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.utf8_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, title.utf8_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, author.utf8_str());
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, author.utf8_str());
        cairo_destroy(cr);
        cr = nullptr;
        cairo_surface_finish(surface);
        return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && !(file_ && file_->HasError());
    }
    // With no file (output to bytes) there is nothing to commit.
    bool Commit() { return !file_ || file_->Commit(); }
    bool WriteFailed() const
    {
        return cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || (file_ && file_->HasError());
    }

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::unique_ptr<PDFDrawingDC> dc;
    std::unique_ptr<PDFPageFlow> pages;

private:
    // Bytes go to the string, the file or both; the error status returned on a file error puts the
    // surface into an error state that Finish and WriteFailed read.
    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length)
    {
        auto* self = static_cast<Output*>(closure);
        if (self->bytes_)
            self->bytes_->append(reinterpret_cast<const char*>(data), length);
        if (self->file_)
        {
            self->file_->WriteBytes(reinterpret_cast<const char*>(data), length);
            if (self->file_->HasError())
                return CAIRO_STATUS_WRITE_ERROR; // cairo then stops drawing and writing
        }
        return CAIRO_STATUS_SUCCESS;
    }

    std::string* bytes_;
    std::unique_ptr<ReportOutputFile> file_;
};

// An item's progress weight is 1 plus 2 per row of its blocks: a fragment holding one 10-row table
// counts 21. A streamed fragment, whose blocks are freed, counts 1.
size_t PDFDocument::WorkUnits(const Item& item) const
{
    size_t units = 1;
    if (item.kind == Item::kFragment && blocks_[item.fragment])
        for (const LayoutBlock& block : blocks_[item.fragment]->list)
            units += 2 * block.rows.size(); // measured, then drawn
    return units;
}

// Once stopped_ is set nothing more is drawn. image, when given, is drawn in place of the item's
// copy; the result is false when the page flow reports that it stopped.
bool PDFDocument::Draw(const Item& item, const wxImage* image)
{
    if (stopped_)
        return false;
    PDFPageFlow& pages = *output_->pages;
    if (item.kind == Item::kPage)
    {
        // Held content is drawn onto the current page before the break.
        pages.DrawHeld();
        pages.NewPage(item.landscape);
    }
    else if (item.kind == Item::kFragment)
        pages.Fragment(markup_[item.fragment], blocks_[item.fragment]->list, item.keepWithNext, item.continuesTable);
    else
    {
        // Held content goes out first so that the image is drawn after the flowed content that
        // precedes it; an invalid or empty image draws nothing.
        pages.DrawHeld();
        if (!image)
            image = &item.image;
        if (image->IsOk() && image->GetWidth() > 0 && image->GetHeight() > 0)
        {
            cairo_t* cr = output_->cr;
            output_->dc->ShowWaiting();
            cairo_surface_t* picture = SurfaceFromImage(*image);
            cairo_save(cr);
            // cr works in 96-dpi pixels (see Output), so millimetres become pixels through
            // kPxPerMm, and the scale fits the image's pixels into widthMm by heightMm: 200 px
            // into 50 mm gives 50 * kPxPerMm / 200 per pixel. Nearest filtering keeps the pixels
            // sharp when enlarged.
            cairo_translate(cr, item.x * kPxPerMm, item.y * kPxPerMm);
            cairo_scale(cr, item.w * kPxPerMm / image->GetWidth(), item.h * kPxPerMm / image->GetHeight());
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(picture);
        }
    }
    stopped_ = pages.Stopped();
    return !stopped_;
}

// Draws every kept item onto output and finishes it; total_ is summed from WorkUnits before
// drawing, so progress has a fixed end.
bool PDFDocument::Save(std::unique_ptr<Output> output)
{
    pageCount_ = 0;
    stopped_ = false;
    output_ = std::move(output);
    done_ = 0;
    total_ = 0;
    for (const Item& item : items_)
        total_ += WorkUnits(item);
    size_t end = 0; // of the item being drawn
    // The flow reports units as it measures and draws tables; done_ is capped at end, the running
    // total through the current item, so it never runs ahead of that item. A false answer from
    // progress stops the drawing.
    output_->pages->advance = [this, &end](size_t units) {
        done_ = std::min(end, done_ + units); // a table measured twice counts once
        return !progress || progress(done_, total_);
    };
    for (const Item& item : items_)
    {
        end += WorkUnits(item);
        if (!Draw(item))
            break;
        // An item's units as counted, whatever its tables told on the way.
        if (!output_->pages->advance(end - done_))
            stopped_ = true;
        if (stopped_)
            break;
    }
    return Finish();
}

// pageCount_ is read before the output is freed. Commit is reached only when the surface finished
// without error and nothing stopped the drawing; on any failure pageCount_ returns to 0.
bool PDFDocument::Finish()
{
    if (!output_)
        return false;
    pageCount_ = output_->pages->Pages();
    const bool ok = output_->Finish(title_, author_) && !stopped_ && output_->Commit();
    output_.reset();
    if (!ok)
        pageCount_ = 0;
    return ok;
}

// False when no output is open, that is before StreamTo or after a save.
bool PDFDocument::WriteFailed() const
{
    return output_ && output_->WriteFailed();
}

// Streaming is allowed only on a fresh document: no kept items, no output yet and no layout
// failure. The file is opened first, so a failure leaves the document unchanged; streamPath_ lets
// SaveAsFile check that it finishes the same file.
bool PDFDocument::StreamTo(const wxString& path)
{
    if (output_ || failed_ || !items_.empty())
        return false;
    auto file = std::make_unique<ReportOutputFile>(path);
    if (!file->IsOpen())
        return false;
    output_ = std::make_unique<Output>(nullptr, std::move(file), landscape_, leftMm_, topMm_, rightMm_);
    streamPath_ = path;
    return true;
}

// bytes is cleared at once and again on failure, so it holds either a whole PDF or nothing; a
// streaming document cannot be saved to bytes.
bool PDFDocument::SaveToBytes(std::string& bytes)
{
    bytes.clear();
    pageCount_ = 0;
    if (failed_ || output_)
        return false;
    const bool ok = Save(std::make_unique<Output>(&bytes, nullptr, landscape_, leftMm_, topMm_, rightMm_));
    if (!ok)
        bytes.clear();
    return ok;
}

bool PDFDocument::SaveAsFile(const wxString& path)
{
    if (output_)
    {
        // A streamed document: its pages are drawn and written already.
        if (path != streamPath_ || failed_)
        {
            // A different path or a layout failure abandons the stream: the output is destroyed
            // without Commit.
            output_.reset();
            return false;
        }
        return Finish();
    }
    if (failed_)
        return false;
    // The output first: a document is not laid out for a file that cannot be written.
    auto file = std::make_unique<ReportOutputFile>(path);
    if (!file->IsOpen())
        return false;
    return Save(std::make_unique<Output>(nullptr, std::move(file), landscape_, leftMm_, topMm_, rightMm_));
}

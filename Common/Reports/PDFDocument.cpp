#include "PDFDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <typeinfo>

#include <wx/dcgraph.h>
#include <wx/filesys.h>
#include <wx/graphics.h>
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

wxString EscapeText(const wxString& text)
{
    wxString out = text;
    out.Replace("&", "&amp;");
    out.Replace("<", "&lt;");
    out.Replace(">", "&gt;");
    return out;
}

wxString Attr(const wxXmlNode* node, const wxString& name)
{
    return node->GetAttribute(name, wxString());
}

struct Converter
{
    wxString out;
    wxString error;
    std::vector<double> pendingWidths; // from a colgroup, for the next row's cells
    bool widthsRow = false;
    size_t column = 0;
    int cellDepth = 0;

    void Children(const wxXmlNode* node)
    {
        for (const wxXmlNode* child = node->GetChildren(); child && error.empty(); child = child->GetNext())
            Node(child);
    }

    void Node(const wxXmlNode* node)
    {
        if (node->GetType() == wxXML_TEXT_NODE || node->GetType() == wxXML_CDATA_SECTION_NODE)
        {
            wxString text = EscapeText(node->GetContent());
            // Columns take the width of their longest text, as in the report's own layout: wxHTML
            // would squeeze them and wrap "Longitude :" instead.
            if (cellDepth > 0)
                text.Replace(" ", "&nbsp;");
            out += text;
            return;
        }
        if (node->GetType() != wxXML_ELEMENT_NODE)
            return;
        const wxString name = node->GetName();
        if (name == "p" || name == "div")
        {
            // wxHTML indents a p inside a table cell; a div lays out the same everywhere.
            const wxString align = Attr(node, "align");
            out += align.empty() ? wxString("<div>") : "<div align=\"" + align + "\">";
            Children(node);
            out += "</div>";
        }
        else if (name == "font")
        {
            out += "<font";
            long points = 0;
            if (Attr(node, "size").ToLong(&points))
                out += wxString::Format(" size=\"%i\"", FontLevel(points));
            const wxString colour = Attr(node, "color");
            if (!colour.empty())
                out += " color=\"" + colour + "\"";
            out += ">";
            Children(node);
            out += "</font>";
        }
        else if (name == "b" || name == "sup" || name == "sub")
        {
            out += "<" + name + ">";
            Children(node);
            out += "</" + name + ">";
        }
        else if (name == "br")
            out += "<br>";
        else if (name == "table")
        {
            const wxString border = Attr(node, "border");
            const wxString padding = Attr(node, "cellpadding");
            out += "<table cellspacing=\"0\" border=\"" + (border.empty() ? wxString("0") : border) +
                   "\" cellpadding=\"" + (padding.empty() ? wxString("0") : padding) + "\">";
            const std::vector<double> outerWidths = pendingWidths;
            pendingWidths.clear();
            Children(node);
            pendingWidths = outerWidths;
            out += "</table>";
        }
        else if (name == "colgroup")
        {
            // wxHTML ignores col widths: they go on the first row's cells instead.
            pendingWidths.clear();
            for (const wxXmlNode* col = node->GetChildren(); col; col = col->GetNext())
            {
                double mm = 0;
                if (col->GetType() == wxXML_ELEMENT_NODE && col->GetName() == "col" &&
                    Attr(col, "width").ToCDouble(&mm))
                    pendingWidths.push_back(mm);
            }
        }
        else if (name == "tbody")
            Children(node);
        else if (name == "tr")
        {
            widthsRow = !pendingWidths.empty();
            column = 0;
            out += "<tr>";
            Children(node);
            out += "</tr>";
            if (widthsRow)
                pendingWidths.clear();
            widthsRow = false;
        }
        else if (name == "td")
        {
            out += "<td";
            long span = 1;
            if (Attr(node, "colspan").ToLong(&span) && span > 1)
                out += wxString::Format(" colspan=\"%ld\"", span);
            else
                span = 1;
            long rows = 1;
            if (Attr(node, "rowspan").ToLong(&rows) && rows > 1)
                out += wxString::Format(" rowspan=\"%ld\"", rows);
            if (widthsRow && column < pendingWidths.size())
            {
                double mm = 0;
                for (long i = 0; i < span && column + i < pendingWidths.size(); ++i)
                    mm += pendingWidths[column + i];
                out += wxString::Format(" width=\"%d\"", static_cast<int>(std::lround(mm * kPxPerMm)));
            }
            column += static_cast<size_t>(span);
            out += ">";
            ++cellDepth;
            Children(node);
            --cellDepth;
            out += "</td>";
        }
        else
            error = "unknown element <" + name + ">";
    }
};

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

PDFDocument::PDFDocument(bool landscape) : landscape_(landscape) {}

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
    error.clear();
    const wxString document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>" + fragment + "</root>";
    const wxScopedCharBuffer utf8 = document.utf8_str();
    wxMemoryInputStream input(utf8.data(), utf8.length());
    wxXmlDocument xml;
    {
        wxLogNull quiet;
        if (!xml.Load(input, "UTF-8") || !xml.GetRoot())
        {
            error = "not well-formed";
            return wxString();
        }
    }
    Converter converter;
    converter.Children(xml.GetRoot());
    error = converter.error;
    return error.empty() ? converter.out : wxString();
}

bool PDFDocument::WriteXml(const wxString& fragment)
{
    markup_.push_back(fragment);
    wxString error;
    const wxString html = ConvertFragment(fragment, error);
    if (!error.empty())
    {
        failed_ = true;
        wxLogError("The report cannot be laid out (%s):\n%s", error, fragment.Left(200));
        return false;
    }
    fragments_.push_back(html);
    Item item;
    item.kind = Item::kFragment;
    item.fragment = fragments_.size() - 1;
    items_.push_back(item);
    return true;
}

void PDFDocument::AddPage(bool landscape)
{
    Item item;
    item.kind = Item::kPage;
    item.landscape = landscape;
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

    bool landscape = landscape_;
    auto pageWidthMm = [&] { return landscape ? kA4HeightMm : kA4WidthMm; };
    auto pageHeightMm = [&] { return landscape ? kA4WidthMm : kA4HeightMm; };
    const double ptPerMm = 72.0 / 25.4;

    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, pageWidthMm() * ptPerMm, pageHeightMm() * ptPerMm);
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
        wxGCDC dc(gc);
        pageCount_ = 1;
        const int left = static_cast<int>(std::lround(leftMm_ * kPxPerMm));
        const int top = static_cast<int>(std::lround(topMm_ * kPxPerMm));
        auto contentWidth = [&] {
            return static_cast<int>(std::lround((pageWidthMm() - leftMm_ - rightMm_) * kPxPerMm));
        };
        auto bottom = [&] { return static_cast<int>(std::lround((pageHeightMm() - kBottomMarginMm) * kPxPerMm)); };
        int y = top;
        auto newPage = [&](bool pageLandscape) {
            cairo_show_page(cr);
            landscape = pageLandscape;
            cairo_pdf_surface_set_size(surface, pageWidthMm() * ptPerMm, pageHeightMm() * ptPerMm);
            ++pageCount_;
            y = top;
        };

        for (const Item& item : items_)
        {
            if (item.kind == Item::kPage)
            {
                newPage(item.landscape);
                continue;
            }
            if (item.kind == Item::kImage)
            {
                if (!item.image.IsOk() || item.image.GetWidth() <= 0 || item.image.GetHeight() <= 0)
                    continue;
                cairo_surface_t* picture = SurfaceFromImage(item.image);
                cairo_save(cr);
                cairo_translate(cr, item.x * kPxPerMm, item.y * kPxPerMm);
                cairo_scale(cr, item.w * kPxPerMm / item.image.GetWidth(), item.h * kPxPerMm / item.image.GetHeight());
                cairo_set_source_surface(cr, picture, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
                cairo_paint(cr);
                cairo_restore(cr);
                cairo_surface_destroy(picture);
                continue;
            }
            wxHtmlWinParser parser;
            parser.SetDC(&dc, 1.0, 1.0);
            parser.SetFonts("Helvetica", "Courier", kFontSizes);
            wxFileSystem fs;
            parser.SetFS(&fs);
            std::unique_ptr<wxHtmlContainerCell> cells(
                static_cast<wxHtmlContainerCell*>(parser.Parse(fragments_[item.fragment])));
            if (!cells)
                continue;
            KeepRowsWhole(cells.get());
            wxHtmlDCRenderer renderer;
            renderer.SetDC(&dc, 1.0, 1.0);
            renderer.SetFonts("Helvetica", "Courier", kFontSizes);
            const int fullPage = bottom() - top;
            renderer.SetSize(contentWidth(), std::max(1, bottom() - y));
            renderer.SetHtmlCell(*cells);
            const int total = renderer.GetTotalHeight();
            int pos = 0;
            while (pos < total)
            {
                const int room = bottom() - y;
                renderer.SetSize(contentWidth(), std::max(1, room));
                int next = pos + room >= total ? total : renderer.FindNextPageBreak(pos);
                if (next == wxNOT_FOUND || next > total)
                    next = total;
                if (next <= pos)
                {
                    if (room < fullPage)
                    {
                        newPage(landscape);
                        continue;
                    }
                    next = std::min(total, pos + room); // a row taller than a page is cut
                }
                // A cell is drawn when it touches the clip, so the line that starts exactly at the
                // break would leave its top edge (and its words in the text layer) on this page.
                renderer.Render(left, y, pos, next < total ? next - 1 : next);
                dc.DestroyClippingRegion();
                cairo_reset_clip(cr);
                y += next - pos;
                pos = next;
                if (pos < total)
                    newPage(landscape);
            }
        }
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

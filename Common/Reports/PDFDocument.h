#pragma once
// An A4 PDF document built from markup fragments and pictures, laid out when it is saved:
// wxHTML lays the fragments out and draws them through a cairo PDF surface, so the text is
// real, embedded text (Helvetica is URW Nimbus Sans, same metrics). Fragments flow down the
// page from the top margin; a page ends where the next line or table row no longer fits, and a
// table row is never cut across two pages. A document of many pictures can instead be drawn as
// it comes (StreamTo), so that no more than a page of it is held in memory.
//
// Markup: p (align), div, font (size in points 8..18, color), b, sup, sub, br, table (border,
// cellpadding), colgroup/col (width in mm), tbody, tr, td (colspan, rowspan). Each fragment must
// be well-formed XML; one that is not is refused with a logged error and the document then
// cannot be saved. Building the document needs no display; saving it does (the GTK fonts).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/string.h>

class PDFDocument
{
public:
    explicit PDFDocument(bool landscape);
    ~PDFDocument();
    PDFDocument(const PDFDocument&) = delete;
    PDFDocument& operator=(const PDFDocument&) = delete;

    // Margins in mm; the bottom page-break margin is fixed at 20 mm.
    void SetMargins(double left, double top, double right);
    // Title and subject, author and creator of the document information.
    void SetInformation(const wxString& title, const wxString& author);

    // Adds a fragment at the current position. False (logged at error level) when it is not
    // well-formed; the document is then marked as failed. A fragment kept with the next (a
    // heading) goes to the next page with the first line or table row of what follows it,
    // rather than stay alone at the foot of a page; blank lines under it go along.
    // A fragment that continuesTable starts with a table continuing the table that ended the
    // fragment before: it keeps that table's column widths, and its heading rows are shown only
    // where a page starts.
    bool WriteXml(const wxString& fragment, bool keepWithNext = false, bool continuesTable = false);
    // Starts a new page, in the given orientation.
    void AddPage(bool landscape);
    void AddPage() { AddPage(landscape_); }
    // An RGB picture placed on the current page at x, y (mm from the page's top left corner)
    // with the given size in mm, stored without loss.
    void PlaceImage(const wxImage& image, double xMm, double yMm, double widthMm, double heightMm);

    // From now on each fragment, page and picture is drawn as it comes, and each page written
    // out when the next begins, into a temporary file beside path; SaveAsFile(path) then puts
    // the document under path whole, and a document destroyed unsaved leaves nothing there.
    // Call it before the first fragment or page. False when the file cannot be made.
    bool StreamTo(const wxString& path);

    // Told while the saving lays the document out: how much of how much is done (in the
    // document's own units). False stops the layout: the save then fails and writes nothing.
    // Also told 0 of 1 now and then while a long fragment is handed over, its answer unused.
    std::function<bool(size_t done, size_t total)> progress;
    // The last save was stopped by progress.
    bool Stopped() const { return stopped_; }

    // The fragments as they were handed over; a streamed document keeps none (empty texts).
    const std::vector<wxString>& Markup() const { return markup_; }
    bool Failed() const { return failed_; }
    // Part of a document being streamed could not be written (a full disc): saving it will fail.
    bool WriteFailed() const;
    // Page count of the last layout (SaveToBytes or SaveAsFile).
    int PageCount() const { return pageCount_; }

    // Lays the document out into PDF bytes; false when a fragment was refused or cairo failed.
    // Not for a document being streamed.
    bool SaveToBytes(std::string& bytes);
    // The same, written whole under path (never a partial file); false on any failure. A
    // document being streamed is finished, only under the path it was streamed to.
    bool SaveAsFile(const wxString& path);

    // The fragment in the wxHTML dialect, or an empty text and an error text when the fragment
    // is no well-formed markup. Tables come whole here, with only their fixed column widths; at
    // saving they are laid out page by page.
    static wxString ConvertFragment(const wxString& fragment, wxString& error);

private:
    struct Item
    {
        enum Kind
        {
            kFragment,
            kPage,
            kImage
        } kind = kFragment;
        size_t fragment = 0; // in markup_
        bool keepWithNext = false;
        bool continuesTable = false;
        bool landscape = false;
        wxImage image;
        double x = 0, y = 0, w = 0, h = 0;
    };
    struct Blocks; // a fragment made ready for layout
    class Output;  // the surface being drawn and where its bytes go
    // Draws an item onto output_; false once progress stopped the layout.
    bool Draw(const Item& item, const wxImage* image = nullptr);
    // Lays out the items not yet drawn onto a new output_ and finishes it.
    bool Save(std::unique_ptr<Output> output);
    // Ends output_: true when every byte of the document was written.
    bool Finish();
    size_t WorkUnits(const Item& item) const;
    std::vector<Item> items_;
    std::vector<std::unique_ptr<Blocks>> blocks_; // per fragment of markup_
    std::vector<wxString> markup_;
    bool landscape_;
    bool pageLandscape_; // of the last page added
    bool failed_ = false;
    double leftMm_ = 20, topMm_ = 15, rightMm_ = 20;
    wxString title_, author_;
    int pageCount_ = 0;
    std::unique_ptr<Output> output_; // while drawing
    wxString streamPath_;            // where a streamed document goes
    bool stopped_ = false;
    size_t done_ = 0, total_ = 0; // work units of the layout
};

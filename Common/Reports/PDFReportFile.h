#pragma once
// One report as a PDF document, with the operations of HTMLReportFile under the same names and
// in the same order. Each operation becomes a fragment of a small XHTML-like markup (p, font,
// b, br, table, tr, td); a paragraph or table is kept in `markup` until it is complete and then
// handed to the document whole, which lays it out when the file is saved (PDFDocument).
// Text must be escaped for XML by the caller (HTMLEscape) and use no HTML-only entity.

#include <memory>
#include <vector>

#include <wx/string.h>

#include "PDFDocument.h"

class PDFReportFile
{
public:
    // orientation: 1 portrait, 2 landscape (wxPORTRAIT, wxLANDSCAPE). streamed: the document is
    // drawn and written as it comes (PDFDocument::StreamTo), for documents of many pictures;
    // IsOpen then also tells whether the file could be made.
    PDFReportFile(const wxString& path, int orientation, bool streamed = false);
    ~PDFReportFile();
    PDFReportFile(const PDFReportFile&) = delete;
    PDFReportFile& operator=(const PDFReportFile&) = delete;

    bool IsOpen() const;
    void WriteTitle();
    void Write(const wxString& text);
    void LineBreak(int n);
    void StartParagraph(const wxString& cls);
    void WriteText(const wxString& text, bool bold);
    void EndParagraph();
    // widthsMm: column widths in millimetres, or null for automatic widths.
    void StartTable(const wxString& cls, const std::vector<double>* widthsMm = nullptr);
    void EndTable(bool lineBreak = true);
    void CloseTables();
    // For a long table: EndTableHead after its heading rows; ContinueTable then hands the rows
    // written so far to the document as a table of their own and goes on in a new one with the
    // same heading, which the document shows only where a page starts. A table of any length is
    // then laid out (and, streamed, drawn and let go) a block of rows at a time.
    void EndTableHead();
    void ContinueTable();
    // Drops the document unsaved: nothing is written under its name.
    void Discard();
    void StartRow(const wxString& cls);
    void EndRow();
    void StartCell(int colspan, int rowspan, const wxString& cls);
    void Cell(const wxString& text, bool bold, const wxString& cls, int colspan, int rowspan);
    void TabbedRow(const wxString& text, bool bold, const wxString& cls, bool newRow);
    // A paragraph in bold, kept on the page of what follows it.
    void Heading(const wxString& text, int level);
    // Saves the document; false when it could not be laid out or written whole. A second call
    // returns false.
    bool Close();

    int TableDepth() const { return tableDepth_; }

    wxString title{"REPORT TITLE"}; // escaped by the caller
    wxString subtitle;              // escaped by the caller
    std::unique_ptr<PDFDocument> doc;
    wxString markup;

private:
    wxString fileName_;
    bool paragraphOpen_ = false;
    int rowDepth_ = 0;
    int cellDepth_ = 0;
    int tableDepth_ = 0;
    bool fontOpen_ = false;
    bool boldOpen_ = false;
    bool heading_ = false; // the fragment being ended is a heading, kept with what follows it
    size_t tableStart_ = 0;  // where the outer table's markup starts
    wxString tableHead_;     // the outer table's start and heading rows, for ContinueTable
    bool continuesTable_ = false; // the outer table continues the fragment handed over before
};

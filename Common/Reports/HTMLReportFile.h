#pragma once
// One report as an HTML 4.01 Transitional file with a built-in style sheet. Report code calls
// the operations (title block, headings, paragraphs with a style class, tables, rows, cells,
// tab-separated rows) in the same order as on PDFReportFile, so a report in both formats is two
// near-identical functions. Cell and paragraph end tags are left out, as HTML 4.01 allows.
// Text arguments are written as given: callers escape text that comes from users or files.

#include <memory>

#include <wx/string.h>

class ReportOutputFile;

class HTMLReportFile
{
public:
    explicit HTMLReportFile(const wxString& path);
    ~HTMLReportFile(); // drops the output unless Close put it under its name
    HTMLReportFile(const HTMLReportFile&) = delete;
    HTMLReportFile& operator=(const HTMLReportFile&) = delete;

    bool IsOpen() const;
    bool HasError() const;
    // The written document under its name; false when any write failed.
    bool Close();

    void SetTitle(const wxString& text);     // escaped here
    void SetGenerator(const wxString& text); // escaped here
    void WriteHead(const wxString& background);
    void LineBreak(int n);
    void StartParagraph(const wxString& cls);
    void WriteText(const wxString& text, bool bold);
    void EndParagraph();
    void StartTable(const wxString& cls);
    void EndTable();
    void StartRow(const wxString& cls);
    void EndRow();
    void StartCell(int colspan, int rowspan, const wxString& cls);
    void Cell(const wxString& text, bool bold, const wxString& cls, int colspan, int rowspan);
    void TabbedRow(const wxString& text, bool bold, const wxString& cls, bool newRow);
    void Heading(const wxString& text, int level);
    void EndDocument();

    int TableDepth() const { return tableDepth_; }
    int RowDepth() const { return rowDepth_; }
    int CellDepth() const { return cellDepth_; }

private:
    void Write(const wxString& text);

    std::unique_ptr<ReportOutputFile> file_;
    bool paragraphOpen_ = false;
    int rowDepth_ = 0;
    int cellDepth_ = 0;
    int tableDepth_ = 0;
    wxString title_{"HTML REPORT FORMAT"};
    wxString generator_;
    wxString fileLabel_;
};

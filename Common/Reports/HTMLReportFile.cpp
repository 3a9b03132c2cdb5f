/*
 * Writes one HTML report through a ReportOutputFile that only Close commits, tracking open tables,
 * rows and cells as depth counters so that unbalanced calls neither drive a count below zero nor
 * emit a stray end tag. Cells and paragraphs are closed implicitly by the next start tag, while
 * rows and tables get explicit end tags. The title and generator are escaped once when set and
 * reused in the head; every other text goes out unchanged. The document is well formed only when
 * WriteHead precedes all content and EndDocument follows it, before Close.
 */
#include "HTMLReportFile.h"

#include "FileCommon.h"
#include "ReportOutputFile.h"

// fileLabel_ is the file's full name as GetFileFullName gives it; it leads the window title that
// WriteHead writes.
HTMLReportFile::HTMLReportFile(const wxString& path)
    : file_(std::make_unique<ReportOutputFile>(path)), fileLabel_(GetFileFullName(path))
{
}

HTMLReportFile::~HTMLReportFile() = default;

bool HTMLReportFile::IsOpen() const
{
    return file_->IsOpen();
}

bool HTMLReportFile::HasError() const
{
    return file_->HasError();
}

// Commit is what puts the output under its path; its result is the report's success.
bool HTMLReportFile::Close()
{
    return file_->Commit();
}

void HTMLReportFile::Write(const wxString& text)
{
    file_->Write(text);
}

void HTMLReportFile::SetTitle(const wxString& text)
{
    title_ = HTMLEscape(text);
}

void HTMLReportFile::SetGenerator(const wxString& text)
{
    generator_ = HTMLEscape(text);
}

// background goes into the body rule as given, for example "white" or "#ffffe0". The table rule
// floats every table left, which is why EndTable writes a clearing break.
void HTMLReportFile::WriteHead(const wxString& background)
{
    Write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
          "\"http://www.w3.org/TR/html4/loose.dtd\">\n");
    Write("<html>\n");
    Write("\t<head>\n");
    Write("\t\t<meta http-equiv=\"CONTENT-TYPE\" content=\"text/html; charset=UTF-8\">\n");
    Write("\t\t<title>" + fileLabel_ + " - " + title_ + " - " + generator_ + "</title>\n");
    Write("\t\t<meta name=\"GENERATOR\" content=\"" + generator_ + "\">\n");
    Write("\t\t<meta name=\"ROBOTS\" content=\"NOINDEX,NOFOLLOW\">\n");
    Write("\t\t<style type=\"text/css\">\n");
    Write("\t\t<!--\n");
    Write("\t\t\tbody { background:" + background + "; color:black; margin-left:80px;}\n");
    Write("\t\t\ttable { border: solid blue; border-width:1px; padding:0; border-spacing:0; margin-left:auto; "
          "margin-right:auto; text-align:center; float:left;}\n");
    Write("\t\t\ttable.nofrill { border: none;}\n");
    Write("\t\t\tTP,TD { border: solid black; border-width:1px; padding:2px;}\n");
    Write("\t\t\tTP.nofrill,TD.nofrill { border: none;}\n");
    Write("\t\t\tH1 { color: black; background: none; font-weight: bold; font-family: \"Arial\", sans-serif; "
          "font-size: 18pt; text-align:left; margin-top:0px; margin-bottom:6pt;}\n");
    Write("\t\t\tH2 { color: black; background: none; font-weight: bold; font-family: \"Arial\", sans-serif; "
          "font-size: 16pt; text-align:left; margin-top:6pt; margin-bottom:6pt; }\n");
    Write("\t\t\tH3 { color: black; background: none; font-weight: bold; font-family: \"Arial\", sans-serif; "
          "font-size: 10pt; text-align:left; margin-top:10pt; margin-bottom:1pt;}\n");
    Write("\t\t\tP { margin-top:2pt; margin-bottom:2pt; margin-left:6pt; margin-right:6pt; font-family: "
          "\"Arial\", sans-serif; font-size: 10pt; text-align:left; }\n");
    Write("\t\t\tTD P {text-align:left; }\n");
    Write("\t\t\tTD P.red {text-align:center; background-color:#e00000;}\n");
    Write("\t\t\tP.mid,TD P.mid {text-align:center; }\n");
    Write("\t\t\tP.top,TD P.top {text-align:center; font-size: 12pt; font-weight:bold;}\n");
    Write("\t\t\tP.ver {font-size: 8pt;}\n");
    Write("\t\t\tP.note {font-size: 8pt; width:700px; text-align:justify; }\n");
    Write("\t\t\tP.nomarg {margin-left:0px;}\n");
    Write("\t\t-->\n");
    Write("\t\t</style>\n");
    Write("\t</head>\n");
    Write("<body>\n\n");
    Write("<h1>" + title_ + "</h1>\n");
    Write("<p class=\"ver\">" + generator_ + "<br></p>\n\n");
}

void HTMLReportFile::LineBreak(int n)
{
    for (int i = 0; i < n; ++i)
        Write("<br>\n");
}

// Opening a paragraph closes any open one first, so consecutive calls never nest paragraphs.
void HTMLReportFile::StartParagraph(const wxString& cls)
{
    if (paragraphOpen_)
        EndParagraph();
    if (cls.empty())
        Write("<p>");
    else
        Write("<p class=\"" + cls + "\">");
    paragraphOpen_ = true;
}

void HTMLReportFile::WriteText(const wxString& text, bool bold)
{
    if (bold)
        Write("<b>");
    Write(text);
    if (bold)
        Write("</b>");
}

// The end tag is written only while a paragraph is open, so a repeated call writes nothing.
void HTMLReportFile::EndParagraph()
{
    if (paragraphOpen_)
        Write("</p>\n");
    paragraphOpen_ = false;
}

// The class goes into the attribute unchanged; tableDepth_ counts nested tables, and rows and
// cells are bounded by it.
void HTMLReportFile::StartTable(const wxString& cls)
{
    if (paragraphOpen_)
        EndParagraph();
    Write("\n<table ");
    if (!cls.empty())
        Write(wxString::Format("class=\"%s\" ", cls));
    Write(">\n");
    ++tableDepth_;
    paragraphOpen_ = false;
}

// The clearing break is written even with no table open, so whatever follows starts below the
// floated table. Each counter drops by at most one: after StartTable, StartRow and StartCell all
// three are 1, and one EndTable brings all three to 0.
void HTMLReportFile::EndTable()
{
    if (tableDepth_ > 0)
        Write("\n</table>&nbsp;\n");
    Write("<br style=\"clear:left\">\n");
    if (tableDepth_ > 0)
        --tableDepth_;
    if (cellDepth_ > 0)
        --cellDepth_;
    if (rowDepth_ > 0)
        --rowDepth_;
    paragraphOpen_ = false;
}

// No end tag is written for the previous cell: the new row closes it, so cellDepth_ falls back.
// rowDepth_ never exceeds tableDepth_; with table, row and cell at 1, a second StartRow keeps
// rowDepth_ at 1 and drops cellDepth_ to 0.
void HTMLReportFile::StartRow(const wxString& cls)
{
    Write("\n<tr");
    if (!cls.empty())
        Write(" class=\"" + cls + "\" ");
    Write(">\n");
    if (rowDepth_ < tableDepth_)
        ++rowDepth_;
    if (cellDepth_ >= rowDepth_ && cellDepth_ > 0)
        --cellDepth_;
    paragraphOpen_ = false;
}

// With no open row nothing is written; cellDepth_ is then clamped so it never exceeds rowDepth_.
void HTMLReportFile::EndRow()
{
    if (rowDepth_ > 0)
    {
        Write("\n</tr>\n");
        --rowDepth_;
    }
    if (cellDepth_ > rowDepth_)
        cellDepth_ = rowDepth_;
    paragraphOpen_ = false;
}

// A span of zero or less writes no cell and leaves the depths unchanged; a span of 1 is left out
// of the tag.
void HTMLReportFile::StartCell(int colspan, int rowspan, const wxString& cls)
{
    if (colspan <= 0 || rowspan <= 0)
        return;
    Write("\n\t<td");
    if (!cls.empty())
        Write(wxString::Format(" class=\"%s\"", cls));
    if (colspan > 1)
        Write(wxString::Format(" colspan=\"%i\"", colspan));
    if (rowspan > 1)
        Write(wxString::Format(" rowspan=\"%i\"", rowspan));
    Write(">");
    if (cellDepth_ < rowDepth_)
        ++cellDepth_;
    paragraphOpen_ = false;
}

// The class goes on the inner paragraph rather than the td, so the paragraph classes of the style
// sheet (mid, top, red) apply; cell and paragraph stay open for the next call.
void HTMLReportFile::Cell(const wxString& text, bool bold, const wxString& cls, int colspan, int rowspan)
{
    StartCell(colspan, rowspan, wxString());
    StartParagraph(cls);
    WriteText(text, bold);
}

// Each tab-separated part, as SplitTabbedCells splits it, becomes a one-by-one cell; with newRow
// false the cells extend the current row. The row stays open for EndRow or the next StartRow.
void HTMLReportFile::TabbedRow(const wxString& text, bool bold, const wxString& cls, bool newRow)
{
    if (newRow)
        StartRow(wxString());
    for (const wxString& cell : SplitTabbedCells(text))
        Cell(cell, bold, cls, 1, 1);
}

// level goes into the tag unchecked and text is not escaped; the paragraph is marked closed
// without an end tag, since a heading ends an open paragraph in HTML.
void HTMLReportFile::Heading(const wxString& text, int level)
{
    Write(wxString::Format("<h%i>", level) + text + wxString::Format("</h%i>\n", level));
    paragraphOpen_ = false;
}

// Every table still open is closed one EndTable at a time, then the row and cell counters are
// reset, so all three depth accessors read zero afterwards.
void HTMLReportFile::EndDocument()
{
    while (tableDepth_ > 0)
        EndTable();
    Write("\n</body>\n</html>\n");
    rowDepth_ = 0;
    cellDepth_ = 0;
    paragraphOpen_ = false;
}

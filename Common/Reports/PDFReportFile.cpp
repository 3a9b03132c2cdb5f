/*
 * Builds a report as markup fragments and hands each complete one to a PDFDocument. Write appends
 * to `markup` and passes it on only when no paragraph is open and no table is being written. The
 * flags paragraphOpen_, fontOpen_ and boldOpen_ record which tags EndParagraph must close, and the
 * counters tableDepth_, rowDepth_ and cellDepth_ record which table, row and cell tags are still
 * open. Close finishes whatever is pending and saves; the document is laid out from the fragments
 * handed over.
 */
#include "PDFReportFile.h"

#include <wx/log.h>

#include "FileCommon.h"

PDFReportFile::PDFReportFile(const wxString& path, int orientation, bool streamed)
    : doc(std::make_unique<PDFDocument>(orientation == 2)), fileName_(path)
{
    doc->SetMargins(20, 15, 20);
    // When streaming cannot start, clearing the name makes IsOpen false and Close return false.
    if (streamed && !path.empty() && !doc->StreamTo(path))
        fileName_.clear();
}

PDFReportFile::~PDFReportFile()
{
    Close();
}

bool PDFReportFile::IsOpen() const
{
    // False after Close, after Discard, or after a failed StreamTo.
    return !fileName_.empty() && doc;
}

void PDFReportFile::WriteTitle()
{
    doc->SetInformation(title, subtitle);
    if (paragraphOpen_)
        EndParagraph();
    // The flags are set before writing so that Write keeps the title buffered, and EndParagraph
    // closes the b, font and p tags as one fragment.
    paragraphOpen_ = fontOpen_ = boldOpen_ = true;
    Write("<p align=\"left\"><font size=\"18\"><b>");
    Write(title);
    EndParagraph();
    StartParagraph("ver");
    Write(subtitle);
    Write("<br />");
    EndParagraph();
}

void PDFReportFile::Write(const wxString& text)
{
    markup += text;
    // Markup is held while a paragraph is open or tableDepth_ is positive, so a table goes to the
    // document whole. continuesTable_ is reset on every flush, even when the markup is empty.
    if (!paragraphOpen_ && tableDepth_ <= 0)
    {
        if (!markup.empty())
        {
            wxLogDebug("\n=====================================\n");
            wxLogDebug("%s", markup);
            doc->WriteXml(markup, heading_, continuesTable_);
        }
        continuesTable_ = false;
        markup.clear();
    }
}

void PDFReportFile::LineBreak(int n)
{
    for (int i = 0; i < n; ++i)
        Write("<br />");
}

void PDFReportFile::StartParagraph(const wxString& cls)
{
    if (paragraphOpen_)
        EndParagraph();
    paragraphOpen_ = true;
    if (cls == "red")
    {
        Write("<p><font color=\"red\">");
        fontOpen_ = true;
    }
    else if (cls == "mid")
        Write("<p align=\"center\">");
    else if (cls == "midred")
    {
        Write("<p align=\"center\"><font color=\"red\">");
        fontOpen_ = true;
    }
    else if (cls == "top")
    {
        Write("<p align=\"center\"><font size=\"12\"><b>");
        fontOpen_ = boldOpen_ = true;
    }
    else if (cls == "ver")
    {
        Write("<p><font size=\"8\">");
        fontOpen_ = true;
    }
    else if (cls == "note")
    {
        Write("<p align=\"justify\"><font size=\"8\">");
        fontOpen_ = true;
    }
    else
        Write("<p>");
}

void PDFReportFile::WriteText(const wxString& text, bool bold)
{
    if (bold)
        Write("<b>");
    Write(text);
    if (bold)
        Write("</b>");
}

void PDFReportFile::EndParagraph()
{
    // Tags close in the reverse order they were opened (b inside font inside p).
    wxString end;
    if (boldOpen_)
        end += "</b>";
    if (fontOpen_)
        end += "</font>";
    if (paragraphOpen_)
        end += "</p>";
    // Appended directly, so nothing is flushed before the flags are cleared; the empty Write then
    // flushes the paragraph when it is outside any table.
    markup += end;
    paragraphOpen_ = fontOpen_ = boldOpen_ = false;
    Write(wxString());
}

void PDFReportFile::StartTable(const wxString& cls, const std::vector<double>* widthsMm)
{
    if (paragraphOpen_)
        EndParagraph();
    // Raising the depth before the first Write keeps the table's markup held until EndTable brings
    // the depth back to zero.
    ++tableDepth_;
    paragraphOpen_ = false;
    if (tableDepth_ == 1)
    {
        // Recorded only for the outermost table, where EndTableHead copies from.
        tableStart_ = markup.length();
        tableHead_.clear();
    }
    Write("<table");
    Write(cls == "nofrill" ? " border=\"0\"" : " border=\"1\"");
    Write(" cellpadding=\"2\"");
    Write(">");
    if (widthsMm && !widthsMm->empty())
    {
        Write("<colgroup>");
        for (double w : *widthsMm)
            Write(wxString::Format("<col width=\"%3.1f\" /> ", w));
        Write("</colgroup>");
    }
    Write("<tbody>");
}

void PDFReportFile::EndTable(bool lineBreak)
{
    EndParagraph();
    if (rowDepth_ >= tableDepth_)
        EndRow();
    if (tableDepth_ > 0)
        Write("</tbody></table>");
    // Written while tableDepth_ is still positive, so the break goes to the document with the
    // table's fragment.
    if (lineBreak)
        Write("<br />");
    if (tableDepth_ > 0)
        --tableDepth_;
    paragraphOpen_ = false;
    Write(wxString());
}

void PDFReportFile::CloseTables()
{
    EndParagraph();
    while (tableDepth_ > 0)
        EndTable(true);
    rowDepth_ = cellDepth_ = 0;
    paragraphOpen_ = false;
    Write(wxString());
}

void PDFReportFile::EndTableHead()
{
    if (tableDepth_ != 1)
        return;
    EndRow();
    // Copies the table tag, colgroup, tbody and heading rows written since StartTable, so
    // ContinueTable can open each new piece with them.
    tableHead_ = markup.Mid(tableStart_);
}

void PDFReportFile::ContinueTable()
{
    if (tableDepth_ != 1 || tableHead_.empty() || !doc)
        return;
    EndRow();
    markup += "</tbody></table>";
    // The first piece goes with continuesTable_ false; each later piece goes with it true, so the
    // document reuses the column widths.
    doc->WriteXml(markup, false, continuesTable_);
    continuesTable_ = true;
    markup = tableHead_;
    // The heading copy now starts the buffer, so a later EndTableHead copies from its start.
    tableStart_ = 0;
}

void PDFReportFile::Discard()
{
    doc.reset();
    fileName_.clear();
}

void PDFReportFile::StartRow(const wxString&)
{
    EndParagraph();
    if (rowDepth_ >= tableDepth_)
        EndRow();
    Write("<tr");
    Write(">");
    if (rowDepth_ < tableDepth_)
        ++rowDepth_;
    // Each counter is kept to at most the one above it (cells ≤ rows ≤ tables), so the close
    // checks compare nesting levels.
    if (cellDepth_ >= rowDepth_ && cellDepth_ > 0)
        --cellDepth_;
    paragraphOpen_ = false;
}

void PDFReportFile::EndRow()
{
    EndParagraph();
    if (rowDepth_ > 0)
    {
        if (cellDepth_ >= rowDepth_)
        {
            EndParagraph();
            if (cellDepth_ > 0)
            {
                Write("</td>");
                --cellDepth_;
            }
        }
        Write("</tr>");
        --rowDepth_;
    }
    // After a row closes, no cell can be counted deeper than the rows.
    if (cellDepth_ > rowDepth_)
        cellDepth_ = rowDepth_;
    paragraphOpen_ = false;
}

void PDFReportFile::StartCell(int colspan, int rowspan, const wxString&)
{
    // A zero or negative span writes nothing at all.
    if (colspan <= 0 || rowspan <= 0)
        return;
    EndParagraph();
    if (cellDepth_ >= rowDepth_)
    {
        EndParagraph();
        if (cellDepth_ > 0)
        {
            Write("</td>");
            --cellDepth_;
        }
        paragraphOpen_ = false;
    }
    Write("<td");
    if (colspan > 1)
        Write(wxString::Format(" colspan=\"%i\"", colspan));
    if (rowspan > 1)
        Write(wxString::Format(" rowspan=\"%i\"", rowspan));
    Write(">");
    if (cellDepth_ < rowDepth_)
        ++cellDepth_;
    paragraphOpen_ = false;
}

void PDFReportFile::Cell(const wxString& text, bool bold, const wxString& cls, int colspan, int rowspan)
{
    StartCell(colspan, rowspan, wxString());
    // The cell's paragraph stays open; the next StartCell, EndRow or EndParagraph closes it. Bold
    // is written as explicit tags, so boldOpen_ is not set.
    StartParagraph(cls);
    if (bold)
        Write("<b>");
    Write(text);
    if (bold)
        Write("</b>");
}

void PDFReportFile::TabbedRow(const wxString& text, bool bold, const wxString& cls, bool newRow)
{
    if (newRow)
        StartRow(wxString());
    for (const wxString& cell : SplitTabbedCells(text))
        Cell(cell, bold, cls, 1, 1);
}

void PDFReportFile::Heading(const wxString& text, int level)
{
    if (paragraphOpen_)
        EndParagraph();
    paragraphOpen_ = fontOpen_ = boldOpen_ = true;
    // Level 1 gives 18, level 2 gives 16, any other level 10.
    const int size = level == 1 ? 18 : level == 2 ? 16 : 10;
    Write(wxString::Format("<p align=\"left\"><font size=\"%i\"><b>", size));
    Write(text);
    // Set only for the flush inside EndParagraph, so just this fragment is marked as a heading;
    // inside a table no flush happens and the mark is lost.
    heading_ = true;
    EndParagraph();
    heading_ = false;
}

bool PDFReportFile::Close()
{
    if (fileName_.empty() || !doc)
        return false;
    if (!markup.empty() || tableDepth_ > 0 || paragraphOpen_)
        CloseTables();
    const bool saved = doc->SaveAsFile(fileName_);
    // Clearing the name makes a second Close, or IsOpen, return false.
    fileName_.clear();
    return saved;
}

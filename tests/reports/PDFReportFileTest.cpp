// The PDF writer's markup fragments and when they are handed to the document; the document's
// refusal of a fragment it cannot lay out. No display needed: nothing is saved here.
#include <functional>

#include <gtest/gtest.h>

#include "PDFReportFile.h"
#include "TestSupport.h"

namespace
{
// Returns the fragments handed to the document; nothing is saved, so the missing folder in the
// path never matters.
std::vector<wxString> Fragments(const std::function<void(PDFReportFile&)>& body)
{
    PDFReportFile pdf("/nonexistent-folder/unused.pdf", 1); // never laid out
    body(pdf);
    return pdf.doc->Markup();
}
} // namespace

TEST(PDFReportFile, FragmentsOfEachOperation)
{
    using V = std::vector<wxString>;
    struct Case
    {
        const char* what;
        std::function<void(PDFReportFile&)> body;
        V expected;
    };
    // Each case pairs one call sequence with the fragments the document must receive, in order.
    const Case cases[] = {
        {"a line break with nothing open goes at once", [](PDFReportFile& p) { p.LineBreak(1); }, V{"<br />"}},
        {"inside a paragraph it waits for the paragraph",
         [](PDFReportFile& p) {
             p.StartParagraph("");
             // Inside an open paragraph, Write only adds to the paragraph's buffer; the document
             // gets nothing until EndParagraph wraps it in a p element.
             p.Write("<br />");
             EXPECT_EQ(p.doc->Markup().size(), 0u);
             p.EndParagraph();
         },
         V{"<p><br /></p>"}},
        {"a table of two rows is one fragment",
         [](PDFReportFile& p) {
             p.StartTable("");
             for (int r = 0; r < 2; ++r)
             {
                 p.StartRow("");
                 p.Cell("a", false, "", 1, 1);
                 p.Cell("b", true, "mid", 1, 1);
             }
             // Passing true adds a <br /> after the table. The mid class becomes centre alignment,
             // and bold goes inside the paragraph.
             p.EndTable(true);
         },
         V{"<table border=\"1\" cellpadding=\"2\"><tbody><tr><td><p>a</p></td><td><p align=\"center\"><b>b</b></p>"
           "</td></tr><tr><td><p>a</p></td><td><p align=\"center\"><b>b</b></p></td></tr></tbody></table><br />"}},
        {"nofrill table and column widths",
         [](PDFReportFile& p) {
             // The nofrill class gives border 0. The second table's widths become col elements
             // printed to one decimal, so 75 becomes 75.0.
             p.StartTable("nofrill");
             p.EndTable(false);
             const std::vector<double> widths{75, 40};
             p.StartTable("", &widths);
             p.EndTable(false);
         },
         V{"<table border=\"0\" cellpadding=\"2\"><tbody></tbody></table>",
           "<table border=\"1\" cellpadding=\"2\"><colgroup><col width=\"75.0\" /> <col width=\"40.0\" /> "
           "</colgroup><tbody></tbody></table>"}},
        {"a nested table stays buffered until the outer one ends",
         [](PDFReportFile& p) {
             p.StartTable("nofrill");
             p.StartRow("");
             p.StartCell(1, 1, "");
             p.StartTable("");
             p.EndTable(false);
             // Only the outermost end hands the table over, with the inner table inside its cell.
             EXPECT_EQ(p.doc->Markup().size(), 0u);
             p.EndTable(true);
         },
         V{"<table border=\"0\" cellpadding=\"2\"><tbody><tr><td><table border=\"1\" cellpadding=\"2\"><tbody>"
           "</tbody></table></td></tr></tbody></table><br />"}},
        {"style classes close in order",
         [](PDFReportFile& p) {
             // top is centred, size 12 and bold; red and midred use a red font, and midred is also
             // centred; ver is size 8; note is justified at size 8; nomarg has no attributes.
             // Closing tags mirror the opening ones.
             for (const char* cls : {"top", "red", "midred", "ver", "note", "nomarg"})
             {
                 p.StartParagraph(cls);
                 p.EndParagraph();
             }
         },
         V{"<p align=\"center\"><font size=\"12\"><b></b></font></p>", "<p><font color=\"red\"></font></p>",
           "<p align=\"center\"><font color=\"red\"></font></p>", "<p><font size=\"8\"></font></p>",
           "<p align=\"justify\"><font size=\"8\"></font></p>", "<p></p>"}},
        {"heading sizes by level",
         [](PDFReportFile& p) {
             // Level 1 maps to 18 and level 2 to 16; any other level, 0 and 4 included, falls back
             // to 10.
             for (int level : {1, 2, 3, 0, 4})
                 p.Heading("H", level);
         },
         V{"<p align=\"left\"><font size=\"18\"><b>H</b></font></p>",
           "<p align=\"left\"><font size=\"16\"><b>H</b></font></p>",
           "<p align=\"left\"><font size=\"10\"><b>H</b></font></p>",
           "<p align=\"left\"><font size=\"10\"><b>H</b></font></p>",
           "<p align=\"left\"><font size=\"10\"><b>H</b></font></p>"}},
        {"a table end with no table open; the next table is still whole",
         [](PDFReportFile& p) {
             // A stray end leaves the depth at 0, so the next StartTable is outermost again and
             // its table is handed over whole.
             p.EndTable(false);
             EXPECT_EQ(p.TableDepth(), 0);
             p.StartTable("");
             // Inside a table, the tabbed text splits into "a", an empty piece and "b", with
             // nothing after the trailing tab.
             p.TabbedRow("a\t\tb\t", false, "", true);
             p.EndTable(false);
         },
         V{"<table border=\"1\" cellpadding=\"2\"><tbody><tr><td><p>a</p></td><td><p></p></td><td><p>b</p></td>"
           "</tr></tbody></table>"}},
        {"spans",
         [](PDFReportFile& p) {
             p.StartTable("");
             p.StartRow("");
             p.Cell("x", false, "", 3, 2);
             // A span of 0 opens no cell, so "y" joins the cell that "x" opened as a second
             // paragraph.
             p.Cell("y", false, "", 0, 1);
             p.EndTable(false);
         },
         V{"<table border=\"1\" cellpadding=\"2\"><tbody><tr><td colspan=\"3\" rowspan=\"2\"><p>x</p><p>y</p></td>"
           "</tr></tbody></table>"}},
        {"a long table continued: the rows so far as a table, the next rows under the same heading",
         [](PDFReportFile& p) {
             p.StartTable("");
             p.StartRow("");
             p.Cell("h", true, "", 1, 1);
             // Rows before EndTableHead form the head. ContinueTable hands the table so far over
             // as one fragment and opens another that repeats the head rows.
             p.EndTableHead();
             p.StartRow("");
             p.Cell("a", false, "", 1, 1);
             p.ContinueTable();
             p.StartRow("");
             p.Cell("b", false, "", 1, 1);
             p.EndTable(false);
         },
         V{"<table border=\"1\" cellpadding=\"2\"><tbody><tr><td><p><b>h</b></p></td></tr><tr><td><p>a</p></td>"
           "</tr></tbody></table>",
           "<table border=\"1\" cellpadding=\"2\"><tbody><tr><td><p><b>h</b></p></td></tr><tr><td><p>b</p></td>"
           "</tr></tbody></table>"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fragments(c.body), c.expected) << c.what;
}

TEST(PDFReportFile, CloseEndsOpenTablesAndSavesOnce)
{
    TempFolder folder;
    // The writer counts as open although its folder doesn't exist, because nothing is written
    // before the save at Close.
    PDFReportFile pdf(folder.Path() + "/missing/r.pdf", 1);
    ASSERT_TRUE(pdf.IsOpen());
    pdf.StartTable("");
    pdf.StartRow("");
    pdf.Cell("a", false, "", 1, 1);
    LogCapture log;
    // Nothing needs laying out to find that the folder is missing: the save fails quietly.
    EXPECT_FALSE(pdf.Close());
    // Close ended the open table as an end with a trailing <br /> would, before it tried to save.
    EXPECT_EQ(pdf.doc->Markup().back(),
              "<table border=\"1\" cellpadding=\"2\"><tbody><tr><td><p>a</p></td></tr></tbody></table><br />");
    // A second Close still returns false.
    EXPECT_FALSE(pdf.Close());
    // An empty path leaves the writer unopened.
    EXPECT_FALSE(PDFReportFile("", 1).IsOpen());
}

TEST(PDFDocument, FragmentThatCannotBeLaidOutIsAnErrorAndFailsTheSave)
{
    // An entity the document doesn't accept, a misnested tag, a bare < and an unknown element must
    // each be refused.
    for (const char* bad : {"<p>a &nbsp; b</p>", "<p><b>a</p>", "<p>x < y</p>", "<blink>x</blink>"})
    {
        LogCapture log;
        PDFDocument doc(false);
        EXPECT_FALSE(doc.WriteXml(bad)) << bad;
        // Each refusal logs exactly one error and sticks: the document is marked failed, and
        // SaveToBytes gives no bytes.
        EXPECT_EQ(log.ErrorCount(), 1u) << bad;
        EXPECT_TRUE(doc.Failed());
        std::string bytes;
        EXPECT_FALSE(doc.SaveToBytes(bytes));
    }
}

TEST(PDFDocument, MarkupTurnsIntoTheLayoutDialect)
{
    // ConvertFragment reports problems through this string. In the first case 18 pt maps to wxHTML
    // size 6 and the entities stay escaped.
    wxString error;
    // Points to wxHTML's size steps, column widths (mm) onto the first single-column cell of each
    // column (px; wxHTML gives a spanning cell's width to its first column alone), cell
    // paragraphs as divisions, escaped text kept escaped.
    EXPECT_EQ(PDFDocument::ConvertFragment("<p align=\"left\"><font size=\"18\"><b>A &amp; &lt;B&gt;</b></font></p>",
                                           error),
              "<div align=\"left\"><font size=\"6\"><b>A &amp; &lt;B&gt;</b></font></div>");
    // Millimetres become pixels at 96 per inch, so 25.4 mm is 96 px and 50.8 mm is 192. Column 1's
    // width lands on "a" and column 2's on "d", not on "b", because "b" spans two columns. The
    // tbody is dropped and cellspacing 0 is added.
    EXPECT_EQ(PDFDocument::ConvertFragment("<table border=\"1\" cellpadding=\"2\"><colgroup><col width=\"25.4\" /> "
                                           "<col width=\"50.8\" /> </colgroup><tbody><tr><td><p>a</p></td><td "
                                           "colspan=\"2\"><p>b</p></td></tr><tr><td>c</td><td>d</td></tr></tbody>"
                                           "</table>",
                                           error),
              "<table cellspacing=\"0\" border=\"1\" cellpadding=\"2\"><tr><td width=\"96\"><div>a</div></td><td "
              "colspan=\"2\"><div>b</div></td></tr><tr><td>c</td><td width=\"192\">d</td></tr></table>");
    // A fragment that converts leaves the error text empty.
    EXPECT_TRUE(error.empty());
    // Superscripts and subscripts pass through unchanged, and only the paragraph becomes a
    // division.
    EXPECT_EQ(PDFDocument::ConvertFragment("<p>m<sup>3</sup> H<sub>2</sub>O</p>", error),
              "<div>m<sup>3</sup> H<sub>2</sub>O</div>");
    // Blanks in cells wrap, except the one before a colon, which keeps a label's colon on its
    // line; a line break that ends a cell adds no line (a browser shows none either).
    EXPECT_EQ(PDFDocument::ConvertFragment("<table><tbody><tr><td><p>Longitude : </p></td><td><p>Sun Peak "
                                           "Interference<br /></p></td><td><p>a<br /><br /></p></td></tr></tbody>"
                                           "</table>",
                                           error),
              "<table cellspacing=\"0\" border=\"0\" cellpadding=\"0\"><tr><td><div>Longitude&nbsp;: </div></td>"
              "<td><div>Sun Peak Interference</div></td><td><div>a<br></div></td></tr></table>");
}

// The HTML writer's markup, byte for byte, and what a failed write leaves behind.
#include <sys/resource.h>

#include <csignal>
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <wx/dir.h>

#include "FileCommon.h"
#include "HTMLReportFile.h"
#include "TestSupport.h"

namespace
{
// The file that the operations write, without a head.
std::string Written(const std::function<void(HTMLReportFile&)>& body)
{
    // Checks that the writer opened, raised no error and closed, then reads the file once the
    // writer is destroyed. No head is written unless a case calls WriteHead, so each case sees
    // only its own markup.
    TempFolder folder;
    const wxString path = folder.File("r.htm");
    {
        HTMLReportFile html(path);
        EXPECT_TRUE(html.IsOpen());
        body(html);
        EXPECT_FALSE(html.HasError());
        EXPECT_TRUE(html.Close());
    }
    return ReadWholeFile(path);
}
} // namespace

TEST(HTMLReportFile, MarkupOfEachOperation)
{
    struct Case
    {
        const char* what;
        std::function<void(HTMLReportFile&)> body;
        std::string expected;
    };
    // Each case pairs one sequence of calls with the exact bytes it must produce.
    const Case cases[] = {
        {"table of two rows of two cells",
         [](HTMLReportFile& h) {
             h.StartTable("");
             for (int r = 0; r < 2; ++r)
             {
                 h.StartRow("");
                 h.Cell("a", false, "", 1, 1);
                 h.Cell("b", false, "", 1, 1);
             }
             // A table end writes a non-breaking space and a left-clearing break after the closing
             // tag.
             h.EndTable();
         },
         "\n<table >\n\n<tr>\n\n\t<td><p>a\n\t<td><p>b\n<tr>\n\n\t<td><p>a\n\t<td><p>b"
         "\n</table>&nbsp;\n<br style=\"clear:left\">\n"},
        {"nofrill classes",
         [](HTMLReportFile& h) {
             h.StartTable("nofrill");
             h.StartRow("nofrill");
             h.StartCell(1, 1, "nofrill");
         },
         "\n<table class=\"nofrill\" >\n\n<tr class=\"nofrill\" >\n\n\t<td class=\"nofrill\">"},
        {"spans before the class, which goes on the paragraph",
         [](HTMLReportFile& h) { h.Cell("x", true, "mid", 3, 2); },
         "\n\t<td colspan=\"3\" rowspan=\"2\"><p class=\"mid\"><b>x</b>"},
        {"a span of 0 writes no cell tag", [](HTMLReportFile& h) { h.Cell("x", false, "", 0, 1); }, "<p>x"},
        {"table end with no table open",
         [](HTMLReportFile& h) {
             // With no table open, the end writes only the clearing break, and the depth stays 0
             // instead of going negative, so the next table's markup is whole.
             h.EndTable();
             EXPECT_EQ(h.TableDepth(), 0);
             h.StartTable("");
             h.EndTable();
         },
         "<br style=\"clear:left\">\n\n<table >\n\n</table>&nbsp;\n<br style=\"clear:left\">\n"},
        {"document end closes nested tables, not the paragraph",
         [](HTMLReportFile& h) {
             h.StartTable("");
             h.StartRow("");
             h.StartCell(1, 1, "");
             h.StartTable("");
             h.StartParagraph("ver");
             // Two tables are open, so two closings follow the unclosed paragraph, then the body
             // and html ends.
             h.EndDocument();
         },
         "\n<table >\n\n<tr>\n\n\t<td>\n<table >\n<p class=\"ver\">"
         "\n</table>&nbsp;\n<br style=\"clear:left\">\n\n</table>&nbsp;\n<br style=\"clear:left\">\n"
         "\n</body>\n</html>\n"},
        {"tabbed rows: empty piece between tabs, none after a trailing tab",
         [](HTMLReportFile& h) {
             h.TabbedRow("", false, "", true);
             h.TabbedRow("a\t\tb\t", false, "", false);
         },
         "\n<tr>\n\n\t<td><p>a\n\t<td><p>\n\t<td><p>b"},
        {"heading and line breaks",
         [](HTMLReportFile& h) {
             h.Heading("T", 2);
             // A count of 3 writes three breaks, and a count of 0 writes none.
             h.LineBreak(3);
             h.LineBreak(0);
         },
         "<h2>T</h2>\n<br>\n<br>\n<br>\n"},
        {"a paragraph ends before the next",
         [](HTMLReportFile& h) {
             h.StartParagraph("");
             h.WriteText("a", false);
             // Starting a paragraph while one is open closes the open one first; the second
             // EndParagraph, with none open, writes nothing.
             h.StartParagraph("note");
             h.EndParagraph();
             h.EndParagraph();
         },
         "<p>a</p>\n<p class=\"note\"></p>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.body), c.expected) << c.what;
}

TEST(HTMLReportFile, HeadAndTitleBlock)
{
    const std::string text = Written([](HTMLReportFile& h) {
        // Generator and title are escaped: < and > become entities and a bare & becomes &amp;,
        // while an existing &amp; is kept and not escaped twice.
        h.SetGenerator("Gen <1>");
        h.SetTitle("A & B &amp; C");
        // The colour fills the body background rule of the style block.
        h.WriteHead("#e0ffff");
    });
    // A match from position 0 means the file starts with the doctype.
    EXPECT_EQ(text.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                         "\"http://www.w3.org/TR/html4/loose.dtd\">\n<html>\n\t<head>\n",
                         0),
              0u);
    // The title tag joins the file name, the title and the generator.
    const std::string lines[] = {
        "\t\t<meta http-equiv=\"CONTENT-TYPE\" content=\"text/html; charset=UTF-8\">\n",
        "\t\t<title>r.htm - A &amp; B &amp; C - Gen &lt;1&gt;</title>\n",
        "\t\t<meta name=\"GENERATOR\" content=\"Gen &lt;1&gt;\">\n",
        "\t\t\tbody { background:#e0ffff; color:black; margin-left:80px;}\n",
        "\t\t\tTP,TD { border: solid black; border-width:1px; padding:2px;}\n",
        "\t\t\tTD P.red {text-align:center; background-color:#e00000;}\n",
        "\t\t\tP.note {font-size: 8pt; width:700px; text-align:justify; }\n",
        "\t\t\tP.nomarg {margin-left:0px;}\n\t\t-->\n\t\t</style>\n\t</head>\n<body>\n\n",
        "<h1>A &amp; B &amp; C</h1>\n<p class=\"ver\">Gen &lt;1&gt;<br></p>\n\n",
    };
    for (const std::string& line : lines)
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // 33 line ends pin the whole output: an extra or missing line anywhere fails this even when
    // every checked line is present.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 33);
}

TEST(HTMLReportFile, FolderThatCannotBeWrittenIsNotOpen)
{
    if (RanAsUnprivilegedChild())
        return;
    TempFolder folder;
    // A parent folder that doesn't exist leaves the writer unopened, and closing it reports
    // failure.
    HTMLReportFile missing(folder.Path() + "/missing/r.htm");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Close());
    const wxString locked = folder.Path() + "/locked";
    ASSERT_TRUE(wxFileName::Mkdir(locked));
    // 0555 removes write permission from the folder for everyone, so the report can't be created
    // inside it.
    ASSERT_TRUE(wxFileName::DirName(locked).SetPermissions(0555));
    HTMLReportFile html(locked + "/r.htm");
    EXPECT_FALSE(html.IsOpen());
    // Write permission goes back so the temporary folder can be emptied and removed.
    wxFileName::DirName(locked).SetPermissions(0755);
}

TEST(HTMLReportFile, FailedWriteKeepsTheOldFileAndLeavesNoOther)
{
    TempFolder folder;
    const wxString path = folder.File("r.htm");
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    // A file-size limit makes the write fail part-way, as a full disc does.
    rlimit old{};
    // The current limits are saved so they can be restored after the write.
    getrlimit(RLIMIT_FSIZE, &old);
    // A write past the size limit raises SIGXFSZ. Ignoring it keeps the process alive, and the
    // write returns an error instead.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // 100000 bytes, half of the 20000 × 10 = 200000 written below.
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool closed = true;
    {
        HTMLReportFile html(path);
        ASSERT_TRUE(html.IsOpen());
        for (int i = 0; i < 20000; ++i)
            html.WriteText("0123456789", false);
        closed = html.Close();
    }
    // The limit and the handler are restored before the checks, so the test framework's own output
    // is not limited.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(closed);
    // The old contents survive and the folder holds a single file, so the failed output neither
    // replaced the file nor was left beside it.
    EXPECT_EQ(ReadWholeFile(path), "old");
    wxArrayString files;
    wxDir::GetAllFiles(folder.Path(), &files);
    EXPECT_EQ(files.size(), 1u);
}

TEST(HTMLReportFile, DeviceThatRefusesTheWriteFailsTheClose)
{
    // Where /dev/full exists it accepts the open but refuses each write for lack of space;
    // elsewhere the test returns early.
    if (!Prerequisite(wxFileName::Exists("/dev/full"), "/dev/full"))
        return;
    HTMLReportFile html("/dev/full");
    ASSERT_TRUE(html.IsOpen());
    html.WriteText("text", false);
    // The refused write shows up as a failed Close.
    EXPECT_FALSE(html.Close());
}

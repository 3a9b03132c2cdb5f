/*
 * Tests the helpers in FileCommon: path pieces, extension stripping, the nearest existing folder,
 * write checks and their error messages, the file format taken from a name, and the small text
 * readers for tokens, CSV fields, lines, hex bytes and XML tags. Tests that expect messages hold a
 * LogCapture and count its entries and their level, so each refusal is seen to be reported exactly
 * once. WorkingFolder is always declared after the TempFolder it points into. It is therefore
 * destroyed first, and the old working folder is back before the temporary one goes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>
#include <wx/utils.h>

#include "FileCommon.h"
#include "Platform.h"
#include "TestSupport.h"

namespace
{

// On failure, ASSERT_TRUE returns from this helper only. The calling test goes on and its later
// expectations report the file that was never written.
void WriteFile(const wxString& path, const char* content = "x")
{
    ASSERT_TRUE(WriteWholeFile(path, content)) << path;
}

// Permission bits stop nothing for a process with the override capability: make sure by trying,
// in a folder whose write bits were taken away.
bool PermissionBitsStopWrites(const wxString& folder)
{
    const wxString probe = folder + "/probe";
    // Creating a file needs write permission on the folder. If the open succeeds even though the
    // folder's write bits are off, the bits stop nothing for this process.
    const int fd = ::open(probe.fn_str(), O_WRONLY | O_CREAT, 0600);
    // Any failure to open counts as the bits holding, whatever the errno.
    if (fd < 0)
        return true;
    ::close(fd);
    ::unlink(probe.fn_str());
    return false;
}

// Changes the working folder for one test.
class WorkingFolder
{
public:
    // The member initialiser runs before the body, so the old folder is saved before it is
    // changed. Whether the change succeeded is not checked.
    explicit WorkingFolder(const wxString& folder) : previous_(wxGetCwd()) { wxSetWorkingDirectory(folder); }
    // Runs on every exit from the test, including an ASSERT that returns early.
    ~WorkingFolder() { wxSetWorkingDirectory(previous_); }

private:
    wxString previous_;
};

} // namespace

TEST(FileCommon, PathPiecesOfNormalisedPaths)
{
    struct Case
    {
        wxString path, folder, fullName, ext;
    };
    // "." and ".." are resolved before the pieces are taken. A trailing slash leaves an empty name
    // and extension. The extension is the last dotted piece, with its letter case kept. "$HOME"
    // stays literal, because expanding it would name another file.
    const Case cases[] = {
        {"/data/sats.csv", "/data", "sats.csv", "csv"},
        {"/data/SATS.CSV", "/data", "SATS.CSV", "CSV"},
        {"/data/old/../sats.csv", "/data", "sats.csv", "csv"},
        {"/data/./noext", "/data", "noext", ""},
        {"/data/archive.tar.gz", "/data", "archive.tar.gz", "gz"},
        {"/sats.csv", "/", "sats.csv", "csv"},
        {"/data/folder/", "/data/folder", "", ""},
        // A "$" is part of the name: the pieces must still name the chosen file.
        {"/data/cost$HOME.csv", "/data", "cost$HOME.csv", "csv"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(GetFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(GetFileFullName(c.path), c.fullName) << c.path;
        EXPECT_EQ(GetFileExt(c.path), c.ext) << c.path;
    }
}

TEST(FileCommon, PathPiecesResolveRelativeAndHomePaths)
{
    TempFolder temp;
    WorkingFolder cwd(temp.Path());
    // Read back from the process rather than taken from temp.Path(), so the expected folder has
    // the same form the relative path is resolved against.
    const wxString here = wxGetCwd();
    EXPECT_EQ(GetFilePath("sats.csv"), here);
    EXPECT_EQ(GetFilePath("sub/../sats.csv"), here);
    EXPECT_EQ(GetFileFullName("sats.csv"), "sats.csv");
    EXPECT_EQ(GetFilePath("~/sats.csv"), wxGetHomeDir());
}

TEST(FileCommon, StripExtension)
{
    struct Case
    {
        wxString name, suffix, result;
    };
    // A suffix is removed only together with the extension, only with exact case, and only when it
    // is the name's own last piece. When the suffix is given but absent, nothing is stripped, not
    // even ".txt". A dot in a folder name or a leading dot is no extension. "east..txt" loses both
    // dots.
    const Case cases[] = {
        {"sats.csv", "", "sats"},
        {"/Sites/east.maplist.txt", "", "/Sites/east.maplist"},
        {"/Sites/east.maplist.txt", "maplist", "/Sites/east"},
        {"/Sites/east.txt", "maplist", "/Sites/east.txt"},
        {"/Sites/east.MAPLIST.txt", "maplist", "/Sites/east.MAPLIST.txt"},
        {"maplist.txt", "maplist", "maplist.txt"},
        {"/maplist/east.txt", "maplist", "/maplist/east.txt"},
        {"/Data.old/file", "", "/Data.old/file"},
        {".profile", "", ".profile"},
        {"name.", "", "name"},
        {"/Sites/east..txt", "", "/Sites/east"},
        {"noext", "", "noext"},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripExtension(c.name, c.suffix), c.result) << c.name << " / " << c.suffix;
}

TEST(FileCommon, FindExistingFolder)
{
    TempFolder temp;
    const wxString base = temp.Path();
    ASSERT_TRUE(wxFileName::Mkdir(base + "/Data/Sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    WriteFile(base + "/Data/plain.txt");
    const wxString documents = DocumentsFolder();

    struct Case
    {
        wxString folder, result;
    };
    // Empty, relative, root and root-anchored missing paths all fall back to the documents folder.
    // An existing folder comes back as given, with its trailing slash or "./" kept. A missing tail
    // is climbed back to its nearest existing ancestor. A file gives its folder, so
    // "/Data/plain.txt" gives "/Data".
    const Case cases[] = {
        {"", documents},
        {"relative/folder", documents},
        {"Data", documents},
        {"/", documents},
        {"/.", documents},
        {"/no-such-folder-orvanta/deeper", documents},
        {base + "/Data", base + "/Data"},
        {base + "/Data/", base + "/Data/"},
        {base + "/Data/./Sub", base + "/Data/./Sub"},
        {base + "/Data/Old/Missing", base + "/Data"},
        {base + "/Data/Sub/Missing", base + "/Data/Sub"},
        {base + "/Data/plain.txt", base + "/Data"},
    };
    // With base as the working folder, "Data" exists relative to it and still gives the documents
    // folder. Relative paths are not resolved here.
    WorkingFolder cwd(base);
    for (const auto& c : cases)
        EXPECT_EQ(FindExistingFolder(c.folder), c.result) << c.folder;
}

TEST(FileCommon, CanWriteFileAcceptsNewAndWritableFiles)
{
    TempFolder temp;
    WriteFile(temp.File("old.csv"));
    // The bare name in the third check resolves into this existing folder.
    WorkingFolder cwd(temp.Path());
    LogCapture log;
    EXPECT_TRUE(CanWriteFile(wxFileName(temp.File("new.csv"))));
    EXPECT_TRUE(CanWriteFile(wxFileName(temp.File("old.csv"))));
    // A bare name lies in the current folder, which exists.
    EXPECT_TRUE(CanWriteFile(wxFileName("bare.csv")));
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
}

TEST(FileCommon, CanWriteFileRefusesWithItsReason)
{
    TempFolder temp;
    const wxString missing = temp.Path() + "/Missing/out.csv";
    struct Case
    {
        wxFileName file;
        wxString message;
    };
    // An empty wxFileName has an empty full path, so the message ends with an empty line and then
    // the newline.
    const Case cases[] = {
        {wxFileName(), "Error - invalid filename:\n\n"},
        {wxFileName(missing), "Error - folder does not exist:\n" + missing + "\n"},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(CanWriteFile(c.file)) << c.message;
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, c.message);
    }
}

TEST(FileCommon, CanWriteFileRefusesReadOnlyFolderAndFile)
{
    if (RanAsUnprivilegedChild())
        return;
    TempFolder temp;
    const wxString folder = temp.Path() + "/locked";
    ASSERT_TRUE(wxFileName::Mkdir(folder));
    const wxString lockedFile = temp.File("locked.csv");
    WriteFile(lockedFile);
    ::chmod(lockedFile.fn_str(), 0444);
    ::chmod(folder.fn_str(), 0555);
    // The bits are restored before FAIL, because FAIL returns at once and the temporary folder
    // must stay removable.
    if (!PermissionBitsStopWrites(folder))
    {
        ::chmod(folder.fn_str(), 0755);
        FAIL() << "permission bits do not stop writes for this user: nothing to refuse";
    }

    const wxString newFile = folder + "/out.csv";
    struct Case
    {
        wxString path, message;
    };
    // A new file in the locked folder and an existing read-only file outside it get different
    // reasons.
    const Case cases[] = {
        {newFile, "Error - no write permission on this folder:\n" + newFile + "\n"},
        {lockedFile, "Error - File is in use, or you do not have write permission:\n" + lockedFile + "\n"},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(CanWriteFile(wxFileName(c.path))) << c.path;
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, c.message);
    }
    ::chmod(folder.fn_str(), 0755);
}

TEST(FileCommon, MessagesAreLoggedOnceAtErrorLevel)
{
    struct Case
    {
        void (*message)(const wxString&);
        wxString text;
    };
    // The "%s" in the name checks that the name is logged as text. If it were used as a format
    // string, the expected text would not match.
    const wxString name = "/data/sats 50%s.csv";
    const Case cases[] = {
        {OpenFailedMessage, "Error - Failed to open file:\n" + name},
        {FileNotFoundMessage, "Error - File not found:\n" + name},
        {FileWriteErrorMessage, "Error Writing to File:\n" + name},
        {FileReadErrorMessage, "Error Reading from File:\n" + name},
        {DefaultViewerFailMessage, "Failed to open file in default viewer:\n" + name},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        c.message(name);
        ASSERT_EQ(log.entries.size(), 1u) << c.text;
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, c.text);
    }
}

// One reading of a name's extension for every writer: "html" is a web page as much as "htm" (it
// used to give plain text or CSV), and letter case never matters.
TEST(FileCommon, FileFormatOfTheExtension)
{
    // Only the last extension counts, so "c.maplist.txt" is plain text. A name without a dot is
    // text. "St. Kilda" has the extension " Kilda" and so is unknown.
    const std::pair<const char*, FileFormat> cases[] = {
        {"/data/r.pdf", FileFormat::kPDF},          {"/data/r.PDF", FileFormat::kPDF},
        {"/data/r.htm", FileFormat::kHTML},         {"/data/r.html", FileFormat::kHTML},
        {"/data/r.HTML", FileFormat::kHTML},        {"/data/r.csv", FileFormat::kCSV},
        {"/data/r.txt", FileFormat::kText},         {"/data/r", FileFormat::kText},
        {"/data/c.kml", FileFormat::kKML},          {"/data/c.KML", FileFormat::kKML},
        {"/data/c.json", FileFormat::kGeoJSON},     {"/data/c.geojson", FileFormat::kGeoJSON},
        {"/data/c.maplist", FileFormat::kMapList},  {"/data/c.maplist.txt", FileFormat::kText},
        {"/data/r.doc", FileFormat::kUnknown},      {"/data/r.gpx", FileFormat::kUnknown},
        {"/data/St. Kilda", FileFormat::kUnknown},
    };
    for (const auto& [path, format] : cases)
        EXPECT_EQ(FileFormatOf(path), format) << path;
}

TEST(FileCommonText, TrimChars)
{
    struct Case
    {
        wxString text, set, left, right;
    };
    // An empty set trims nothing. Text made only of set characters trims to empty from either
    // side.
    const Case cases[] = {
        {" \tab \t", " \t", "ab \t", " \tab"},
        {"\t ,x,\t ", "\t ,", "x,\t ", "\t ,x"},
        {"..a.", ".", "a.", "..a"},
        {"_-name-_", "_-", "name-_", "_-name"},
        {"   ", " ", "", ""},
        {" a ", "", " a ", " a "},
        {"", " ", "", ""},
    };
    for (const auto& c : cases)
    {
        wxString left = c.text, right = c.text;
        TrimLeftChars(left, c.set);
        TrimRightChars(right, c.set);
        EXPECT_EQ(left, c.left) << "[" << c.text << "]";
        EXPECT_EQ(right, c.right) << "[" << c.text << "]";
    }
}

TEST(FileCommonText, ReadIntToken)
{
    struct Case
    {
        wxString text;
        int value;
        wxString rest;
    };
    // Leading blanks and tabs are skipped, a sign is read, and one following separator (comma,
    // blank, tab or semicolon) is consumed. A character that is no number still costs one
    // character, as "abc" leaves "bc". Values beyond the int range clamp to INT_MAX or INT_MIN,
    // and the digits and their comma are still consumed.
    const Case cases[] = {
        {"12,34", 12, "34"},
        {"12,", 12, ""},
        {"12", 12, ""},
        {"abc", 0, "bc"},
        {" \t-7 x", -7, "x"},
        {"+5\t6", 5, "6"},
        {"3;", 3, ""},
        {"", 0, ""},
        {"99999999999,1", INT_MAX, "1"},
        {"-99999999999,1", INT_MIN, "1"},
    };
    for (const auto& c : cases)
    {
        wxString text = c.text;
        EXPECT_EQ(ReadIntToken(text), c.value) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(FileCommonText, ReadDoubleToken)
{
    struct Case
    {
        wxString text;
        bool skip;
        double value;
        wxString rest;
    };
    // The second argument decides whether a blank after the number, or a character that failed to
    // parse, is consumed: "x1" leaves "1" with true and "x1" with false. A comma after the number
    // is consumed either way, as "7," shows.
    const Case cases[] = {
        {"151.5 Alpha", true, 151.5, "Alpha"},
        {"151.5 Alpha", false, 151.5, " Alpha"},
        {"  -1.5e3,2", true, -1500.0, "2"},
        {"0.25", true, 0.25, ""},
        {"7,", false, 7.0, ""},
        {"x1", true, 0.0, "1"},
        {"x1", false, 0.0, "x1"},
    };
    for (const auto& c : cases)
    {
        wxString text = c.text;
        EXPECT_DOUBLE_EQ(ReadDoubleToken(text, c.skip), c.value) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(FileCommonText, NextCSVField)
{
    struct Case
    {
        wxString text;
        wxChar separator;
        wxString field, rest;
    };
    // Inside quotes a doubled quote is one literal quote and the separator is plain text. Quotes
    // in the middle of a field are removed, and blanks around a value are kept. When the separator
    // is the quote character, "ab\"cd\"ef" yields "abcd" and leaves "ef".
    const Case cases[] = {
        {"\"a,b\"\"c\",d", ',', "a,b\"c", "d"},
        {"\"\",x", ',', "", "x"},
        {"\"\"\"\"", ',', "\"", ""},
        {" a , b", ',', " a ", " b"},
        {"x\"y\"z,1", ',', "xyz", "1"},
        {"abc", ',', "abc", ""},
        {"a\tb\tc", '\t', "a", "b\tc"},
        {"ab\"cd\"ef", '"', "abcd", "ef"},
        {"", ',', "", ""},
    };
    for (const auto& c : cases)
    {
        wxString text = c.text;
        EXPECT_EQ(NextCSVField(text, c.separator), c.field) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(FileCommonText, SplitLines)
{
    struct Case
    {
        wxString text;
        std::vector<wxString> lines;
    };
    // Only LF ends a line, so a CR stays at the end of its line. An LF inside quotes stays in the
    // line and the quotes are dropped. A final LF adds no empty line, "\n" alone gives one empty
    // line, and empty text gives none.
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\r\n", {"a\r", "b\r"}},
        {"\"x\ny\"\nz", {"x\ny", "z"}},
        {"\n", {""}},
        {"", {}},
    };
    for (const auto& c : cases)
    {
        const wxArrayString lines = SplitLines(c.text);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], c.lines[i]) << c.text;
    }
}

TEST(FileCommonText, CSVQuote)
{
    EXPECT_EQ(CSVQuote("Alpha 2"), "\"Alpha 2\"");
    EXPECT_EQ(CSVQuote("say \"hi\""), "\"say \"\"hi\"\"\"");
    // CR LF becomes LF, while a lone CR and a lone LF are kept inside the quotes.
    EXPECT_EQ(CSVQuote("l1\r\nl2\rl3\n"), "\"l1\nl2\rl3\n\"");
    EXPECT_EQ(CSVQuote(""), "\"\"");
    // What CSVQuote writes, NextCSVField reads back.
    wxString quoted = CSVQuote("a,\"b\"\nc") + ",next";
    EXPECT_EQ(NextCSVField(quoted, ','), "a,\"b\"\nc");
    EXPECT_EQ(quoted, "next");
}

TEST(FileCommonText, HTMLEscapeKeepsMarkupOutOfReports)
{
    struct Case
    {
        wxString text, escaped;
    };
    // Only "&amp;" is left as it stands. Every other entity has its "&" escaped again, as "&lt;"
    // becomes "&amp;lt;". Control characters other than tab, LF and CR are dropped, and so are
    // U+FFFE and U+FFFF. The degree sign, the euro sign and U+0085 pass through unchanged.
    const Case cases[] = {
        {"&", "&amp;"},
        {"R&D", "R&amp;D"},
        {"R&amp;D", "R&amp;D"},
        {"&lt;", "&amp;lt;"},
        {"plain", "plain"},
        // Site and satellite names come from users' files.
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"a \"b\" > c", "a &quot;b&quot; &gt; c"},
        {"R&amp;D <1> & \"x\"", "R&amp;D &lt;1&gt; &amp; &quot;x&quot;"},
        // Characters XML 1.0 cannot hold are dropped (one would cost the whole PDF); tab, line
        // end and carriage return stay.
        {wxString::FromUTF8("Odd\x01Name & <b>Co</b>"), "OddName &amp; &lt;b&gt;Co&lt;/b&gt;"},
        {wxString("a\tb\nc\rd"), wxString("a\tb\nc\rd")},
        {wxString(wchar_t(0x1F)) + "x" + wchar_t(0x0B) + wchar_t(0x0C) + wchar_t(0xFFFE) + wchar_t(0xFFFF) + "y", "xy"},
        {wxString::FromUTF8("\xC2\xB0 \xE2\x82\xAC \xC2\x85"), wxString::FromUTF8("\xC2\xB0 \xE2\x82\xAC \xC2\x85")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HTMLEscape(c.text), c.escaped) << c.text;
    // The NUL is appended as a wxUniChar because a string literal would end at it.
    wxString nul("a");
    nul += wxUniChar(0);
    nul += "b";
    EXPECT_EQ(HTMLEscape(nul), "ab");
}

TEST(FileCommonText, MakeSafeFileName)
{
    const wxString alnum300 = wxString('a', 100) + wxString('7', 100) + wxString('Z', 100);
    struct Case
    {
        wxString name, safe;
    };
    // The cases show these rules. Names are cut to 200 characters. Each non-ASCII character
    // becomes one "_", as "ü" does though it is two UTF-8 bytes. Path and reserved characters
    // become "-" and blanks become "_". Tabs and DEL are dropped. Leading and trailing "_" and "-"
    // are trimmed, so " - -  " ends up empty. A name made only of dots and blanks gives "", while
    // "../x" keeps its dots because the slash turns into "-".
    const Case cases[] = {
        {" - -  ", ""},
        {alnum300, alnum300.Left(200)},
        {wxString::FromUTF8("Z\xC3\xBCrich"), "Z_rich"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a-b-c-d-e-f-g-h-i-j"},
        {"Sydney Site 1", "Sydney_Site_1"},
        {"tab\there\x7f", "tabhere"},
        {"_-name-_", "name"},
        {"a.b", "a.b"},
        {"../x", "..-x"},
        // A name that is a path step would write beside or above the intended folder.
        {".", ""},
        {"..", ""},
        {" .. ", ""},
        {"...", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeSafeFileName(c.name), c.safe) << c.name;
}

TEST(FileCommonText, HexByte)
{
    struct Case
    {
        wxString text;
        int value;
        wxString rest;
    };
    // Blanks are skipped, then two hex digits of either case are read. A single digit gives 0 and
    // is left in the text, as "f" shows. Two non-hex characters give 0 and are still consumed, so
    // "zz!" leaves "!".
    const Case cases[] = {
        {"ff00ff80", 255, "00ff80"},
        {"00ff80", 0, "ff80"},
        {" \t7f", 127, ""},
        {"a0b", 160, "b"},
        {"f", 0, "f"},
        {"  f", 0, "f"},
        {"", 0, ""},
        {"FF", 255, ""},
        {"zz!", 0, "!"},
    };
    for (const auto& c : cases)
    {
        wxString text = c.text;
        EXPECT_EQ(HexByte(text), c.value) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(FileCommonText, NextXMLTag)
{
    struct Case
    {
        wxString text;
        bool found;
        wxString tag, rest;
    };
    // Leading white space is always dropped. A tag must start right after it and runs to the first
    // ">". With text before "<", or no closing ">", the result is false, and the tag is cleared
    // from its preset "stale".
    const Case cases[] = {
        {"  <a href='x'>text", true, "<a href='x'>", "text"},
        {"\n<b>", true, "<b>", ""},
        {"<a>>b", true, "<a>", ">b"},
        {"  text<a>", false, "", "text<a>"},
        {"<unclosed", false, "", "<unclosed"},
        {"   ", false, "", ""},
    };
    for (const auto& c : cases)
    {
        wxString text = c.text;
        wxString tag = "stale";
        EXPECT_EQ(NextXMLTag(text, tag), c.found) << c.text;
        EXPECT_EQ(tag, c.tag) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(FileCommonText, XMLTagName)
{
    struct Case
    {
        wxString tag, name;
        bool endTag, emptyTag;
    };
    // Names are lower-cased and end at the first blank or tab. Blanks after "<" are skipped.
    // "<br/>" keeps the slash in its name but is still empty. Tags starting with "?" or "!" count
    // as empty. Text that is not a tag gives an empty name that is marked empty. Both flags start
    // true, so each case shows that both are written.
    const Case cases[] = {
        {"</Placemark>", "placemark", true, false},
        {"<Placemark id=\"p1\">", "placemark", false, false},
        {"<?xml version=\"1.0\"?>", "?xml", false, true},
        {"<br/>", "br/", false, true},
        {"<br />", "br", false, true},
        {"<!-- note -->", "!--", false, true},
        {"<![CDATA[x]]>", "![cdata[x]]", false, true},
        {"<  Name>", "name", false, false},
        {"<Point\tid=\"x\">", "point", false, false},
        {"<unclosed", "unclosed", false, false},
        {"text", "", false, true},
        {"", "", false, true},
    };
    for (const auto& c : cases)
    {
        bool endTag = true, emptyTag = true;
        EXPECT_EQ(XMLTagName(c.tag, &endTag, &emptyTag), c.name) << c.tag;
        EXPECT_EQ(endTag, c.endTag) << c.tag;
        EXPECT_EQ(emptyTag, c.emptyTag) << c.tag;
    }
}

TEST(FileCommonText, StripXMLTags)
{
    struct Case
    {
        wxString text, stripped;
    };
    // An unclosed tag removes the rest of the text, and a lone ">" outside a tag is kept.
    const Case cases[] = {
        {"a<b>c</b>d", "acd"},
        {"keep<unclosed rest", "keep"},
        {"a > b<i>c", "a > bc"},
        {"<p>only</p>", "only"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        wxString text = c.text;
        StripXMLTags(text);
        EXPECT_EQ(text, c.stripped) << c.text;
    }
}

TEST(FileCommonText, ReadUntilMarker)
{
    {
        // Found in the text at hand: nothing is read.
        wxStringInputStream stream("next\n");
        wxTextInputStream input(stream);
        wxString text = "abc-->def";
        // The result is false while input remains, even though the marker was found. On success
        // the text starts at the marker.
        EXPECT_FALSE(ReadUntilMarker(text, input, "-->"));
        EXPECT_EQ(text, "-->def");
        EXPECT_EQ(input.ReadLine(), "next");
    }
    {
        // Found on a later line; the lines after it are still to be read.
        wxStringInputStream stream("l1\nfoo --> bar\nl3\n");
        wxTextInputStream input(stream);
        wxString text = "no marker";
        EXPECT_FALSE(ReadUntilMarker(text, input, "-->"));
        EXPECT_EQ(text, "--> bar");
        EXPECT_EQ(input.ReadLine(), "l3");
    }
    {
        // The last line, without a line end, is still searched.
        wxStringInputStream stream("l1\nend-->");
        wxTextInputStream input(stream);
        wxString text;
        // The result is true once the input is used up, even with the marker found on that last
        // line.
        EXPECT_TRUE(ReadUntilMarker(text, input, "-->"));
        EXPECT_EQ(text, "-->");
    }
    {
        wxStringInputStream stream("l1\nl2\n");
        wxTextInputStream input(stream);
        wxString text = "start";
        // With no marker anywhere, every line is read and the text ends empty.
        EXPECT_TRUE(ReadUntilMarker(text, input, "]]>"));
        EXPECT_TRUE(text.empty());
    }
}

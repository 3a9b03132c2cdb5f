#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/ffile.h>

#include "TestSupport.h"
#include "TextLineReader.h"

namespace
{

wxString WriteBytes(const TempFolder& folder, const std::string& bytes)
{
    const wxString path = folder.File("lines.txt");
    WriteWholeFile(path, bytes);
    return path;
}

std::vector<wxString> AllLines(TextLineReader& reader)
{
    std::vector<wxString> lines;
    wxString line;
    while (reader.NextLine(line))
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(TextLineReader, SplitsAtEveryKindOfLineEnd)
{
    struct Case
    {
        std::string bytes;
        std::vector<wxString> lines;
    };
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}},   // an empty line stays a line
        {"last without end", {"last without end"}},
        {"\n", {""}},
        {"", {}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {std::string("x\0y\nz", 5), {wxString(L"x\0y", 3), "z"}}, // NUL is no end of file
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << '"' << c.bytes << '"');
        TextLineReader reader(WriteBytes(folder, c.bytes));
        ASSERT_EQ(reader.GetStatus(), TextLineReader::kOk);
        EXPECT_EQ(AllLines(reader), c.lines);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(reader.ReadLine(), "");
    }
}

TEST(TextLineReader, DecodesUtf8WithOrWithoutMarkElseCodePage1252)
{
    TempFolder folder;
    TextLineReader marked(WriteBytes(folder, "\xEF\xBB\xBFZ\xC3\xBCrich\n"));
    EXPECT_EQ(marked.ReadLine(), wxString(L"Z\u00FCrich"));
    TextLineReader plain(WriteBytes(folder, "Z\xC3\xBCrich"));
    EXPECT_EQ(plain.ReadLine(), wxString(L"Z\u00FCrich"));
    TextLineReader legacy(WriteBytes(folder, "Z\xFCrich \x80"));
    EXPECT_EQ(legacy.ReadLine(), wxString(L"Z\u00FCrich \u20AC"));
}

// Bytes that are text neither in UTF-8 nor in the code page (a picture, a program) give no
// lines, as an empty file does, and no read error: nothing failed on the disk.
TEST(TextLineReader, BytesThatAreTextInNoEncodingGiveNoLines)
{
    using namespace std::string_literals;
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        // The head of a PNG picture; 0x90 and 0x81 have no character in code page 1252.
        {"a picture", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\x90\0\0\x01\x81\x08\x06\0\0\0"s},
        {"text, then such bytes after the first block", std::string(70000, 'a') + "\n156 Alpha\n\x8D\x9D\x8F"},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TextLineReader reader(WriteBytes(folder, c.bytes));
        EXPECT_TRUE(AllLines(reader).empty());
        EXPECT_EQ(reader.GetStatus(), TextLineReader::kOk);
    }
}

TEST(TextLineReader, TellsOpenAndReadFailuresApart)
{
    TempFolder folder;
    LogCapture log;
    EXPECT_EQ(TextLineReader(folder.File("missing.txt")).GetStatus(), TextLineReader::kOpenFailed);
    // A folder opens on Linux, but gives no bytes.
    EXPECT_EQ(TextLineReader(folder.Path()).GetStatus(), TextLineReader::kReadFailed);
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
}

namespace
{

constexpr size_t kBlock = TextLineReader::kBlockBytes;

std::string Encode(const wxString& text, const wxMBConv& conv)
{
    const std::wstring wide = text.ToStdWstring();
    const size_t length = conv.FromWChar(nullptr, 0, wide.data(), wide.size());
    std::string bytes(length, '\0');
    conv.FromWChar(bytes.data(), length, wide.data(), wide.size());
    return bytes;
}

} // namespace

// Some 3.5 MB of lines of rising length made of one-, two-, three- and four-byte characters
// (in UTF-8), with every kind of line end: in each encoding they cross block ends at every
// place in a character, and must come back as they went in.
TEST(TextLineReader, DecodesEveryEncodingAcrossBlockEnds)
{
    const wxString pool[] = {"a", wxString(wxUniChar(0xFC)), wxString(wxUniChar(0x20AC)), wxString::FromUTF8("\xF0\x9F\x98\x80")};
    const char* ends[] = {"\n", "\r\n", "\r"};
    std::vector<wxString> lines;
    wxString text;
    for (size_t i = 0; text.length() < 1500000; ++i)
    {
        wxString line;
        for (size_t k = 0; k < 1 + i % 997; ++k)
            line += pool[(i + k) % 4];
        lines.push_back(line);
        text += line + ends[i % 3];
    }

    wxMBConvUTF16LE utf16le;
    wxMBConvUTF16BE utf16be;
    wxMBConvUTF32LE utf32le;
    wxMBConvUTF32BE utf32be;
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8", Encode(text, wxConvUTF8)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + Encode(text, wxConvUTF8)},
        {"UTF-16 LE", "\xFF\xFE" + Encode(text, utf16le)},
        {"UTF-16 BE", "\xFE\xFF" + Encode(text, utf16be)},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0", 4) + Encode(text, utf32le)},
        {"UTF-32 BE", std::string("\0\0\xFE\xFF", 4) + Encode(text, utf32be)},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.bytes.size(), 3 * kBlock);
        TextLineReader reader(WriteBytes(folder, c.bytes));
        ASSERT_EQ(reader.GetStatus(), TextLineReader::kOk);
        const std::vector<wxString> read = AllLines(reader);
        ASSERT_EQ(read.size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            ASSERT_EQ(read[i], lines[i]) << "line " << i;
    }
}

// Where a block ends matters for a CR LF cut in two, a character cut in two, and a byte that is
// no UTF-8 only after the first block, which makes the whole file the code page.
TEST(TextLineReader, BlockEndsChangeNothing)
{
    const std::string x(kBlock - 1, 'x');
    const wxString wx(x);
    const struct
    {
        const char* what;
        std::string bytes;
        std::vector<wxString> lines;
    } cases[] = {
        {"CR LF across a block end", x + "\r\ny", {wx, "y"}},
        {"CR alone at a block end", x + "\ry", {wx, "y"}},
        {"a two-byte character across a block end", x + "\xC3\xBC\n", {wx + wxUniChar(0xFC)}},
        {"a four-byte character across a block end", x + "\xF0\x9F\x98\x80", {wx + wxString::FromUTF8("\xF0\x9F\x98\x80")}},
        {"code page byte after the first block", "Z\xC3\xBC\n" + x + "\n\xFC", {wxString::FromUTF8("Z\xC3\x83") + wxUniChar(0xBC), wx, wxString(wxUniChar(0xFC))}},
        // The search for a line end goes on where the last block left it.
        {"a line of many blocks, CR LF across a block end", "a\n" + std::string(5 * kBlock - 3, 'x') + "\r\nb\r\n",
         {"a", wxString(5 * kBlock - 3, 'x'), "b"}},
        {"a line of many blocks without an end", "a\r" + std::string(4 * kBlock + 7, 'x'), {"a", wxString(4 * kBlock + 7, 'x')}},
        {"lines of many blocks one after another", x + x + "\n" + x + x + x + "\r" + x,
         {wx + wx, wx + wx + wx, wx}},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TextLineReader reader(WriteBytes(folder, c.bytes));
        ASSERT_EQ(reader.GetStatus(), TextLineReader::kOk);
        EXPECT_EQ(AllLines(reader), c.lines);
        // Each character is looked at once, a CR at a block's end once more: a search that starts
        // again at the line's start for each block looks at a line of n blocks n/2 times over.
        const unsigned long long blocks = c.bytes.size() / kBlock + 1;
        EXPECT_LE(reader.CharactersSearched(), c.bytes.size() + blocks);
    }
}

// The last block read fails (a disc error, or a file changed since it was checked): the lines
// before it are handed out, the piece of a line it cut is not, and the status says so.
TEST(TextLineReader, ALineCutByAFailedBlockIsNotHandedOut)
{
    const std::string x(kBlock - 3, 'x');
    const struct
    {
        const char* what;
        std::string bytes;
        std::vector<wxString> lines;
    } cases[] = {
        {"a line of blocks cut", "a\n" + std::string(2 * kBlock, 'x') + "\nc\n", {"a"}},
        {"a short line cut", "a\n" + std::string(kBlock - 5, 'x') + "\ncc" + "dd\n", {"a", wxString(kBlock - 5, 'x')}},
        {"a CR at the block end ends its line", "a\n" + x + "\r\nc", {"a", wxString(x)}},
        {"the failed block starts a line", "a\n" + x + "\nc\n", {"a", wxString(x)}},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString path = WriteBytes(folder, c.bytes);
        const int reads = CountBlockReads([&] {
            TextLineReader reader(path);
            AllLines(reader);
        });
        FailingReads failing(reads - 1);
        TextLineReader reader(path);
        ASSERT_EQ(reader.GetStatus(), TextLineReader::kOk);
        EXPECT_EQ(AllLines(reader), c.lines);
        EXPECT_EQ(reader.GetStatus(), TextLineReader::kReadFailed);
        EXPECT_EQ(reader.ReadLine(), "");
    }
}

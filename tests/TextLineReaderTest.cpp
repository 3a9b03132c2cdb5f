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

TEST(TextLineReader, TellsOpenAndReadFailuresApart)
{
    TempFolder folder;
    LogCapture log;
    EXPECT_EQ(TextLineReader(folder.File("missing.txt")).GetStatus(), TextLineReader::kOpenFailed);
    // A folder opens on Linux, but gives no bytes.
    EXPECT_EQ(TextLineReader(folder.Path()).GetStatus(), TextLineReader::kReadFailed);
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
}

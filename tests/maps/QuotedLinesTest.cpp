// A message that quotes what it found wrong in a file quotes at most kMaxQuotedChars characters
// of it: one line of megabytes must not make a message box wider than the screen.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "FileCommon.h"
#include "MapList.h"
#include "MapTestFiles.h"
#include "SatList.h"

namespace
{

// The longest line of a message.
size_t LongestLine(const wxString& message)
{
    size_t longest = 0;
    for (const wxString& line : wxSplit(message, '\n', '\0'))
        longest = std::max(longest, line.length());
    return longest;
}

} // namespace

TEST(QuotedLines, QuotedExcerptCutsLongTextWithAnEllipsis)
{
    const wxString ellipsis = wxString::FromUTF8("\u2026");
    const wxString sixty(kMaxQuotedChars, 'a');
    const struct
    {
        wxString text;
        wxString quoted;
    } cases[] = {
        {"", ""},
        {"short", "short"},
        {sixty, sixty},
        {sixty + "b", sixty + ellipsis},
        {wxString(10 << 20, 'c'), wxString(kMaxQuotedChars, 'c') + ellipsis},
        // Characters, not bytes: a name in another script is cut at the same length.
        {wxString(200, wxUniChar(0x4E2D)), wxString(kMaxQuotedChars, wxUniChar(0x4E2D)) + ellipsis},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.Left(70));
        EXPECT_EQ(QuotedExcerpt(c.text), c.quoted);
    }
    EXPECT_EQ(QuotedExcerpt("abcdef", 4), "abcd" + ellipsis);
}

// Each reader that quotes a bad line, given one of 200 characters and one of a megabyte.
TEST(QuotedLines, ReadersQuoteAtMostSixtyCharactersOfALine)
{
    const struct
    {
        const char* name;
        std::string head, tail; // around the long run of text
        std::function<bool(const wxString&)> load;
    } readers[] = {
        {"sites.txt", "95,151,", "\n", [](const wxString& p) { return MapList().LoadFile(p); }},
        {"sites.amg", "D 12 ", "\n", [](const wxString& p) { return MapList().LoadFile(p); }},
        {"sites.gpx", "<gpx><wpt lat=\"95\" lon=\"151\" note=\"", "\"></wpt></gpx>\n",
         [](const wxString& p) { return MapList().LoadFile(p); }},
        {"sites.kml", "<kml><Placemark><Point><coordinates>151,95,", "</coordinates></Point></Placemark></kml>\n",
         [](const wxString& p) { return MapList().LoadFile(p); }},
        {"sites.geojson", "{\"type\": \"", "\"}", [](const wxString& p) { return MapList().LoadFile(p); }},
        {"satellites.csv", "400,", "\n", [](const wxString& p) { return SatList().LoadFile(p, wxString()); }},
    };
    TempFolder folder;
    for (const auto& reader : readers)
    {
        for (const size_t length : {size_t(200), size_t(1) << 20})
        {
            SCOPED_TRACE(testing::Message() << reader.name << ", " << length << " characters");
            const std::string run(length, '7');
            const wxString path = WriteBytes(folder, reader.name, reader.head + run + reader.tail);
            LogCapture log;
            EXPECT_FALSE(reader.load(path));
            ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText().Left(300);
            const wxString& message = log.entries[0].text;
            EXPECT_TRUE(message.Contains(wxString(kMaxQuotedChars - reader.head.size(), '7'))) << message;
            EXPECT_TRUE(message.Contains(wxString::FromUTF8("7\u2026"))) << message;
            EXPECT_LE(LongestLine(message), kMaxQuotedChars + 1) << message;
        }
    }
}

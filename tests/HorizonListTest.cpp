/*
 * Tests how HorizonList::LoadFile reads a horizon profile. Each case writes bytes to a temporary
 * file, loads it into a fresh list, and compares the points in order against the expected azimuth,
 * elevation and label. A LogCapture made before each load gathers the log, so clean files must log
 * nothing and bad files must log exactly the expected messages. Cases run in loops under
 * SCOPED_TRACE, so a failure names its case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/ffile.h>

#include "HorizonList.h"
#include "TestSupport.h"

namespace
{

// Every call writes to the same name, horizon.txt, so each case overwrites the one before it;
// cases must load one at a time.
wxString WriteBytes(const TempFolder& folder, const std::string& bytes)
{
    const wxString path = folder.File("horizon.txt");
    WriteWholeFile(path, bytes);
    return path;
}

struct Expected
{
    double azimuth, elevation;
    wxString label;
};

// The ASSERT_EQ on size returns before the walk, so the iterator never steps past end when the
// list is shorter than expected.
void ExpectPoints(const HorizonList& list, const std::vector<Expected>& expected)
{
    ASSERT_EQ(list.size(), expected.size());
    auto it = list.begin();
    for (const auto& e : expected)
    {
        // Exact comparison is intended: every expected value is a whole number, which parses from
        // its decimal text with no rounding.
        EXPECT_EQ(it->azimuth, e.azimuth);
        EXPECT_EQ(it->elevation, e.elevation);
        EXPECT_EQ(it->label, e.label);
        ++it;
    }
}

} // namespace

TEST(HorizonList, ReadsProfilesAndClosesInterruptions)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::vector<Expected> points;
    };
    // In the second case the blank line after 40,5 closes the segment with (40,0), and 60,8 then
    // opens with (60,0) before (60,8); trailing blank lines add no 0 point.
    const Case cases[] = {
        {"separators", "0 5\n90,10,Tree\n180\t2\n", {{0, 5, ""}, {90, 10, "Tree"}, {180, 2, ""}}},
        {"segments drop to 0 and rise from 0",
         "0,5\n40,5\n\n60,8\n120,8\n",
         {{0, 5, ""}, {40, 5, ""}, {40, 0, ""}, {60, 0, ""}, {60, 8, ""}, {120, 8, ""}}},
        {"no 0 point after the last line", "0,5\n40,5\n\n\n", {{0, 5, ""}, {40, 5, ""}}},
        {"comments, leading commas and tabs", "// profile\n;x\n,\t10,3\n\t,20,4, Big tree  \n",
         {{10, 3, ""}, {20, 4, "Big tree"}}},
        {"equal azimuths make an edge", "10,0\n10,20\n", {{10, 0, ""}, {10, 20, ""}}},
        {"starts below 0", "-20,1\n20,1\n", {{-20, 1, ""}, {20, 1, ""}}},
        {"one-character labels after a separator", "10,5 x\n20,5,x\n", {{10, 5, "x"}, {20, 5, "x"}}},
        {"last line without line end", "0,5\r\n90,10", {{0, 5, ""}, {90, 10, ""}}},
        {"CR line ends and a byte-order mark", "\xEF\xBB\xBF" "0,5\r90,7,B\xC3\xA4ume\r", {{0, 5, ""}, {90, 7, L"B\u00E4ume"}}},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        HorizonList list;
        // The stale point shows that LoadFile replaces the list's contents instead of appending to
        // them.
        list.push_back({1, 2, "stale"});
        list.LoadFile(WriteBytes(folder, c.bytes));
        ExpectPoints(list, c.points);
        // Well-formed files, including ones with comments, odd separators or a byte-order mark,
        // must log nothing.
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
    }
}

// A label is read as a map label is: each line end other than LF and CR one blank, none at its
// ends. Kept, U+2028 drew the label on two lines and U+0085 drew a box.
TEST(HorizonList, OtherLineEndsInALabelAreBlanks)
{
    // Each case is a single point at azimuth 10, elevation 5, so only the label varies.
    const struct
    {
        std::string line;
        const char* label;
    } cases[] = {
        {"10,5,RIDGE\u2028NORTH", "RIDGE NORTH"},
        {"10,5,FAR\u0085PEAK", "FAR PEAK"},
        {"10,5,A\vB\fC\u2029D", "A B C D"},
        {"10,5,\u2028MAST\v", "MAST"},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        LogCapture log;
        HorizonList list;
        // The appended LF ends the line, so U+2028, U+0085, VT and FF are the only other line ends
        // in it.
        list.LoadFile(WriteBytes(folder, c.line + "\n"));
        ExpectPoints(list, {{10, 5, c.label}});
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
    }
}

TEST(HorizonList, StopsAtTheFirstBadLineAndNamesIt)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int line;
        std::vector<Expected> points;
        bool readError; // lines were left unread
    };
    const Case cases[] = {
        {"azimuth goes back", "30,1\n20,1\n", 2, {{30, 1, ""}}, false},
        {"azimuth goes back, more lines after", "30,1\n20,1\n40,1\n", 2, {{30, 1, ""}}, true},
        {"azimuth only", "10\n", 1, {}, false},
        {"comments and empty lines count", "// c\n\n;x\n10,1\n\n5,1\n", 6, {{10, 1, ""}}, false},
        {"back across a break", "10,1\n20,1\n\n15,1\n", 4, {{10, 1, ""}, {20, 1, ""}}, false},
        {"unterminated last line", "0,5\n90", 2, {{0, 5, ""}}, false},
        // NaN would pass the order test and spoil it for every later line.
        {"nan azimuth", "0,5\nnan,5\n90,5\n", 2, {{0, 5, ""}}, true},
        {"infinite elevation", "0,5\n90,inf\n", 2, {{0, 5, ""}}, false},
        // A word is no azimuth or elevation: it is not read as 0.
        {"a word for the elevation", "0,5\n20,x\n", 2, {{0, 5, ""}}, false},
        {"a word for the elevation before a label", "0,5\n20,x,Label\n30,5\n", 2, {{0, 5, ""}}, true},
        {"a word for the azimuth", "abc,5\n", 1, {}, false},
        {"a longer word for the elevation", "10,high\n", 1, {}, false},
        {"an elevation running into a word", "0,5\n10,5x\n", 2, {{0, 5, ""}}, false},
        {"an azimuth running into a word", "12abc,5\n", 1, {}, false},
        {"two points in one number", "1.5.2,5\n", 1, {}, false},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        HorizonList list;
        // The path is kept so the read-error text, which names the file, can be checked.
        const wxString path = WriteBytes(folder, c.bytes);
        list.LoadFile(path);
        ExpectPoints(list, c.points);
        // The log box heads with the last message: the format error and its line.
        ASSERT_EQ(log.entries.size(), c.readError ? 2u : 1u) << log.AllText();
        EXPECT_EQ(log.entries.back().level, wxLOG_Error);
        EXPECT_EQ(log.entries.back().text, wxString::Format("Horizon File format error: Line %i", c.line));
        if (c.readError)
        {
            // The read error comes first, so it is the front entry, under the format error.
            EXPECT_EQ(log.entries.front().text, "Error Reading from File:\n" + path);
        }
    }
}

// A file that gives no point is not taken silently as an empty profile.
TEST(HorizonList, AFileWithoutPointsIsSaidSo)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"blank lines", "\n\n"},
        {"comments only", "// nothing\n; here\n"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\xff\xfe\x80", 24)},
    };
    TempFolder folder;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        HorizonList list;
        list.push_back({1, 2, "stale"});
        const wxString path = WriteBytes(folder, c.bytes);
        // LoadFile returns false when no point was read, and the list is left empty even though it
        // held a stale point.
        EXPECT_FALSE(list.LoadFile(path));
        EXPECT_TRUE(list.empty());
        // At least one error is required before the message is read, because the picture case can
        // end with either of two messages.
        ASSERT_GE(log.ErrorCount(), 1u);
        const wxString said = log.entries.back().text;
        // In a single-byte code page a picture reads as text whose first line is no data line;
        // in a UTF-8 locale it is no text at all.
        if (c.name == std::string("a picture") && said == "Horizon File format error: Line 1")
            continue;
        // Apart from the picture read as text, exactly one error is logged, and it is the
        // no-points message.
        EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
        EXPECT_EQ(said, "No points found in file:\n" + path + "\nA horizon file holds an azimuth and an elevation a line.");
    }
}

TEST(HorizonList, MissingFileIsReportedAndEmptiesTheList)
{
    TempFolder folder;
    LogCapture log;
    HorizonList list;
    list.push_back({1, 2, "stale"});
    // A missing file still clears the stale point and logs only the not-found error.
    list.LoadFile(folder.File("none.txt"));
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_EQ(log.entries[0].text, "Error - File not found:\n" + folder.File("none.txt"));
}

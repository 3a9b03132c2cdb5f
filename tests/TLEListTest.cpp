/*
 * Tests TLEList, a list of TLEData sets (a name and two element lines) that LoadFile fills from a
 * text file, SaveFile writes back, and GetDesignation and ProposedSaveName derive names from.
 * LoadFile replaces earlier contents and records the path in name on success, and clears both when
 * the file will not open; its second argument sorts by name and an optional third silences the
 * message for a file holding no set. Cases write byte strings into a temporary folder, load or
 * save them, and compare names, element lines, return values and captured log entries.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TLEList.h"
#include "TestSupport.h"

namespace
{

// Element lines of two real sets (69 characters each).
const std::string L1a = "1 19548U 88091B   26234.18529962 -.00000296  00000+0  00000+0 0  9998";
const std::string L2a = "2 19548  12.5525 340.5571 0036977 353.5868  14.1011  1.00267569126052";
const std::string L1b = "1 20253U 89077A   26232.72296690 -.00000368  00000+0  00000+0 0  9995";
const std::string L2b = "2 20253  12.4043 350.7648 0001622 148.7244 215.4454  1.00264591261217";

// Collects the names in list order, so expectations check both which sets were kept and their
// order.
std::vector<wxString> Names(const TLEList& list)
{
    std::vector<wxString> names;
    for (const TLEData& set : list)
        names.push_back(set.name);
    return names;
}

wxString GeoFile()
{
    return TestDataFile("tle") + "/geo-2026-08.txt";
}

} // namespace

TEST(TLEList, LoadFileTakesGroupsThatPassTheOutlineCheck)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool result;
        std::vector<wxString> names;
    };
    // One character short of the 69 an element line needs, so it fails the outline check.
    const std::string L1aShort = L1a.substr(0, 68);
    const Case cases[] = {
        {"LF line ends", "A\n" + L1a + "\n" + L2a + "\nB\n" + L1b + "\n" + L2b + "\n", true, {"A", "B"}},
        {"CR LF line ends", "A\r\n" + L1a + "\r\n" + L2a + "\r\nB\r\n" + L1b + "\r\n" + L2b + "\r\n", true, {"A", "B"}},
        {"CR line ends", "A\r" + L1a + "\r" + L2a + "\r", true, {"A"}},
        // The last set of a file cut after its last element line used to be lost.
        {"no line end after the last line", "A\n" + L1a + "\n" + L2a + "\nB\n" + L1b + "\n" + L2b, true, {"A", "B"}},
        {"blanks and tabs around every line", " \tA \t\n\t" + L1a + "  \n  " + L2a + "\t\n", true, {"A"}},
        // Lines end at LF and CR only; the other line ends in a name are blanks.
        {"other line ends in a name", "\u2028A\u2029B\f\u0085\n" + L1a + "\n" + L2a + "\n", true, {"A B"}},
        {"empty lines where a name is expected", "\n\n  \nA\n" + L1a + "\n" + L2a + "\n\n\nB\n" + L1b + "\n" + L2b + "\n",
         true, {"A", "B"}},
        {"empty lines between a name and its line 1",
         "A\n\n \t\n" + L1a + "\n" + L2a + "\nB\n" + L1b + "\n" + L2b + "\n", true, {"A", "B"}},
        {"empty lines between line 1 and line 2",
         "A\n" + L1a + "\n\n \t\n" + L2a + "\nB\n" + L1b + "\r\n\r\n" + L2b + "\r\n", true, {"A", "B"}},
        // A line that fails as line 1 or line 2 may be the next set's name.
        {"a header line before the first set", "Geostationary sets\nA\n" + L1a + "\n" + L2a + "\n", true, {"A"}},
        {"line 1 of 68 characters before a valid set",
         "A\n" + L1aShort + "\n" + L2a + "\nB\n" + L1b + "\n" + L2b + "\nC\n" + L1a + "\n" + L2a + "\n", true,
         {"B", "C"}},
        {"a set cut after line 1 before a valid set", "A\n" + L1a + "\nB\n" + L1b + "\n" + L2b + "\n", true, {"B"}},
        // An element line is never a name: a nameless set's line 2 does not name the set after it.
        {"nameless sets after a named one",
         "A\n" + L1a + "\n" + L2a + "\n" + L1b + "\n" + L2b + "\n" + L1a + "\n" + L2a + "\n", true, {"A"}},
    };
    TempFolder folder;
    for (const Case& c : cases)
    {
        const wxString path = folder.File("sets.tle");
        WriteWholeFile(path, c.bytes);
        LogCapture log;
        TLEList list;
        // A set put in first must be gone afterwards, showing that LoadFile replaces the contents
        // rather than appending.
        list.Add({"old", L1a, L2a});
        EXPECT_EQ(list.LoadFile(path, false), c.result) << c.what;
        EXPECT_EQ(Names(list), c.names) << c.what;
        EXPECT_EQ(list.name, path) << c.what;
        // Groups skipped along the way produce no log entry when the file yields sets.
        EXPECT_TRUE(log.entries.empty()) << c.what;
    }
}

// A file that gives no set says which form a set has; a caller that tries another format after
// this one can ask for quiet.
TEST(TLEList, FileWithoutASetSaysWhatASetIs)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool result;
    };
    // Every case yields no set; only the empty file makes LoadFile return false, while files with
    // text return true yet leave the list empty and log the format message.
    const Case cases[] = {
        // The form most element sets are handed out in, cut from the real file.
        {"two-line sets without names", ReadWholeFile(TestDataFile("tle") + "/geo-two-line.txt"), true},
        {"line 1 of 68 characters", "A\n" + L1a.substr(0, 68) + "\n" + L2a + "\n", true},
        {"line 2 of 68 characters", "A\n" + L1a + "\n" + L2a.substr(0, 68) + "\n", true},
        {"lines swapped", "A\n" + L2a + "\n" + L1a + "\n", true},
        {"set cut after line 1", "A\n" + L1a + "\n", true},
        {"set cut after its name", "A", true},
        {"only a line feed", "\n", true},
        {"empty file", "", false},
    };
    TempFolder folder;
    const wxString path = folder.File("sets.tle");
    for (const Case& c : cases)
    {
        WriteWholeFile(path, c.bytes);
        TLEList list;
        {
            LogCapture log;
            EXPECT_EQ(list.LoadFile(path, false), c.result) << c.what;
            EXPECT_TRUE(list.empty()) << c.what;
            ASSERT_EQ(log.entries.size(), 1u) << c.what;
            EXPECT_EQ(log.entries[0].level, wxLOG_Error);
            EXPECT_EQ(log.entries[0].text, "No element sets found in file:\n" + path +
                                               "\nEach set needs a name line followed by its two element lines,\n"
                                               "69 characters each, beginning with \"1 \" and \"2 \".")
                << c.what;
        }
        LogCapture log;
        // Passing false as the third argument changes only the logging, not the return value.
        EXPECT_EQ(list.LoadFile(path, false, false), c.result) << c.what;
        EXPECT_TRUE(log.entries.empty()) << c.what;
    }
}

TEST(TLEList, LoadFileKeepsTheElementLinesAsRead)
{
    TempFolder folder;
    const wxString path = folder.File("one.txt");
    // Blanks around the name and element lines are trimmed, but the element lines' own text is
    // kept character for character.
    WriteWholeFile(path, "  A  \n\t" + L1a + " \n" + L2a + "\n");
    TLEList list;
    ASSERT_TRUE(list.LoadFile(path, false));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().name, "A");
    EXPECT_EQ(list.front().line1, L1a);
    EXPECT_EQ(list.front().line2, L2a);
}

TEST(TLEList, LoadFileDecodesNamesByByteOrderMarkElseUtf8ElseCodePage1252)
{
    struct Case
    {
        std::string bytes;
        wxString name;
    };
    const std::string sets = "\n" + L1a + "\n" + L2a + "\n";
    std::string utf16 = "\xFF\xFE";
    // Each byte followed by a zero byte, after the FF FE mark, gives UTF-16 little-endian for
    // these characters, all of which are below 0x100.
    for (char c : "Sat\xB0" + sets)
    {
        utf16 += c;
        utf16 += '\0';
    }
    // In turn: a UTF-8 mark is dropped, valid UTF-8 is decoded as such, a byte that is not valid
    // UTF-8 is read per the code page in the test name, and a UTF-16 mark selects UTF-16; the last
    // three all give the same 0xB0 character.
    const Case cases[] = {
        {"\xEF\xBB\xBF" "Sat" + sets, "Sat"},
        {"Sat \xC2\xB0" + sets, "Sat " + wxString(wxUniChar(0xB0))},
        {"Sat \xB0" + sets, "Sat " + wxString(wxUniChar(0xB0))},
        {utf16, "Sat" + wxString(wxUniChar(0xB0))},
    };
    TempFolder folder;
    for (const Case& c : cases)
    {
        const wxString path = folder.File("enc.tle");
        WriteWholeFile(path, c.bytes);
        TLEList list;
        EXPECT_TRUE(list.LoadFile(path, false));
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_EQ(list.front().name, c.name);
    }
}

TEST(TLEList, SortByNameIgnoresCaseAndKeepsTheFileOrderOfEqualNames)
{
    TempFolder folder;
    const wxString path = folder.File("sort.tle");
    // Alpha precedes alpha because they compare equal ignoring case and Alpha comes first in the
    // file; beta sorts after both.
    WriteWholeFile(path, "beta\n" + L1a + "\n" + L2a + "\nAlpha\n" + L1a + "\n" + L2a + "\nalpha\n" + L1b + "\n" + L2b + "\n");
    TLEList list;
    ASSERT_TRUE(list.LoadFile(path, true));
    EXPECT_EQ(Names(list), (std::vector<wxString>{"Alpha", "alpha", "beta"}));

    // Reversing the file order reverses the pair, showing the sort is stable rather than putting
    // upper case first.
    WriteWholeFile(path, "alpha\n" + L1a + "\n" + L2a + "\nAlpha\n" + L1b + "\n" + L2b + "\n");
    ASSERT_TRUE(list.LoadFile(path, true));
    EXPECT_EQ(Names(list), (std::vector<wxString>{"alpha", "Alpha"}));
}

TEST(TLEList, LoadsTheWholeGeostationaryFile)
{
    TLEList list;
    ASSERT_TRUE(list.LoadFile(GeoFile(), false));
    // The sample file's full count; any set the reader rejected would lower it.
    EXPECT_EQ(list.size(), 568u);
    EXPECT_EQ(list.front().name, "TDRS 3");
    EXPECT_EQ(list.back().name, "TJS-24");
    EXPECT_EQ(list.back().line2, "2 69235   0.1741  90.7771 0000773 119.6067  81.4825  1.00270401   898");
}

TEST(TLEList, FileThatDoesNotOpenIsReportedOnceAndLeavesTheListEmpty)
{
    TempFolder folder;
    LogCapture log;
    TLEList list;
    list.Add({"old", L1a, L2a});
    list.name = "old.tle";
    EXPECT_FALSE(list.LoadFile(folder.File("missing.tle"), true));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.name.empty());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, wxLOG_Error);
    EXPECT_EQ(log.entries[0].text, "Error - Failed to open file:\n" + folder.File("missing.tle"));
}

TEST(TLEList, ReadErrorGivesFalse)
{
    // A folder opens as a file on this system, but reading it fails.
    TempFolder folder;
    TLEList list;
    EXPECT_FALSE(list.LoadFile(folder.Path(), false));
    EXPECT_TRUE(list.empty());
}

// Without a byte-order mark: other element-set readers take the mark for part of the first name
// or refuse the whole file.
TEST(TLEList, SaveFileWritesUtf8WithoutAByteOrderMarkWithNothingAfterTheLastSet)
{
    TLEList list;
    // The name holds a non-ASCII character, saved as its two UTF-8 bytes.
    list.Add({"GEO " + wxString(wxUniChar(0xB0)) + " 1", L1a, L2a});
    list.Add({"other", L1b, L2b});
    TempFolder folder;
    const wxString path = folder.File("out.tle");
    LogCapture log;
    ASSERT_TRUE(list.SaveFile(path, ""));
    // Each name and element line ends in a single LF, including the last, and the set order is
    // kept.
    EXPECT_EQ(ReadWholeFile(path), "GEO \xC2\xB0 1\n" + L1a + "\n" + L2a + "\nother\n" + L1b + "\n" + L2b + "\n");
    // A successful save records the path as the list's name.
    EXPECT_EQ(list.name, path);
    EXPECT_TRUE(log.entries.empty());

    // The filter compares letter case exactly.
    ASSERT_TRUE(list.SaveFile(path, "GEO"));
    EXPECT_EQ(ReadWholeFile(path), "GEO \xC2\xB0 1\n" + L1a + "\n" + L2a + "\n");
    ASSERT_TRUE(list.SaveFile(path, "geo"));
    EXPECT_EQ(ReadWholeFile(path), "");
}

TEST(TLEList, SavedFileLoadsBackUnchanged)
{
    TLEList list;
    ASSERT_TRUE(list.LoadFile(GeoFile(), false));
    TempFolder folder;
    ASSERT_TRUE(list.SaveFile(folder.File("copy.tle"), ""));
    TLEList back;
    // Compares field by field in order, so any change in trimming, decoding or line ends between
    // save and load shows up.
    ASSERT_TRUE(back.LoadFile(folder.File("copy.tle"), false));
    ASSERT_EQ(back.size(), list.size());
    auto b = back.begin();
    for (const TLEData& set : list)
    {
        EXPECT_EQ(b->name, set.name);
        EXPECT_EQ(b->line1, set.line1);
        EXPECT_EQ(b->line2, set.line2);
        ++b;
    }
}

// A name line holds the whole name, as the reader takes one: a line end in it would part the name
// from its element lines.
TEST(TLEList, NamesWithLineEndsAreWrittenAsTheyReadBack)
{
    TLEList list;
    // LineEndNames pairs each name as written with the name the reader should return; the saved
    // file must give back one set per name, each with its element lines intact.
    for (const LineEndName& c : LineEndNames())
        list.Add({c.written, L1a, L2a});
    TempFolder folder;
    ASSERT_TRUE(list.SaveFile(folder.File("names.tle"), ""));
    TLEList back;
    LogCapture log;
    ASSERT_TRUE(back.LoadFile(folder.File("names.tle"), false));
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
    ASSERT_EQ(back.size(), LineEndNames().size());
    auto b = back.begin();
    for (const LineEndName& c : LineEndNames())
    {
        EXPECT_EQ(b->name, c.read);
        EXPECT_EQ(b->line1, wxString(L1a));
        EXPECT_EQ(b->line2, wxString(L2a));
        ++b;
    }
}

TEST(TLEList, WriteThatFailsWhenTheFileIsFlushedIsAnError)
{
    // Writes to /dev/full succeed into the buffer and fail when it is flushed: such a save
    // used to be reported as written.
    if (!Prerequisite(std::filesystem::exists("/dev/full"), "/dev/full"))
        return;
    TLEList list;
    list.Add({"A", L1a, L2a});
    LogCapture log;
    EXPECT_FALSE(list.SaveFile("/dev/full", ""));
    // A failed save clears the list's name, so it no longer points at a file that was not written.
    EXPECT_TRUE(list.name.empty());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, wxLOG_Error);
    EXPECT_EQ(log.entries[0].text, "Error Writing to File:\n/dev/full");
}

TEST(TLEList, NameThatCannotBeWrittenAsUtf8FailsTheSaveAndLeavesTheFile)
{
    // A value beyond U+10FFFF has no UTF-8 form: the save must fail rather than drop the name.
    // (wx asserts on it too; that report is not this test's concern.)
    wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    TempFolder folder;
    const wxString path = folder.File("out.tle");
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    TLEList list;
    list.Add({"Good", L1a, L2a});
    list.Add({"Bad " + wxString(wxUniChar(0x110000)), L1b, L2b});
    LogCapture log;
    EXPECT_FALSE(list.SaveFile(path, ""));
    wxSetAssertHandler(assertHandler);
    EXPECT_TRUE(list.name.empty());
    ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
    EXPECT_EQ(log.entries[0].level, wxLOG_Error);
    EXPECT_EQ(log.entries[0].text, "Error Writing to File:\n" + path);
    // The earlier contents survive, so a failed save does not truncate the target file.
    EXPECT_EQ(ReadWholeFile(path), "old");
}

TEST(TLEList, OutputFileThatDoesNotOpenIsReportedOnce)
{
    TempFolder folder;
    TLEList list;
    list.Add({"A", L1a, L2a});
    LogCapture log;
    // The folder does not exist, so opening the output fails and one error names the path.
    const wxString path = folder.Path() + "/no such folder/out.tle";
    EXPECT_FALSE(list.SaveFile(path, ""));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].text, "Error - Failed to open file:\n" + path);
}

TEST(TLEList, ProposedSaveName)
{
    TLEList list;
    EXPECT_EQ(list.ProposedSaveName(""), "SatelliteTLEList");
    list.name = "/data/sats/geo.txt";
    // Without a title, the list's path is used minus its extension.
    EXPECT_EQ(list.ProposedSaveName(""), "/data/sats/geo");
    // A title takes precedence; here the colon becomes '-' and each space becomes '_'.
    EXPECT_EQ(list.ProposedSaveName("Sydney: GEO list"), "Sydney-_GEO_list");
    // A title left with no usable characters falls back to the default name.
    EXPECT_EQ(list.ProposedSaveName("***"), "SatelliteTLEList");
}

TEST(TLEList, GetDesignationFromLaunchYearNumberAndPiece)
{
    struct Case
    {
        std::string columns10to17;
        wxString designation;
    };
    // Columns 10–11 give the year, 12–14 the launch number and 15–17 the piece with trailing
    // blanks dropped; years up to 50 get 20 and years from 51 get 19, so "98067A  " gives
    // 1998-067A and "50001A  " gives 2050-001A.
    const Case cases[] = {
        {"98067A  ", "1998-067A"}, {"05001B  ", "2005-001B"}, {"50001A  ", "2050-001A"},
        {"51001A  ", "1951-001A"}, {"        ", "20  -"},     {"80230ABC", "1980-230ABC"},
    };
    for (const Case& c : cases)
    {
        TLEData set;
        // Nine characters precede the slot, so the case text fills columns 10 to 17.
        set.line1 = "1 11801U " + c.columns10to17 + " 80230.29629788  .01431103  00000-0  14311-1 0    13";
        EXPECT_EQ(TLEList::GetDesignation(set), c.designation) << c.columns10to17;
    }
    // Columns past the end of a short line give fewer or no characters.
    TLEData shortLine;
    shortLine.line1 = "1 11801U 980";
    // Only columns 10–12 exist, giving year 98 and a launch number cut to "0".
    EXPECT_EQ(TLEList::GetDesignation(shortLine), "1998-0");
    shortLine.line1 = "1 1";
    EXPECT_EQ(TLEList::GetDesignation(shortLine), "20-");
}

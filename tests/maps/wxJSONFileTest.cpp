/*
 * Tests wxJSONFile's reading from a stream and writing to a file, using LogCapture to check both
 * the result and the log messages. ParseText feeds a string through a memory stream under a fixed
 * name, so each case's log can be compared exactly. The reading tests cover tolerated extensions,
 * rejected inputs, deep nesting and a stream whose file could not be opened. The writing tests
 * check the styled layout, a round trip and three failing targets.
 */
#include <gtest/gtest.h>

#include <string>

#include <json/value.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include "MapTestFiles.h"
#include "wxJSONFile.h"

namespace
{

// Result of one parse: the loader's return value, the tree it filled, and every log entry made
// during the call.
struct Parse
{
    bool ok = false;
    Json::Value root;
    std::vector<LogCapture::Entry> log;
};

// Name handed to the loader as the file name; failure messages end with it, so the tests compare
// against it.
const wxString kName = "text.json";

Parse ParseText(const std::string& text)
{
    Parse parse;
    // LogCapture is created before the stream and the load so that it records their messages; its
    // entries are copied out before it is destroyed on return.
    LogCapture log;
    wxMemoryInputStream input(text.data(), text.size());
    parse.ok = wxJSONFile::LoadFromFile(input, parse.root, kName);
    parse.log = log.entries;
    return parse;
}

} // namespace

TEST(wxJSONFile, TolerantReading)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool ok;
    };
    // Each case gives the input text and whether the load must succeed; any case that fails must
    // log exactly two entries.
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF{\"a\": 1}", true},
        {"comments", "// note\n{\"a\": /* one */ 1}\n", true},
        {"trailing commas", "{\"a\": [1, 2,],}", true},
        {"an array at the top", "[1, 2]", true},
        {"a number alone", "42", false},
        {"a string alone", "\"text\"", false},
        {"empty", "", false},
        // jsoncpp stops at these where the original library only warned.
        {"TRUE in capitals", "{\"a\": TRUE}", false},
        {"a missing final brace", "{\"a\": 1", false},
        {"joined strings", "{\"a\": \"x\" \"y\"}", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Parse parse = ParseText(c.text);
        EXPECT_EQ(parse.ok, c.ok);
        if (c.ok)
            EXPECT_TRUE(parse.log.empty());
        else
        {
            // The parser's own text, then the program's with the file's name.
            ASSERT_EQ(parse.log.size(), 2u);
            EXPECT_EQ(parse.log[0].level, wxLOG_Error);
            EXPECT_FALSE(parse.log[0].text.empty());
            EXPECT_EQ(parse.log[1].text, "ERROR: the JSON document is not well-formed\n" + kName + "\n");
        }
    }
    // The comments case is parsed again to check that its value survives, not only that loading
    // succeeded.
    EXPECT_EQ(ParseText("// note\n{\"a\": /* one */ 1}\n").root["a"].asInt(), 1);
}

TEST(wxJSONFile, NestingBeyondTheParserLimitIsAnError)
{
    // 5000 nested arrays, a depth the parser refuses; the result is the same two-entry failure
    // that malformed text gives.
    const Parse parse = ParseText(std::string(5000, '[') + std::string(5000, ']'));
    EXPECT_FALSE(parse.ok);
    ASSERT_EQ(parse.log.size(), 2u);
    EXPECT_EQ(parse.log[1].text, "ERROR: the JSON document is not well-formed\n" + kName + "\n");
}

TEST(wxJSONFile, UnusableStream)
{
    TempFolder folder;
    LogCapture log;
    const wxString path = folder.File("missing.json");
    wxFFileInputStream input(path, "rb");
    // Opening a missing file already logs through the stream, so the count is taken here and only
    // the loader's one added message is checked afterwards.
    const size_t before = log.entries.size(); // the file stream's own message
    Json::Value root;
    EXPECT_FALSE(wxJSONFile::LoadFromFile(input, root, path));
    ASSERT_EQ(log.entries.size(), before + 1);
    EXPECT_EQ(log.entries.back().text, "JSON file input stream error!\n" + path + "\n");
}

// JSON has no byte-order mark (RFC 8259); the reader still takes one, as other programs write.
TEST(wxJSONFile, SavedFileHasNoMarkAndReadsBackEqual)
{
    Json::Value root(Json::objectValue);
    root["name"] = "Zürich & \"quotes\"";
    root["list"].append(151.2093456789);
    root["list"].append(-33);
    root["list"].append(true);
    root["nested"]["empty"] = Json::Value(Json::arrayValue);

    TempFolder folder;
    const wxString path = folder.File("out.json");
    LogCapture log;
    ASSERT_TRUE(wxJSONFile::SaveToFile(wxFileName(path), root));
    EXPECT_TRUE(log.entries.empty());
    const std::string bytes = ReadWholeFile(path);
    EXPECT_EQ(bytes.substr(0, 2), "{\n");
    // Styled: one member or element per line, three blanks per level, ten significant digits,
    // UTF-8 as it is.
    EXPECT_NE(bytes.find("\n   \"list\" : \n   [\n      151.2093457,\n      -33,\n      true\n   ],"),
              std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("\"Z\xC3\xBCrich & \\\"quotes\\\"\""), std::string::npos);

    wxFFileInputStream input(path, "rb");
    Json::Value back;
    ASSERT_TRUE(wxJSONFile::LoadFromFile(input, back, path));
    // Styled output keeps ten significant digits, so 151.2093456789 is written as 151.2093457; the
    // expected tree is changed to that before comparing.
    root["list"][0] = 151.2093457; // as written
    EXPECT_EQ(back, root);
}

TEST(wxJSONFile, SaveFailures)
{
    TempFolder folder;
    Json::Value root(Json::objectValue);
    {
        LogCapture log;
        // An empty file name fails with a single message whose name part is empty.
        EXPECT_FALSE(wxJSONFile::SaveToFile(wxFileName(), root));
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].text, "Error saving to JSON file:\n");
    }
    {
        // The file class's own message first, then the program's two.
        const wxString path = folder.Path() + "/missing/out.json";
        LogCapture log;
        EXPECT_FALSE(wxJSONFile::SaveToFile(wxFileName(path), root));
        ASSERT_EQ(log.entries.size(), 3u);
        EXPECT_EQ(log.entries[1].text, "Error - Failed to open file:\n" + path);
        EXPECT_EQ(log.entries[2].text, "Error saving to JSON file:\n" + path);
    }
    {
        // A device that takes no byte: the failure shows only when the buffer goes out.
        LogCapture log;
        // /dev/full opens without error but fails on write, so no open-failure message appears,
        // only the write error followed by the save error.
        EXPECT_FALSE(wxJSONFile::SaveToFile(wxFileName("/dev/full"), root));
        ASSERT_EQ(log.entries.size(), 2u);
        EXPECT_EQ(log.entries[0].text, "Error Writing to File:\n/dev/full");
        EXPECT_EQ(log.entries[1].text, "Error saving to JSON file:\n/dev/full");
    }
}

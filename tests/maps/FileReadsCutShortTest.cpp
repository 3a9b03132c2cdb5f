// Files whose reading breaks off part-way (a disc error, or a file changed while it is read):
// no reader takes what it got for the whole file, and a piece of a line is never read as a line.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "EphemDat.h"
#include "HorizonList.h"
#include "MapList.h"
#include "MapTestFiles.h"
#include "SatList.h"
#include "TLEList.h"
#include "TextLineReader.h"

namespace
{

// Text of at least three blocks: the last block read is well past the first lines.
constexpr size_t kLongFile = 3 * TextLineReader::kBlockBytes;

std::string Repeated(const std::string& head, const std::string& (*line)(size_t), const std::string& tail)
{
    std::string bytes = head;
    for (size_t i = 0; bytes.size() < kLongFile; ++i)
        bytes += line(i);
    return bytes + tail;
}

std::string Numbered(const char* format, size_t i)
{
    char line[256];
    std::snprintf(line, sizeof line, format, i, i);
    return line;
}

const std::string& SiteLine(size_t i)
{
    static std::string line;
    return line = Numbered("-33.%05zu,151.2,0,Site %zu\n", i);
}

const std::string& WaypointLine(size_t i)
{
    static std::string line;
    return line = Numbered("<wpt lat=\"-33.%05zu\" lon=\"151.2\"><name>Site %zu</name></wpt>\n", i);
}

const std::string& PlacemarkLine(size_t i)
{
    static std::string line;
    return line = Numbered("<Placemark><name>Site %zu</name><Point><coordinates>151.2,-33.%05zu</coordinates>"
                           "</Point></Placemark>\n",
                           i);
}

const std::string& FeatureLine(size_t i)
{
    static std::string line;
    return line = Numbered("{\"type\": \"Feature\", \"properties\": {\"name\": \"Site %zu\"}, \"geometry\": "
                           "{\"type\": \"Point\", \"coordinates\": [151.2, -33.%05zu]}},\n",
                           i);
}

const std::string& SatelliteLine(size_t i)
{
    static std::string line;
    return line = Numbered("%zu.5,\"Sat %zu\"\n", i % 300);
}

const std::string& RemarkLine(size_t i)
{
    static std::string line;
    return line = Numbered("REMARK %zu: THE PARAMETERS BELOW ARE VALID FOR THIRTY DAYS %zu\n", i);
}

// The real element-set file, again and again.
std::string ElementSets()
{
    const std::string sets = ReadWholeFile(TestDataFile("tle") + "/geo-2026-08.txt");
    std::string bytes;
    while (!sets.empty() && bytes.size() < kLongFile)
        bytes += sets;
    return bytes;
}

// An ephemeris whose keywords come after three blocks of remarks.
std::string LongEphemeris()
{
    const std::string ephemeris = ReadWholeFile(TestDataFile("ephemeris") + "/TestSet177E.txt");
    const size_t second = ephemeris.find('\n') + 1;
    return Repeated(ephemeris.substr(0, second), RemarkLine, ephemeris.substr(second));
}

// Loads path with every block read let through but the last.
template <class Load>
bool LoadCutShort(const wxString& path, Load load)
{
    const int reads = CountBlockReads([&] { load(path); });
    FailingReads failing(reads - 1);
    return load(path);
}

} // namespace

TEST(FileReadsCutShort, EveryReaderFailsWithTheReadError)
{
    const struct
    {
        const char* name;
        std::string bytes;
        std::function<bool(const wxString&)> load;
        wxString message; // the error logged, the path added to it when it ends in a line end
        bool lineEndAfterPath = false;
    } readers[] = {
        {"sites.maplist", Repeated("P\n", SiteLine, ""), [](const wxString& p) { return MapList().LoadFile(p); },
         "Error Reading from File:\n"},
        {"sites.gpx", Repeated("<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">\n", WaypointLine, "</gpx>\n"),
         [](const wxString& p) { return MapList().LoadFile(p); }, "Error Reading from File:\n"},
        {"sites.kml", Repeated("<kml><Document>\n", PlacemarkLine, "</Document></kml>\n"),
         [](const wxString& p) { return MapList().LoadFile(p); }, "Error Reading from File:\n"},
        {"sites.geojson",
         Repeated("{\"type\": \"FeatureCollection\", \"features\": [\n", FeatureLine,
                  "{\"type\": \"Feature\", \"geometry\": null}]}\n"),
         [](const wxString& p) { return MapList().LoadFile(p); }, "JSON file input stream error!\n", true},
        {"eleven.txt", LongEphemeris(), [](const wxString& p) { return EphemDat().ReadFile(p); },
         "Error Reading from File:\n"},
        // These two fail without a message of their own; their callers say what was not loaded.
        {"satellites.csv", Repeated("", SatelliteLine, ""),
         [](const wxString& p) {
             SatList list;
             return list.LoadFile(p, wxString()) || !list.empty();
         },
         ""},
        {"sets.txt", ElementSets(), [](const wxString& p) { return TLEList().LoadFile(p, false); }, ""},
    };
    TempFolder folder;
    for (const auto& reader : readers)
    {
        SCOPED_TRACE(reader.name);
        const wxString path = WriteBytes(folder, reader.name, reader.bytes);
        {
            LogCapture log;
            ASSERT_TRUE(reader.load(path)) << log.AllText();
        }
        LogCapture log;
        EXPECT_FALSE(LoadCutShort(path, reader.load));
        wxString expected = reader.message.EndsWith("\n") ? reader.message + path : reader.message;
        if (reader.lineEndAfterPath)
            expected += "\n";
        if (expected.empty())
            EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
        else
        {
            EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
            EXPECT_EQ(log.entries.empty() ? wxString() : log.entries[0].text, expected);
        }
    }
}

// A horizon profile keeps its points up to a bad line: the same up to a failed read, which is
// then reported, without a point read from the piece of a line the failure cut.
TEST(FileReadsCutShort, AHorizonKeepsTheWholeLinesBeforeTheFailedBlock)
{
    TempFolder folder;
    std::string bytes;
    size_t lines = 0;
    for (; bytes.size() < kLongFile; ++lines)
        bytes += Numbered("%zu.125,12.5,Ridge %zu\n", lines);
    const wxString path = WriteBytes(folder, "horizon.txt", bytes);

    HorizonList horizon;
    LogCapture log;
    LoadCutShort(path, [&](const wxString& p) {
        horizon.LoadFile(p);
        return true;
    });
    ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_EQ(log.entries[0].text, "Error Reading from File:\n" + path);
    ASSERT_GT(horizon.size(), 100u);
    ASSERT_LT(horizon.size(), lines);
    size_t i = 0;
    for (const HorizonPoint& point : horizon)
    {
        EXPECT_EQ(point.azimuth, static_cast<double>(i) + 0.125);
        EXPECT_EQ(point.elevation, 12.5);
        EXPECT_EQ(point.label, wxString::Format("Ridge %zu", i));
        ++i;
    }
}

// The GeoJSON file read is the one that was checked: replaced by a pipe after the check (which
// would wait for a writer), or grown past the size limit, its content as checked loads.
TEST(FileReadsCutShort, AGeoJSONFileChangedAfterItsCheckIsReadAsChecked)
{
    static wxString checked;
    static wxString fifo;
    static bool swapped = false;
    for (const bool toPipe : {true, false})
    {
        SCOPED_TRACE(toPipe ? "swapped for a pipe" : "grown past the limit");
        TempFolder folder;
        checked = WriteBytes(folder, "site.geojson", "{\"type\": \"Point\", \"coordinates\": [151.2, -33.9]}");
        fifo = toPipe ? folder.File("fifo") : wxString();
        ASSERT_TRUE(fifo.empty() || ::mkfifo(fifo.fn_str(), 0600) == 0);
        swapped = false;
        // At the first block read, which comes after the check.
        const ReadBlockHook previous = SetReadBlockHook([] {
            if (!swapped)
                swapped = fifo.empty() ? ::truncate(checked.fn_str(), static_cast<off_t>(kMaxReadFileBytes + 1)) == 0
                                       : ::rename(fifo.fn_str(), checked.fn_str()) == 0;
            return true;
        });
        std::string why;
        const bool loaded = RunBounded(
            [&] {
                MapList list;
                return list.LoadFile(checked) && swapped && list.size() == 2 && list.front().latitude == -33.9;
            },
            512, 10, why);
        SetReadBlockHook(previous);
        EXPECT_TRUE(loaded) << why;
    }
}

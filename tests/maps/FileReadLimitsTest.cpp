// What the readers of users' files refuse: what is no regular file (it may never end), files
// beyond the size no real list reaches, and map lists that would give more points than the list
// may hold. Each load runs in a child process with bounded memory and time, so a reader that
// does not refuse fails the test instead of exhausting the machine.
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "EphemDat.h"
#include "HorizonList.h"
#include "MapList.h"
#include "MapTestFiles.h"
#include "Platform.h"
#include "SatList.h"
#include "TLEList.h"

namespace
{

// Memory a refused or bounded load may take beyond what the test program holds already.
constexpr unsigned long kBoundMegabytes = 1024;
constexpr unsigned kBoundSeconds = 20;

// Runs load in a bounded child with the log captured; true when load returned false and an
// error containing expected was logged. Prints what happened otherwise.
bool RefusedWith(const std::function<bool()>& load, const wxString& expected, std::string& why)
{
    return RunBounded(
        [&] {
            LogCapture log;
            const bool loaded = load();
            const bool said = log.AllText().Contains(expected) && log.ErrorCount() == 1;
            if (loaded || !said)
                std::fprintf(stderr, "loaded %d, log:\n%s\n", loaded, static_cast<const char*>(log.AllText().utf8_str()));
            return !loaded && said;
        },
        kBoundMegabytes, kBoundSeconds, why);
}

} // namespace

TEST(FileReadLimits, EveryReaderRefusesDevicesPipesAndFilesBeyondTheLimit)
{
    TempFolder folder;
    const wxString fifo = folder.File("sites.txt");
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
    // Sparse: no disc space is used, and the size is one byte over the limit.
    const wxString huge = folder.File("huge.txt");
    ASSERT_TRUE(WriteWholeFile(huge, ""));
    ASSERT_EQ(::truncate(huge.fn_str(), static_cast<off_t>(kMaxReadFileBytes + 1)), 0);

    struct File
    {
        const char* what;
        wxString path;
        wxString message;
    };
    const File files[] = {
        {"/dev/zero", "/dev/zero", "Error - Not a regular file (a device, a pipe or a socket):\n/dev/zero"},
        {"a FIFO", fifo, "Error - Not a regular file (a device, a pipe or a socket):\n" + fifo},
        {"a sparse file over the limit", huge, "Error - File too large to read (over 256 MB):\n" + huge},
    };
    // Map lists are read by the extension of their name; a device or a FIFO has none, so each
    // format gets the file under a name of its own (a link).
    struct Reader
    {
        const char* what;
        const char* ext;
        std::function<bool(const wxString&)> load;
    };
    const Reader readers[] = {
        {"map list text", "txt", [](const wxString& p) { return MapList().LoadFile(p); }},
        {"AMG list", "amg", [](const wxString& p) { return MapList().LoadFile(p); }},
        {"GPX", "gpx", [](const wxString& p) { return MapList().LoadFile(p); }},
        {"KML", "kml", [](const wxString& p) { return MapList().LoadFile(p); }},
        {"GeoJSON", "geojson", [](const wxString& p) { return MapList().LoadFile(p); }},
        {"element sets", "tle", [](const wxString& p) { return TLEList().LoadFile(p, true); }},
        {"satellite list", "csv", [](const wxString& p) { return SatList().LoadFile(p, wxString()); }},
        {"ephemeris", "dat", [](const wxString& p) { return EphemDat().ReadFile(p); }},
        {"horizon", "txt", [](const wxString& p) { return HorizonList().LoadFile(p); }},
    };
    int links = 0;
    for (const File& file : files)
    {
        for (const Reader& reader : readers)
        {
            SCOPED_TRACE(std::string(reader.what) + " reading " + file.what);
            const wxString link = folder.File(wxString::Format("link%d.%s", ++links, reader.ext));
            ASSERT_EQ(::symlink(file.path.fn_str(), link.fn_str()), 0);
            wxString expected = file.message;
            expected.Replace(file.path, link);
            std::string why;
            EXPECT_TRUE(RefusedWith([&] { return reader.load(link); }, expected, why)) << why;
        }
    }
}

// "R 1" turns every later point line into a circle of 363 points: half a million such lines
// would give 180 million points (some 23 GB). The load stops at the list's limit instead.
TEST(FileReadLimits, AMapListGivingMorePointsThanTheLimitIsRefused)
{
    TempFolder folder;
    std::string circles = "R 1\n";
    for (int i = 0; i < 500000; ++i)
        circles += "0,0\n";
    const wxString path = WriteBytes(folder, "circles.maplist", circles);
    std::string why;
    EXPECT_TRUE(RefusedWith(
        [&] {
            MapList list;
            return list.LoadFile(path) || !list.empty();
        },
        "The file gives more than 2000000 points.\n" + path, why))
        << why;
}

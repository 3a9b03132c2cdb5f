// Files the program writes, read by an independent reader (GDAL's ogrinfo), and round trips
// from KML to KML and GeoJSON to GeoJSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MapList.h"
#include "MapShape.h"
#include "MapTestFiles.h"

extern char** environ;

namespace
{

// Full path of program on PATH, or empty.
std::string FindProgram(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size())
    {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return std::string();
}

// Runs the program with its arguments (no shell) and returns what it wrote to both outputs.
std::string Run(const std::vector<std::string>& args)
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string output;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, got);
    close(fds[0]);
    if (spawned == 0)
        waitpid(pid, nullptr, 0);
    return output;
}

struct OgrReport
{
    std::string output;
    int featureCount = -1;
    std::vector<std::string> geometries; // the WKT type of each feature, in order
    std::vector<std::string> names;      // "Name" fields (KML), in order
};

// ogrinfo over every layer of the file; driverOptions pick the driver.
OgrReport OgrInfo(const std::string& ogrinfo, const wxString& path, const std::vector<std::string>& driverOptions = {})
{
    std::vector<std::string> args = {ogrinfo};
    args.insert(args.end(), driverOptions.begin(), driverOptions.end());
    args.insert(args.end(), {"-ro", "-al", std::string(path.utf8_str())});
    OgrReport report;
    report.output = Run(args);
    static const std::regex count("Feature Count: ([0-9]+)");
    static const std::regex geometry("^  (POINT|MULTIPOINT|LINESTRING|MULTILINESTRING|POLYGON|MULTIPOLYGON)( Z)? \\(");
    static const std::regex name("^  Name \\(String\\) = (.*)$");
    size_t at = 0;
    while (at < report.output.size())
    {
        size_t end = report.output.find('\n', at);
        if (end == std::string::npos)
            end = report.output.size();
        const std::string line = report.output.substr(at, end - at);
        std::smatch m;
        if (std::regex_search(line, m, count))
            report.featureCount = std::max(report.featureCount, 0) + std::stoi(m[1]);
        else if (std::regex_search(line, m, geometry))
            report.geometries.push_back(m[1]);
        else if (std::regex_search(line, m, name))
            report.names.push_back(m[1]);
        at = end + 1;
    }
    return report;
}

// A list of every kind the program writes: a labelled and an unlabelled plotted point, a run,
// a lone run point, a circle and an elevation contour with its labels.
MapList SampleList()
{
    MapList list;
    MapPoint p;
    p.colour = wxColour(255, 0, 0);
    p.type = kMapPoints;
    p.latitude = -33.86;
    p.longitude = 151.21;
    p.label = "Sydney & harbour";
    list.AddPoint(p);
    list.AddBreak();
    p.latitude = -37.81;
    p.longitude = 144.96;
    p.label.clear();
    list.AddPoint(p);
    list.AddBreak();
    p.type = kMapRun;
    for (double longitude : {140.0, 145.0, 150.0})
    {
        p.latitude = -30;
        p.longitude = longitude;
        p.altitude = 100;
        p.altitudeMode = 1;
        list.AddPoint(p);
    }
    list.AddBreak();
    p.latitude = -20;
    list.AddPoint(p);
    list.AddBreak();
    list.AddCircle(-27.47, 153.03, 200, wxColour(0, 0, 255), "Brisbane", kNoAltitude, 0);
    list.AddElevationContour(20, 156, 0, 42164.57, wxColour(0, 128, 0), 0);
    return list;
}

} // namespace

TEST(MapListInterchange, OgrInfoOpensWrittenKML)
{
    const std::string ogrinfo = FindProgram("ogrinfo");
    if (!Prerequisite(!ogrinfo.empty(), "ogrinfo (Debian's gdal-bin), the independent reader"))
        return;
    TempFolder folder;
    const wxString path = folder.File("contours.kml");
    MapList list = SampleList();
    LogCapture log;
    // A comment with "--" in it, which an XML comment may not hold.
    list.SaveData(path, "//File created by Orvanta 1.0 -- test \n");
    EXPECT_TRUE(log.entries.empty()) << log.AllText();

    // Placemarks: 2 points and 4 contour labels, then the run, the lone run point as a point,
    // the circle and the contour line. Both of GDAL's KML drivers: libkml, and the expat one.
    const std::vector<std::string> geometries = {"POINT", "POINT",      "POINT", "POINT",      "POINT",
                                                 "POINT", "LINESTRING", "POINT", "LINESTRING", "LINESTRING"};
    for (const auto& options : {std::vector<std::string>{}, std::vector<std::string>{"--config", "GDAL_SKIP", "LIBKML"}})
    {
        SCOPED_TRACE(options.empty() ? "LIBKML" : "KML");
        const OgrReport report = OgrInfo(ogrinfo, path, options);
        EXPECT_EQ(report.featureCount, 10) << report.output;
        EXPECT_EQ(report.geometries, geometries) << report.output;
        ASSERT_FALSE(report.names.empty()) << report.output;
        EXPECT_EQ(report.names[0], "Sydney & harbour");
        EXPECT_EQ(report.output.find("ERROR"), std::string::npos) << report.output;
    }
}

TEST(MapListInterchange, OgrInfoOpensWrittenGeoJSON)
{
    const std::string ogrinfo = FindProgram("ogrinfo");
    if (!Prerequisite(!ogrinfo.empty(), "ogrinfo (Debian's gdal-bin), the independent reader"))
        return;
    TempFolder folder;
    MapList list = SampleList();
    for (const char* name : {"contours.geojson", "contours.json"})
    {
        SCOPED_TRACE(name);
        const wxString path = folder.File(name);
        LogCapture log;
        list.SaveData(path, "//File created by Orvanta 1.0 \n");
        // The run's altitudes are above ground: the writer's warning, nothing else.
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_TRUE(log.entries[0].text.StartsWith("Warning: GeoJSON cannot differentiate"));
        // JSON holds no byte-order mark: GDAL reads past one, strict readers refuse the file.
        EXPECT_EQ(ReadWholeFile(path).substr(0, 1), "{");

        // Red: a MultiPoint of the lone position and a MultiLineString of the run; blue: the
        // circle; green: the contour; then Point features for the two plotted points, the
        // circle's label, the contour line's four labelled points and its four label points.
        std::vector<std::string> geometries = {"MULTIPOINT", "MULTILINESTRING", "MULTILINESTRING",
                                               "MULTILINESTRING"};
        geometries.resize(geometries.size() + 11, "POINT");
        const OgrReport report = OgrInfo(ogrinfo, path);
        EXPECT_EQ(report.featureCount, 15) << report.output;
        EXPECT_EQ(report.geometries, geometries) << report.output;
        EXPECT_EQ(report.output.find("ERROR"), std::string::npos) << report.output;
    }
}

TEST(MapListInterchange, KMLToKML)
{
    MapList first;
    ASSERT_TRUE(first.LoadFile(MapFixture("harbour.kml")));
    TempFolder folder;
    const wxString path = folder.File("again.kml");
    first.SaveData(path, "");
    MapList second;
    ASSERT_TRUE(second.LoadFile(path));

    EXPECT_EQ(ShapeOf(second), ShapeOf(first));
    const std::vector<MapPoint> a = PointsOf(first);
    const std::vector<MapPoint> b = PointsOf(second);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i].label, a[i].label);
        EXPECT_EQ(b[i].colour, a[i].colour);
        EXPECT_EQ(b[i].altitude, a[i].altitude);
        EXPECT_EQ(b[i].altitudeMode, a[i].altitudeMode);
    }
}

TEST(MapListInterchange, GeoJSONToGeoJSON)
{
    MapList first;
    ASSERT_TRUE(first.LoadFile(MapFixture("stations.geojson")));
    TempFolder folder;
    first.SaveData(folder.File("once.geojson"), "//comment");
    MapList second;
    LogCapture log;
    ASSERT_TRUE(second.LoadFile(folder.File("once.geojson")));
    EXPECT_TRUE(log.entries.empty()) << log.AllText(); // "//" and "style" are passed over

    // Lines come back as unlabelled runs, grouped by colour; every plotted point and every
    // labelled point as a plotted point with its label.
    const std::vector<MapShape> expected = {
        {-33.9461, 151.1772, 0}, {-34.2, 151.0, 0}, {-34.4278, 150.8931, 0}, kBreakShape,
        {-33.0, 151.0, 0}, {-33.0, 151.5, 0}, {-33.5, 151.5, 0}, {-33.5, 151.0, 0}, {-33.0, 151.0, 0}, kBreakShape,
        {-33.2, 151.2, 0}, {-33.2, 151.3, 0}, {-33.3, 151.3, 0}, {-33.2, 151.2, 0}, kBreakShape,
        {-33.9461, 151.1772, 1}, kBreakShape, // Gateway A
        {-34.4278, 150.8931, 1}, kBreakShape, // Relay site 2
        {-33.9461, 151.1772, 1}, kBreakShape, // Backhaul's first point
        {-33.0, 151.0, 1}, kBreakShape,       // Exclusion zone's first point
        {-33.0, 151.0, 1}, kBreakShape,       // Survey marks
        {-33.1, 151.0, 1}, kBreakShape,
    };
    EXPECT_EQ(ShapeOf(second), expected);
    const std::vector<MapPoint> points = PointsOf(second);
    ASSERT_EQ(points.size(), 18u);
    EXPECT_EQ(points[0].label, "");
    EXPECT_EQ(points[0].colour, wxColour(0x55, 0x55, 0x55));
    EXPECT_EQ(points[3].colour, wxColour(0, 128, 255));
    const std::vector<wxString> labels = {"Gateway A", "Relay site 2", "Backhaul", "Exclusion zone", "Survey marks", ""};
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(points[12 + i].label, labels[i]);
    EXPECT_EQ(points[12].altitude, 57);
    EXPECT_EQ(points[12].colour, wxColour(255, 120, 0));

    // What the writer wrote, it writes again the same way.
    second.SaveData(folder.File("twice.geojson"), "//comment");
    MapList third;
    ASSERT_TRUE(third.LoadFile(folder.File("twice.geojson")));
    EXPECT_EQ(ShapeOf(third), ShapeOf(second));
}

// JSON may not start with a byte-order mark, and the strict readers of Python and Node refuse a
// file that does; the writer used to put one there.
TEST(MapListInterchange, StrictJSONReadersOpenWrittenGeoJSON)
{
    const std::string python = FindProgram("python3");
    if (!Prerequisite(!python.empty(), "python3, whose json module is a strict reader"))
        return;
    TempFolder folder;
    const wxString path = folder.File("contours.geojson");
    MapList list = SampleList();
    LogCapture log;
    list.SaveData(path, "//File created by Orvanta 1.0 \n");
    const std::string file(path.utf8_str());
    std::vector<std::vector<std::string>> readers = {
        {python, "-c", "import json,sys; json.load(open(sys.argv[1], encoding='utf-8')); print('read')", file}};
    // Node is no prerequisite: read with it where it is at hand.
    if (const std::string node = FindProgram("node"); !node.empty())
        readers.push_back({node, "-e", "JSON.parse(require('fs').readFileSync(process.argv[1], 'utf8')); "
                                       "console.log('read')", file});
    for (const auto& reader : readers)
    {
        SCOPED_TRACE(reader[0]);
        EXPECT_EQ(::Run(reader), "read\n");
    }
}

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include <wx/filefn.h>

#include "ITURGridTestSupport.h"
#include "ITURTopo.h"

namespace
{

// The terrain grid comes from ETOPO5, not from the ITU-R P.1511 map, so at the P.1511-3
// validation points the two relief models differ: the shipped grid is 375 m above the ITU-R
// height at 3.133 N 101.7 E (ETOPO5 itself reads 280 to 440 m around the site, the ITU-R map
// 51 m), and within 80 m at the other land points; the sea points read 0 in both.
constexpr double kToleranceMetres = 400.0;

constexpr int kRows = ITURTopo::kRows;
constexpr int kCols = ITURTopo::kCols;

// The documented layout: row r lies at latitude 90.125 - r/12, column c at longitude
// -180.125 + c/12. These give a position in (fractional) rows and columns.
double RowOf(double latitude)
{
    return (90.125 - latitude) * 12.0;
}
double ColOf(double longitude)
{
    return (longitude + 180.125) * 12.0;
}

// Node heights (m) on a tilted plane. The cubic convolution kernel reproduces a plane exactly,
// so between nodes the height is the plane's own value at the fractional row and column.
double Plane(double row, double col)
{
    return 4.0 * row - 2.0 * col + 1000.0;
}

template <typename Height>
GridBytes TopoGrid(Height height)
{
    GridBytes bytes(ITURTopo::kFileSize);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            bytes.PutInt16((std::size_t(r) * kCols + c) * 2, height(r, c));
    return bytes;
}

constexpr int kSpikeRow = 999;
constexpr int kSpikeCol = 2001;
constexpr int kSpikeHeight = -10000;

class ITURTopoTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { files_ = new GridFileCache; }
    static void TearDownTestSuite()
    {
        delete files_;
        files_ = nullptr;
    }
    static wxString PlanePath()
    {
        return files_->File("plane.dat", [] { return TopoGrid([](int r, int c) { return int(Plane(r, c)); }); });
    }
    static wxString SpikePath()
    {
        return files_->File("spike.dat", [] {
            return TopoGrid([](int r, int c) { return r == kSpikeRow && c == kSpikeCol ? kSpikeHeight : 0; });
        });
    }
    static GridFileCache* files_;
};

GridFileCache* ITURTopoTest::files_ = nullptr;

TEST(BicubicWeight, IsTheCubicConvolutionKernel)
{
    const struct
    {
        double x, w;
    } cases[] = {{0.0, 1.0},   {0.5, 0.5625}, {-0.5, 0.5625}, {1.0, 0.0},  {-1.0, 0.0},
                 {1.5, -0.0625}, {-1.5, -0.0625}, {2.0, 0.0},   {2.5, 0.0},  {-7.0, 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(BicubicWeight(c.x), c.w) << "x = " << c.x;
}

TEST_F(ITURTopoTest, NothingLoadedGivesZero)
{
    auto topo = std::make_unique<ITURTopo>();
    EXPECT_FALSE(topo->loaded);
    EXPECT_EQ(topo->Height(27.99, 86.92), 0.0);
    EXPECT_EQ(topo->Height(-90.0, 360.0), 0.0);
}

TEST_F(ITURTopoTest, LoadRefusesMissingAndShortFilesAndAcceptsLongerOnes)
{
    const GridBytes plane = TopoGrid([](int r, int c) { return int(Plane(r, c)); });
    const struct
    {
        const char* name;
        long size; // -1: no file
        bool loads;
        const char* message; // the one error logged, before the path
    } cases[] = {
        {"missing", -1, false, "Error - File not found:\n"},
        {"empty", 0, false, "Error: incompatible file size\n"},
        {"one byte short", long(ITURTopo::kFileSize) - 1, false, "Error: incompatible file size\n"},
        {"exact", long(ITURTopo::kFileSize), true, ""},
        {"one byte longer", long(ITURTopo::kFileSize) + 1, true, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const wxString path = dir.File("ITURTopo2019.dat");
        if (c.size >= 0)
            plane.Write(path, std::size_t(c.size));
        auto topo = std::make_unique<ITURTopo>();
        LogCapture log;
        EXPECT_EQ(topo->LoadTopoFrom(path), c.loads);
        EXPECT_EQ(topo->loaded, c.loads);
        if (c.loads)
        {
            EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
            EXPECT_NE(topo->Height(10.0, 10.0), 0.0);
        }
        else
        {
            ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
            wxString expected = wxString(c.message) + path;
            if (c.size >= 0)
                expected += "\n";
            bool found = false;
            for (const auto& e : log.entries)
                found |= e.level == wxLOG_Error && e.text == expected;
            EXPECT_TRUE(found) << log.AllText();
            EXPECT_EQ(topo->Height(10.0, 10.0), 0.0);
        }
    }
}

TEST_F(ITURTopoTest, UnreadableFileGivesOpenFailed)
{
    if (RanAsUnprivilegedChild())
        return;
    TempFolder dir;
    const wxString path = dir.File("ITURTopo2019.dat");
    TopoGrid([](int, int) { return 1; }).Write(path);
    wxFileName(path).SetPermissions(0);
    if (FILE* f = std::fopen(path.fn_str(), "rb"))
    {
        std::fclose(f);
        FAIL() << "file permissions do not stop this user from reading";
    }
    auto topo = std::make_unique<ITURTopo>();
    LogCapture log;
    EXPECT_FALSE(topo->LoadTopoFrom(path));
    ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_TRUE(log.AllText().Contains("Error - Failed to open file:\n" + path)) << log.AllText();
}

TEST_F(ITURTopoTest, FailedReloadLeavesItUnloaded)
{
    auto topo = std::make_unique<ITURTopo>();
    ASSERT_TRUE(topo->LoadTopoFrom(PlanePath()));
    LogCapture log;
    EXPECT_FALSE(topo->LoadTopoFrom(files_->Absent("none.dat")));
    EXPECT_EQ(topo->Height(10.0, 10.0), 0.0);
}

TEST_F(ITURTopoTest, LoadAndConstructionLeaveTraceLines)
{
    LogCapture log;
    auto topo = std::make_unique<ITURTopo>();
    topo->LoadTopoFrom(PlanePath());
    bool constructed = false, loading = false;
    for (const auto& e : log.entries)
    {
        constructed |= e.level == wxLOG_Debug && e.text == "ITURTopo()";
        loading |= e.level == wxLOG_Debug && e.text == "LoadTopo()";
    }
    EXPECT_TRUE(constructed && loading) << log.AllText();
}

// Heights on the plane grid follow the plane at the fractional row and column of the documented
// layout, in whole metres; this pins orientation, origin, step and kernel.
TEST_F(ITURTopoTest, HeightsFollowTheGridLayout)
{
    auto topo = std::make_unique<ITURTopo>();
    ASSERT_TRUE(topo->LoadTopoFrom(PlanePath()));
    const struct
    {
        double lat, lon;
    } cases[] = {
        {89.875, -179.375},       // a node (row 3, column 9)
        {0.125, 0.125},           // a node near the middle
        {-33.87, 151.21},         // between nodes
        {27.988, 86.925},         // between nodes
        {90.0, 0.0},              // rows 0..3
        {-90.0, 0.0},             // rows 2160..2163
        {90.0, 180.0},            // northeast corner of the margin
        {-90.0, -180.0},          // southwest corner
        {12.3456, 179.99},        // near the east edge
        {-45.5, -179.99},         // near the west edge
    };
    for (const auto& c : cases)
    {
        const double metres = topo->Height(c.lat, c.lon) * 1000.0;
        EXPECT_NEAR(metres, Plane(RowOf(c.lat), ColOf(c.lon)), 0.5 + 1e-9) << c.lat << ", " << c.lon;
        EXPECT_NEAR(metres, std::round(metres), 1e-6) << c.lat << ", " << c.lon;
    }
}

TEST_F(ITURTopoTest, EveryLatitudeAndLongitudeStaysInsideTheGrid)
{
    auto topo = std::make_unique<ITURTopo>();
    ASSERT_TRUE(topo->LoadTopoFrom(PlanePath()));
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();

    // Longitudes taken modulo 360 (the file's readers give 0..360 and -180..180 alike).
    const struct
    {
        double lon, same;
    } wraps[] = {{190.0, -170.0}, {350.0, -10.0}, {359.99, -0.01}, {541.0, -179.0},
                 {-370.0, -10.0}, {1e6, 280.0},   {-1e6, 80.0},    {720.0 + 45.5, 45.5}};
    for (const auto& w : wraps)
        EXPECT_EQ(topo->Height(12.5, w.lon), topo->Height(12.5, w.same)) << w.lon;

    // Latitudes beyond the poles are taken as the pole.
    EXPECT_EQ(topo->Height(95.0, 20.0), topo->Height(90.0, 20.0));
    EXPECT_EQ(topo->Height(1e9, 20.0), topo->Height(90.0, 20.0));
    EXPECT_EQ(topo->Height(-91.0, 20.0), topo->Height(-90.0, 20.0));

    // No finite number: the not-loaded answer.
    EXPECT_EQ(topo->Height(-inf, 20.0), 0.0);
    EXPECT_EQ(topo->Height(nan, 20.0), 0.0);
    EXPECT_EQ(topo->Height(20.0, nan), 0.0);
    EXPECT_EQ(topo->Height(20.0, inf), 0.0);
    EXPECT_EQ(topo->Height(20.0, -inf), 0.0);
}

// One node of -10,000 m in a flat grid shows the kernel weights: on the node the node's height,
// half a step off 0.5625 of it, one and a half steps off -0.0625; results round half up to
// whole metres, also below sea level.
TEST_F(ITURTopoTest, SpikeShowsTheKernelWeightsAndTheRounding)
{
    auto topo = std::make_unique<ITURTopo>();
    ASSERT_TRUE(topo->LoadTopoFrom(SpikePath()));
    const double spikeLat = 90.125 - kSpikeRow / 12.0;
    const double spikeLon = -180.125 + kSpikeCol / 12.0;
    const double step = 1.0 / 12.0;
    const struct
    {
        double dRow, dCol, km;
    } cases[] = {
        {0.0, 0.0, -10.0},
        {0.5, 0.0, -5.625},
        {0.5, 0.5, -3.164},  // -3.1640625
        {1.5, 0.5, 0.352},   // +0.3515625
        {-1.5, 0.0, 0.625},
        {1.0, 0.0, 0.0},
        {2.5, 0.0, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(topo->Height(spikeLat - c.dRow * step, spikeLon + c.dCol * step), c.km, 1e-9)
            << c.dRow << ", " << c.dCol;
    // -0.3515625 km rounds to -0.352 (half up is towards plus infinity only at a tie).
    TempFolder dir;
    TopoGrid([](int r, int c) { return r == kSpikeRow && c == kSpikeCol ? -kSpikeHeight : 0; })
        .Write(dir.File("up.dat"));
    ASSERT_TRUE(topo->LoadTopoFrom(dir.File("up.dat")));
    EXPECT_NEAR(topo->Height(spikeLat - 1.5 * step, spikeLon + 0.5 * step), -0.352, 1e-9);
}

// ITU-R P.1511-3 validation points: 15 points, land and sea, near the poles and next to +-180
// degrees; the tolerance is loose for the reason given at its definition.
TEST(ITURTopoValidation, MatchesTheITURValidationPointsLoosely)
{
    if (!GridPrerequisite(HaveResource("ITURTopo2019.dat"), "ITURTopo2019.dat"))
        return;
    auto topo = std::make_unique<ITURTopo>();
    ASSERT_TRUE(topo->LoadTopo());
    int checked = 0;
    for (const auto& row : ReadSheetRows("ValEx-Rev8.3.0", "P.1511_TOPO.csv"))
    {
        double lat, lon, metres;
        if (!NumberAt(row, 2, lat) || !NumberAt(row, 3, lon) || !NumberAt(row, 4, metres))
            continue;
        const double diff = topo->Height(lat, lon) * 1000.0 - metres;
        EXPECT_NEAR(diff, 0.0, kToleranceMetres) << lat << ", " << lon;
        ++checked;
    }
    EXPECT_EQ(checked, 15);
}

} // namespace

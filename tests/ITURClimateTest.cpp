#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include <wx/filefn.h>

#include "ITURClimate.h"
#include "ITURGridTestSupport.h"
#include "ITURTopo.h"

namespace
{

// Tolerances against the ITU-R validation examples. The sheets interpolate the Recommendations'
// maps directly; ours go through the packed grids, whose storage sets most of each tolerance.
// Isotherm heights are stored in whole metres: at most half a metre off.
constexpr double kIsothermToleranceKm = 0.0005 + 1e-9;
// Temperatures are stored in tenths of a kelvin: at most 0.05 K off.
constexpr double kTemperatureToleranceK = 0.05 + 1e-6;
// R0.01 is stored in thousandths of a mm/h, from the P.837-7 Annex 1 method evaluated at the
// grid's nodes; the sheet's map values and its full-method values at the sites differ by up to
// 0.035 %, so 0.1 % leaves room for either.
constexpr double kRainToleranceRelative = 1e-3;
constexpr double kRainToleranceMmh = 0.001;
// Cloud liquid water is stored as single-precision floats.
constexpr double kCloudToleranceKgm2 = 1e-6;
// The water-vapour density is scaled from each node's terrain height, which comes from ETOPO5
// and not from the ITU-R P.1511 map the sheet used; 10 m of height moves the density by about
// 0.5 % (scale heights 1.5 to 2.5 km). Measured worst 1.9 % (3.133 N 101.7 E, hilly ground
// where ETOPO5 is some 200 m above the ITU-R map).
constexpr double kVapourToleranceRelative = 0.04;

// Synthetic grids: every stored value is a plane in (row, column), which bilinear interpolation
// reproduces exactly, so an expected value follows from the documented layout alone.

// "WVapour2017.dat": 54 grids of 161 x 321 floats, row r at latitude 90 - 1.125 r, column c at
// longitude 1.125 c. Densities and cloud water rise with the level, so a wrong level shows.
float StoredVapour(int grid, int r, int c)
{
    if (grid < 18)
        return float(100 * (grid + 1) + r) + float(c) / 1024.0f;
    if (grid < 36)
        return 2.0f + 0.125f * float(grid - 18); // scale height, km
    return float(10 * (grid - 35)) + float(r) / 8.0f + float(c) / 1024.0f;
}

double VapourRow(double latitude)
{
    return (90.0 - latitude) / 1.125;
}
double VapourCol(double longitude)
{
    return std::fmod(longitude + 360.0, 360.0) / 1.125;
}
double DensityAt(int level, double lat, double lon)
{
    return 100.0 * (level + 1) + VapourRow(lat) + VapourCol(lon) / 1024.0;
}
double CloudAt(int level, double lat, double lon)
{
    return 10.0 * (level + 1) + VapourRow(lat) / 8.0 + VapourCol(lon) / 1024.0;
}
double ScaleHeight(int level)
{
    return 2.0 + 0.125 * level;
}

// The value between two probability levels, linear in ln p.
double BetweenLevels(double p, double pBelow, double pAbove, double below, double above)
{
    return below + (std::log(p) - std::log(pBelow)) * (above - below) / (std::log(pAbove) - std::log(pBelow));
}

// "Climate2018.dat": isotherm heights in metres (row 0 at +90, column 0 at longitude 0, 1.5
// degrees), temperatures in 0.1 K (row 0 at -90, column 0 at -180, 0.75 degrees), R0.01 in
// 0.001 mm/h (row 0 at -90, column 0 at -180, 0.125 degrees).
int StoredIsotherm(int r, int c)
{
    return 1000 + 10 * r + c;
}
int StoredTemperature(int r, int c)
{
    return 2000 + 3 * r + c;
}
std::int32_t StoredRain(int r, int c)
{
    return 100000 + 1000 * r + c;
}
double FromWest(double longitude)
{
    return std::fmod(longitude + 180.0 + 360.0, 360.0);
}
double IsothermAt(double lat, double lon)
{
    return (1000.0 + 10.0 * (90.0 - lat) / 1.5 + std::fmod(lon + 360.0, 360.0) / 1.5) / 1000.0;
}
double TemperatureAt(double lat, double lon)
{
    return (2000.0 + 3.0 * (lat + 90.0) / 0.75 + FromWest(lon) / 0.75) / 10.0;
}
double RainAt(double lat, double lon)
{
    return (100000.0 + 1000.0 * (lat + 90.0) / 0.125 + FromWest(lon) / 0.125) / 1000.0;
}

GridBytes VapourFile()
{
    GridBytes bytes(ITURClimate::kVapourFileSize);
    std::size_t at = 0;
    for (int g = 0; g < ITURClimate::kVapourGrids; ++g)
        for (int r = 0; r < ITURClimate::kVapourRows; ++r)
            for (int c = 0; c < ITURClimate::kVapourCols; ++c, at += 4)
                bytes.PutFloat(at, StoredVapour(g, r, c));
    return bytes;
}

GridBytes ClimateFile()
{
    GridBytes bytes(ITURClimate::kClimateFileSize);
    for (int r = 0; r < ITURClimate::kIsothermRows; ++r)
        for (int c = 0; c < ITURClimate::kIsothermCols; ++c)
            bytes.PutInt16(ITURClimate::kIsothermOffset + 2 * (std::size_t(r) * ITURClimate::kIsothermCols + c),
                           StoredIsotherm(r, c));
    for (int r = 0; r < ITURClimate::kTemperatureRows; ++r)
        for (int c = 0; c < ITURClimate::kTemperatureCols; ++c)
            bytes.PutInt16(ITURClimate::kTemperatureOffset +
                               2 * (std::size_t(r) * ITURClimate::kTemperatureCols + c),
                           StoredTemperature(r, c));
    for (int r = 0; r < ITURClimate::kRainRows; ++r)
        for (int c = 0; c < ITURClimate::kRainCols; ++c)
            bytes.PutInt32(ITURClimate::kRainOffset + 4 * (std::size_t(r) * ITURClimate::kRainCols + c),
                           StoredRain(r, c));
    return bytes;
}

template <typename Metres>
GridBytes TerrainFile(Metres metres)
{
    GridBytes bytes(ITURTopo::kFileSize);
    for (int r = 0; r < ITURTopo::kRows; ++r)
        for (int c = 0; c < ITURTopo::kCols; ++c)
            bytes.PutInt16(2 * (std::size_t(r) * ITURTopo::kCols + c), metres(r, c));
    return bytes;
}

// A terrain plane that is above sea level almost everywhere, so each node's height counts. At
// the water-vapour grid's nodes it is a whole number of metres, so no rounding enters.
double TerrainPlane(double row, double col)
{
    return 2.0 * row + 2.0 * col - 1000.0;
}

class ITURClimateTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { files_ = new GridFileCache; }
    static void TearDownTestSuite()
    {
        delete files_;
        files_ = nullptr;
    }
    static wxString Path(const std::string& name)
    {
        static const std::map<std::string, std::function<GridBytes()>> makers = {
            {"vapour.dat", VapourFile},
            {"climate.dat", ClimateFile},
            {"terrain500.dat", [] { return TerrainFile([](int, int) { return 500; }); }},
            {"terrain-200.dat", [] { return TerrainFile([](int, int) { return -200; }); }},
            {"terrainPlane.dat", [] { return TerrainFile([](int r, int c) { return int(TerrainPlane(r, c)); }); }},
        };
        const auto maker = makers.find(name);
        return maker == makers.end() ? files_->Absent(name) : files_->File(name, maker->second);
    }

    void SetUp() override
    {
        climate.LoadVapourFrom(Path("vapour.dat"));
        climate.LoadClimateFrom(Path("climate.dat"));
        ASSERT_TRUE(climate.vapourLoaded && climate.climateLoaded);
    }

    static GridFileCache* files_;
    ITURClimate climate;
};

GridFileCache* ITURClimateTest::files_ = nullptr;

TEST(ITURClimateUnloaded, EveryGridAccessorGivesZero)
{
    const ITURClimate climate;
    EXPECT_FALSE(climate.climateLoaded);
    EXPECT_FALSE(climate.vapourLoaded);
    EXPECT_EQ(climate.climateData, nullptr);
    EXPECT_EQ(climate.vapourData, nullptr);
    EXPECT_EQ(climate.WaterVapourDensity(10.0, 20.0, 1.0, 0.0, nullptr), 0.0);
    EXPECT_EQ(climate.CloudLiquidWater(10.0, 20.0, 1.0), 0.0);
    EXPECT_EQ(climate.IsothermHeight(10.0, 20.0), 0.0);
    EXPECT_EQ(climate.IsothermHeight(-90.0, 20.0), 0.0);
    EXPECT_EQ(climate.SurfaceTemperature(90.0, 20.0), 0.0);
    EXPECT_EQ(climate.RainRate001(90.0, 20.0), 0.0);
    EXPECT_DOUBLE_EQ(climate.AtmosphericPressure(0.0, 0.0), 1013.25);
}

TEST(ITURClimateLoad, RefusesMissingAndShortFilesAndAcceptsLongerOnes)
{
    TempFolder dir;
    const GridBytes vapour = VapourFile();
    const GridBytes climateBytes = ClimateFile();
    const long vapourSize = long(ITURClimate::kVapourFileSize);
    const long climateSize = long(ITURClimate::kClimateFileSize);
    const struct
    {
        const char* name;
        bool vapourFile;
        long size; // -1: no file
        bool loads;
        const char* message;
    } cases[] = {
        {"vapour missing", true, -1, false, "Error - File not found:\n"},
        {"vapour one byte short", true, vapourSize - 1, false, "Error: incompatible file size\n"},
        {"vapour exact", true, vapourSize, true, ""},
        {"vapour one byte longer", true, vapourSize + 1, true, ""},
        {"climate missing", false, -1, false, "Error - File not found:\n"},
        {"climate empty", false, 0, false, "Error: incompatible file size\n"},
        {"climate one byte short", false, climateSize - 1, false, "Error: incompatible file size\n"},
        {"climate exact", false, climateSize, true, ""},
        {"climate one byte longer", false, climateSize + 1, true, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(c.vapourFile ? "WVapour2017.dat" : "Climate2018.dat");
        wxRemoveFile(path);
        if (c.size >= 0)
            (c.vapourFile ? vapour : climateBytes).Write(path, std::size_t(c.size));
        ITURClimate climate;
        LogCapture log;
        if (c.vapourFile)
            climate.LoadVapourFrom(path);
        else
            climate.LoadClimateFrom(path);
        const bool loaded = c.vapourFile ? climate.vapourLoaded : climate.climateLoaded;
        const bool held = c.vapourFile ? climate.vapourData != nullptr : climate.climateData != nullptr;
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(held, c.loads);
        const double value = c.vapourFile ? climate.WaterVapourDensity(10.0, 20.0, 1.0, 0.0, nullptr)
                                          : climate.RainRate001(10.0, 20.0);
        if (c.loads)
        {
            EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
            EXPECT_GT(value, 0.0);
        }
        else
        {
            EXPECT_EQ(value, 0.0);
            ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
            wxString expected = wxString(c.message) + path;
            if (c.size >= 0)
                expected += "\n";
            bool found = false;
            for (const auto& e : log.entries)
                found |= e.level == wxLOG_Error && e.text == expected;
            EXPECT_TRUE(found) << log.AllText();
        }
    }
}

TEST_F(ITURClimateTest, FailedReloadDropsTheHeldData)
{
    LogCapture log;
    climate.LoadVapourFrom(Path("none.dat"));
    climate.LoadClimateFrom(Path("none.dat"));
    EXPECT_FALSE(climate.vapourLoaded || climate.climateLoaded);
    EXPECT_EQ(climate.vapourData, nullptr);
    EXPECT_EQ(climate.climateData, nullptr);
    EXPECT_EQ(climate.WaterVapourDensity(10.0, 20.0, 1.0, 0.0, nullptr), 0.0);
    EXPECT_EQ(climate.IsothermHeight(10.0, 20.0), 0.0);
    EXPECT_EQ(log.ErrorCount(), 2u);
}

TEST_F(ITURClimateTest, ConstructionAndLoadsLeaveTraceLines)
{
    LogCapture log;
    ITURClimate other;
    other.LoadVapourFrom(Path("vapour.dat"));
    other.LoadClimateFrom(Path("climate.dat"));
    wxString traces;
    for (const auto& e : log.entries)
        if (e.level == wxLOG_Debug)
            traces << e.text << ";";
    EXPECT_EQ(traces, "ITURClimate();LoadVapour();LoadClimate();");
}

// Probability levels: p at a level uses that grid alone, p between two levels interpolates in
// ln p, p is held to 0.1..99; positions follow the grid layout and wrap in longitude.
TEST_F(ITURClimateTest, VapourAndCloudFollowLevelsAndLayout)
{
    const struct
    {
        double lat, lon, p;
        int below;          // level index at or below p
        double pBelow, pAbove; // 0 when the level alone is used
    } cases[] = {
        {10.0, 20.0, 0.5, 3, 0, 0},
        {10.0, 20.0, 0.7, 3, 0.5, 1.0},
        {10.0, 20.0, 1.0, 4, 0, 0},
        {10.0, 20.0, 99.0, 17, 0, 0},
        {10.0, 20.0, 150.0, 17, 0, 0},
        {10.0, 20.0, 95.5, 16, 95.0, 99.0},
        {10.0, 20.0, 0.1, 0, 0, 0},
        {10.0, 20.0, 0.05, 0, 0, 0},
        {10.0, 20.0, -3.0, 0, 0, 0},
        {10.0, 20.0, 0.15, 0, 0.1, 0.2},
        {-33.87, 151.21, 42.0, 10, 30.0, 50.0},
        {-33.87, -208.79, 42.0, 10, 30.0, 50.0}, // the same place
        {51.5, -0.14, 3.0, 6, 0, 0},
        {81.0, 18.0, 0.7, 3, 0.5, 1.0},          // on a node (row 8, column 16)
        {90.0, 10.0, 5.0, 7, 0, 0},              // northern row, interpolated along it
        {-89.9, 359.9, 5.0, 7, 0, 0},            // last cell of the grid
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon << ", p = " << c.p);
        double rho = DensityAt(c.below, c.lat, c.lon);
        double cloud = CloudAt(c.below, c.lat, c.lon);
        if (c.pAbove > 0)
        {
            rho = BetweenLevels(c.p, c.pBelow, c.pAbove, rho, DensityAt(c.below + 1, c.lat, c.lon));
            cloud = BetweenLevels(c.p, c.pBelow, c.pAbove, cloud, CloudAt(c.below + 1, c.lat, c.lon));
        }
        // Levels are held in single precision: 0.1, 0.2 ... differ from the decimals by 1e-8.
        EXPECT_NEAR(climate.WaterVapourDensity(c.lat, c.lon, c.p, 0.0, nullptr), rho, 2e-6 * rho);
        EXPECT_NEAR(climate.CloudLiquidWater(c.lat, c.lon, c.p), cloud, 2e-6 * cloud);
    }
}

TEST_F(ITURClimateTest, VapourGridEdges)
{
    // Latitude -90 uses the single node of the southern row (no interpolation along it);
    // south of it there is no value.
    const int col = int(10.0 / 1.125);
    EXPECT_FLOAT_EQ(climate.WaterVapourDensity(-90.0, 10.0, 1.0, 0.0, nullptr), StoredVapour(4, 160, col));
    EXPECT_FLOAT_EQ(climate.CloudLiquidWater(-90.0, 10.0, 1.0), StoredVapour(36 + 4, 160, col));
    EXPECT_EQ(climate.WaterVapourDensity(-90.5, 10.0, 1.0, 0.0, nullptr), 0.0);
    EXPECT_EQ(climate.CloudLiquidWater(-90.5, 10.0, 1.0), 0.0);
    // North of +90 is the northern row.
    EXPECT_EQ(climate.WaterVapourDensity(95.0, 10.0, 1.0, 0.0, nullptr),
              climate.WaterVapourDensity(90.0, 10.0, 1.0, 0.0, nullptr));
    EXPECT_EQ(climate.CloudLiquidWater(1e9, 10.0, 1.0), climate.CloudLiquidWater(90.0, 10.0, 1.0));
}

TEST_F(ITURClimateTest, ClimateGridsFollowTheLayout)
{
    const struct
    {
        double lat, lon;
    } cases[] = {{10.0, 20.0}, {-33.87, 151.21}, {51.5, -0.14}, {0.0, -180.0}, {-89.9, 179.9},
                 {89.9, 359.9}, {3.0, 358.5}, {-60.0, 0.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon);
        EXPECT_NEAR(climate.IsothermHeight(c.lat, c.lon), IsothermAt(c.lat, c.lon), 1e-9);
        EXPECT_NEAR(climate.SurfaceTemperature(c.lat, c.lon), TemperatureAt(c.lat, c.lon), 1e-9);
        EXPECT_NEAR(climate.RainRate001(c.lat, c.lon), RainAt(c.lat, c.lon), 1e-9);
    }
}

TEST_F(ITURClimateTest, PolesGiveTheFixedValuesOrTheEdgeRow)
{
    EXPECT_DOUBLE_EQ(climate.IsothermHeight(-90.0, 20.0), 2.88);
    EXPECT_DOUBLE_EQ(climate.IsothermHeight(-95.0, 20.0), 2.88);
    EXPECT_NEAR(climate.IsothermHeight(90.0, 20.0), IsothermAt(90.0, 20.0), 1e-9);
    EXPECT_NEAR(climate.IsothermHeight(95.0, 20.0), IsothermAt(90.0, 20.0), 1e-9);

    EXPECT_DOUBLE_EQ(climate.SurfaceTemperature(90.0, 20.0), 257.915);
    EXPECT_DOUBLE_EQ(climate.SurfaceTemperature(95.0, 20.0), 257.915);
    EXPECT_NEAR(climate.SurfaceTemperature(-90.0, 20.0), TemperatureAt(-90.0, 20.0), 1e-9);
    EXPECT_NEAR(climate.SurfaceTemperature(-95.0, 20.0), TemperatureAt(-90.0, 20.0), 1e-9);

    EXPECT_DOUBLE_EQ(climate.RainRate001(90.0, 20.0), 6.066);
    EXPECT_DOUBLE_EQ(climate.RainRate001(1e9, 20.0), 6.066);
    EXPECT_NEAR(climate.RainRate001(-90.0, 20.0), RainAt(-90.0, 20.0), 1e-9);
}

TEST_F(ITURClimateTest, LongitudesAreTakenModulo360)
{
    const struct
    {
        double lon, same;
    } cases[] = {{-10.0, 350.0}, {-180.0, 180.0}, {-190.0, 170.0}, {370.5, 10.5},
                 {725.0, 5.0},   {-1e6, 80.0},    {1e6, 280.0},    {-0.0, 0.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lon);
        EXPECT_NEAR(climate.WaterVapourDensity(12.3, c.lon, 0.7, 0.0, nullptr),
                    climate.WaterVapourDensity(12.3, c.same, 0.7, 0.0, nullptr), 1e-9);
        EXPECT_NEAR(climate.CloudLiquidWater(12.3, c.lon, 0.7), climate.CloudLiquidWater(12.3, c.same, 0.7), 1e-9);
        EXPECT_NEAR(climate.IsothermHeight(12.3, c.lon), climate.IsothermHeight(12.3, c.same), 1e-9);
        EXPECT_NEAR(climate.SurfaceTemperature(12.3, c.lon), climate.SurfaceTemperature(12.3, c.same), 1e-9);
        EXPECT_NEAR(climate.RainRate001(12.3, c.lon), climate.RainRate001(12.3, c.same), 1e-9);
    }
}

// Any latitude and longitude a file or a user can give stays inside the grids (the sanitizer
// build reads nothing outside the buffers); values that are no number give 0.
TEST_F(ITURClimateTest, EveryInputStaysInsideTheGrids)
{
    auto terrain = std::make_unique<ITURTopo>();
    ASSERT_TRUE(terrain->LoadTopoFrom(Path("terrainPlane.dat")));
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double lats[] = {-1e300, -91.0, -90.0, std::nextafter(-90.0, 0.0), -0.0, 0.0,
                           std::nextafter(90.0, 0.0), 90.0, 90.0000001, 1e300};
    const double lons[] = {-1e300, -720.0, -360.0, std::nextafter(-180.0, -200.0), -180.0, -1e-300, 0.0,
                           std::nextafter(180.0, 0.0), 180.0, std::nextafter(360.0, 0.0), 360.0, 540.0, 1e15 + 0.3,
                           1e300};
    for (double lat : lats)
        for (double lon : lons)
        {
            SCOPED_TRACE(testing::Message() << lat << ", " << lon);
            const ITURTopo* loaded = terrain.get();
            for (const ITURTopo* t : {static_cast<const ITURTopo*>(nullptr), loaded})
            {
                const double rho = climate.WaterVapourDensity(lat, lon, 3.5, -100.0, t);
                EXPECT_TRUE(rho >= 0.0 && rho < 2e4) << rho;
            }
            const double cloud = climate.CloudLiquidWater(lat, lon, 3.5);
            EXPECT_TRUE(cloud >= 0.0 && cloud < 300.0) << cloud;
            const double iso = climate.IsothermHeight(lat, lon);
            EXPECT_TRUE(iso >= 1.0 && iso <= 2.88) << iso;
            const double t = climate.SurfaceTemperature(lat, lon);
            EXPECT_TRUE(t >= 200.0 && t <= 320.0) << t;
            const double rain = climate.RainRate001(lat, lon);
            EXPECT_TRUE(rain >= 6.0 && rain <= 1543.0) << rain;
        }
    for (double bad : {nan, inf, -inf})
    {
        SCOPED_TRACE(bad);
        EXPECT_EQ(climate.WaterVapourDensity(bad, 10.0, 1.0, 0.0, nullptr), 0.0);
        EXPECT_EQ(climate.WaterVapourDensity(10.0, bad, 1.0, 0.0, nullptr), 0.0);
        EXPECT_EQ(climate.CloudLiquidWater(bad, 10.0, 1.0), 0.0);
        EXPECT_EQ(climate.CloudLiquidWater(10.0, bad, 1.0), 0.0);
        EXPECT_EQ(climate.IsothermHeight(bad, 10.0), 0.0);
        EXPECT_EQ(climate.IsothermHeight(10.0, bad), 0.0);
        EXPECT_EQ(climate.SurfaceTemperature(bad, 10.0), 0.0);
        EXPECT_EQ(climate.SurfaceTemperature(10.0, bad), 0.0);
        EXPECT_EQ(climate.RainRate001(bad, 10.0), 0.0);
        EXPECT_EQ(climate.RainRate001(10.0, bad), 0.0);
        EXPECT_EQ(climate.AtmosphericPressure(bad, 1.0), 0.0);
        EXPECT_EQ(climate.AtmosphericPressure(10.0, bad), 0.0);
    }
    EXPECT_EQ(climate.WaterVapourDensity(10.0, 10.0, nan, 0.0, nullptr), 0.0);
    EXPECT_EQ(climate.CloudLiquidWater(10.0, 10.0, nan), 0.0);
    EXPECT_EQ(climate.WaterVapourDensity(10.0, 10.0, 1.0, nan, terrain.get()), 0.0);
    // Without a terrain model the altitude plays no part, whatever it is.
    EXPECT_EQ(climate.WaterVapourDensity(10.0, 10.0, 1.0, nan, nullptr),
              climate.WaterVapourDensity(10.0, 10.0, 1.0, 0.0, nullptr));
}

// With a loaded terrain model each node's density is scaled from the node's own terrain
// height (not below sea level) to the site altitude with the node's scale height; an altitude
// below -99 km stands for the terrain height at the site.
TEST_F(ITURClimateTest, DensityIsScaledToTheAltitudeWithTheTerrain)
{
    auto at500 = std::make_unique<ITURTopo>();
    auto below = std::make_unique<ITURTopo>();
    auto unloaded = std::make_unique<ITURTopo>();
    ASSERT_TRUE(at500->LoadTopoFrom(Path("terrain500.dat")));
    ASSERT_TRUE(below->LoadTopoFrom(Path("terrain-200.dat")));
    const double lat = -33.87, lon = 151.21, p = 1.0; // level 4 alone
    const double rho = DensityAt(4, lat, lon);
    const double hs = ScaleHeight(4);
    const struct
    {
        const char* name;
        const ITURTopo* terrain;
        double altitude;
        double factor;
    } cases[] = {
        {"no terrain model", nullptr, 3.0, 1.0},
        {"terrain model not loaded", unloaded.get(), 3.0, 1.0},
        {"1.5 km over ground at 0.5 km", at500.get(), 1.5, std::exp(-1.0 / hs)},
        {"at ground level 0.5 km", at500.get(), 0.5, 1.0},
        {"site altitude from the terrain", at500.get(), -100.0, 1.0},
        {"below sea level", at500.get(), -0.5, std::exp(1.0 / hs)},
        {"terrain below sea level counts as 0", below.get(), 1.0, std::exp(-1.0 / hs)},
        {"site terrain below sea level counts as 0", below.get(), -100.0, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(climate.WaterVapourDensity(lat, lon, p, c.altitude, c.terrain), rho * c.factor, 1e-9 * rho)
            << c.name;

    // A site on a node (row 8, column 16) is scaled like any other.
    EXPECT_NEAR(climate.WaterVapourDensity(81.0, 18.0, p, 1.5, at500.get()),
                DensityAt(4, 81.0, 18.0) * std::exp(-1.0 / hs), 1e-9 * rho);

    // Between levels each level is scaled with its own scale height, then interpolated in ln p.
    const double scaled3 = DensityAt(3, lat, lon) * std::exp(-1.0 / ScaleHeight(3));
    const double scaled4 = rho * std::exp(-1.0 / hs);
    EXPECT_NEAR(climate.WaterVapourDensity(lat, lon, 0.7, 1.5, at500.get()),
                BetweenLevels(0.7, 0.5, 1.0, scaled3, scaled4), 1e-9 * rho);
}

// Each node's density holds at the node's own ground. When those densities all come from one
// exponential atmosphere over sea level (density C exp(-t / H) over ground at t km), the air at
// a given altitude is the same everywhere, whatever the ground below: the scaled densities at
// the four nodes agree and the interpolation must give C exp(-h / H) anywhere on the plane. A
// node scaled from another node's height, or a missing or doubled scaling, breaks the equality.
TEST_F(ITURClimateTest, AHorizontallyUniformAtmosphereGivesOneDensityPerAltitude)
{
    const int level = 7; // p = 5 %
    const double sea = 50.0, hs = ScaleHeight(level);
    // The terrain plane's height at a water-vapour node (row r at 90 - 1.125 r, column c at
    // 1.125 c east, below 180), from the terrain grid's own layout.
    auto nodeTerrainKm = [](int r, int c) {
        return TerrainPlane((0.125 + 1.125 * r) * 12.0, (1.125 * c + 180.125) * 12.0) / 1000.0;
    };
    auto uniformAir = [&] {
        GridBytes bytes = VapourFile();
        for (int r = 0; r < ITURClimate::kVapourRows; ++r)
            for (int c = 0; c * 1.125 < 180.0; ++c)
                bytes.PutFloat(4 * ((std::size_t(level) * ITURClimate::kVapourRows + r) * ITURClimate::kVapourCols + c),
                               float(sea * std::exp(-nodeTerrainKm(r, c) / hs)));
        return bytes;
    };
    const wxString path = files_->File("vapourUniformAir.dat", uniformAir);
    ITURClimate uniform;
    uniform.LoadVapourFrom(path);
    ASSERT_TRUE(uniform.vapourLoaded);
    auto terrain = std::make_unique<ITURTopo>();
    ASSERT_TRUE(terrain->LoadTopoFrom(Path("terrainPlane.dat")));

    const struct
    {
        double lat, lon, altitude;
    } sites[] = {{40.3, 10.7, 2.0}, {-33.87, 151.21, 0.3}, {71.0, 95.5, 6.0}, {0.6, 0.6, 4.5}};
    for (const auto& s : sites)
        EXPECT_NEAR(uniform.WaterVapourDensity(s.lat, s.lon, 5.0, s.altitude, terrain.get()),
                    sea * std::exp(-s.altitude / hs), 1e-6 * sea)
            << s.lat << ", " << s.lon << ", " << s.altitude;
    // An altitude below -99 km stands for the ground at the site, as the terrain model gives it.
    const double groundKm = terrain->Height(40.3, 10.7);
    EXPECT_NEAR(uniform.WaterVapourDensity(40.3, 10.7, 5.0, -100.0, terrain.get()), sea * std::exp(-groundKm / hs),
                1e-6 * sea);
}

// The reference atmospheres of ITU-R P.835: the surface pressures are the polynomials' printed
// constant terms, and the pressures at 10 km are the P10 values the Recommendation prints for
// its exponential continuation (low latitude 284.8526, mid-latitude summer 283.7096 and winter
// 258.9787, high-latitude summer 269.6138 and winter 243.8718 hPa). A slip in any coefficient
// moves one of the two. Mid and high latitudes take the mean of summer and winter.
TEST(ITURClimatePressure, ReferenceAtmospheres)
{
    const ITURClimate climate;
    const struct
    {
        double lat, h, hPa, tolerance;
    } cases[] = {
        {0.0, 0.0, 1013.25, 1e-9},
        {-0.0, 0.0, 1013.25, 1e-9},
        {0.0001, 0.0, 1012.0306, 1e-9},
        {0.0, 0.0001, 1012.0306, 0.02}, // off the sea-level equator: the low-latitude atmosphere
        {-22.0, 0.0, 1012.0306, 1e-9},
        {22.0, 10.0, 284.8526, 1e-9},
        {22.0001, 0.0, 0.5 * (1012.8186 + 1018.8627), 1e-9},
        {-45.0, 10.0, 0.5 * (283.7096 + 258.9787), 1e-9},
        {45.0001, 0.0, 0.5 * (1008.0278 + 1010.8828), 1e-9},
        {-80.0, 10.0, 0.5 * (269.6138 + 243.8718), 1e-9},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        EXPECT_NEAR(climate.AtmosphericPressure(c.lat, c.h), c.hPa, c.tolerance) << c.lat << ", " << c.h;
        EXPECT_EQ(log.ErrorCount(), 0u);
    }
}

// Between the ground and 10 km the polynomials are fits to the hydrostatic pressure of the
// Recommendation's temperature profiles. Integrating dP/dh = -34.163 P / T(h) (g0 M / R in K/km,
// as in its standard atmosphere) from the surface pressure is an independent computation that
// the fits follow to within 2.5 %.
TEST(ITURClimatePressure, FollowsTheHydrostaticPressureOfTheTemperatureProfiles)
{
    using Profile = double (*)(double);
    struct Season
    {
        double surface;
        Profile temperature;
    };
    const Season low{1012.0306, [](double h) { return 300.4222 - 6.3533 * h + 0.005886 * h * h; }};
    const Season midSummer{1012.8186, [](double h) { return 294.9838 - 5.2159 * h - 0.07109 * h * h; }};
    const Season midWinter{1018.8627, [](double h) { return 272.7241 - 3.6217 * h - 0.1759 * h * h; }};
    const Season highSummer{1008.0278, [](double h) { return 286.8374 - 4.7805 * h - 0.1402 * h * h; }};
    const Season highWinter{1010.8828,
                            [](double h) { return 257.4345 + 2.3474 * h - 1.5479 * h * h + 0.08473 * h * h * h; }};
    auto hydrostatic = [](const Season& season, double top) {
        const int steps = 2000;
        const double dh = top / steps;
        double p = season.surface;
        auto slope = [&](double h, double pressure) { return -34.163 * pressure / season.temperature(h); };
        for (int i = 0; i < steps; ++i)
        {
            const double h = i * dh;
            const double k1 = slope(h, p), k2 = slope(h + dh / 2, p + dh / 2 * k1),
                         k3 = slope(h + dh / 2, p + dh / 2 * k2), k4 = slope(h + dh, p + dh * k3);
            p += dh / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
        }
        return p;
    };
    const ITURClimate climate;
    for (double h : {1.0, 2.0, 5.0, 8.0})
    {
        const struct
        {
            double lat, expected;
        } bands[] = {
            {10.0, hydrostatic(low, h)},
            {-30.0, 0.5 * (hydrostatic(midSummer, h) + hydrostatic(midWinter, h))},
            {60.0, 0.5 * (hydrostatic(highSummer, h) + hydrostatic(highWinter, h))},
        };
        for (const auto& b : bands)
            EXPECT_NEAR(climate.AtmosphericPressure(b.lat, h), b.expected, 0.025 * b.expected) << b.lat << ", " << h;
    }
}

TEST(ITURClimatePressure, AboveTenKilometresWarnsOncePerCall)
{
    const ITURClimate climate;
    LogCapture log;
    // The low-latitude polynomial goes on past its range: 1012.0306 - 109.0338 h + 3.6316 h^2.
    EXPECT_NEAR(climate.AtmosphericPressure(10.0, 12.0), 226.5754, 1e-9);
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_EQ(log.entries.back().text,
              "Warning:\nCurrent AtmosphericPressure function only valid for altitudes<10km.\n"
              "Function was called for altitude 12.0 km");
    climate.AtmosphericPressure(10.0, 10.0);
    EXPECT_EQ(log.ErrorCount(), 1u);
    climate.AtmosphericPressure(60.0, 10.04);
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_TRUE(log.entries.back().text.EndsWith("altitude 10.04 km")) << log.entries.back().text;
}

// Validation against the ITU-R SG3 examples (tolerances at the top of this file); they run once
// the shipped grids are in the resources folder.

class ITURClimateValidation : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!GridPrerequisite(HaveResource("Climate2018.dat"), "Climate2018.dat"))
            return;
        climate.LoadClimate();
        ASSERT_TRUE(climate.climateLoaded);
    }
    ITURClimate climate;
};

class ITURVapourValidation : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!GridPrerequisite(HaveResource("WVapour2017.dat"), "WVapour2017.dat"))
            return;
        climate.LoadVapour();
        ASSERT_TRUE(climate.vapourLoaded);
    }
    ITURClimate climate;
};

// P.839-4: the 0 degree isotherm height and the rain height 0.36 km above it.
TEST_F(ITURClimateValidation, IsothermHeightP839)
{
    int n = 0;
    for (const auto& row : ReadSheetRows("SG3", "P839-4_Rain_Height.csv"))
    {
        double lat, lon, h0, hR;
        if (!NumberAt(row, 0, lat) || !NumberAt(row, 1, lon) || !NumberAt(row, 2, h0) || !NumberAt(row, 3, hR))
            continue;
        const double ours = climate.IsothermHeight(lat, lon);
        EXPECT_NEAR(ours, h0, kIsothermToleranceKm) << lat << ", " << lon;
        EXPECT_NEAR(ours + 0.36, hR, kIsothermToleranceKm) << lat << ", " << lon;
        ++n;
    }
    EXPECT_EQ(n, 8);
}

// P.1510-1: annual mean surface temperature, also at +-89.5 degrees and next to +-180.
TEST_F(ITURClimateValidation, SurfaceTemperatureP1510)
{
    int n = 0;
    for (const auto& row : ReadSheetRows("ValEx-Rev8.3.0", "P.1510_Surf_temp.csv"))
    {
        double lat, lon, kelvin;
        if (!NumberAt(row, 2, lat) || !NumberAt(row, 3, lon) || !NumberAt(row, 4, kelvin))
            continue;
        EXPECT_NEAR(climate.SurfaceTemperature(lat, lon), kelvin, kTemperatureToleranceK) << lat << ", " << lon;
        ++n;
    }
    EXPECT_EQ(n, 15);
}

// P.837-7: R0.01 at the sheet's 8 sites (its second table).
TEST_F(ITURClimateValidation, RainRateP837)
{
    int n = 0;
    for (const auto& row : ReadSheetRows("SG3", "P837-7_Rp.csv"))
    {
        double lat, lon, p, r001;
        if (!NumberAt(row, 43, lat) || !NumberAt(row, 44, lon) || !NumberAt(row, 45, p) || !NumberAt(row, 46, r001))
            continue;
        ASSERT_EQ(p, 0.01);
        EXPECT_NEAR(climate.RainRate001(lat, lon), r001, kRainToleranceRelative * r001 + kRainToleranceMmh)
            << lat << ", " << lon;
        ++n;
    }
    EXPECT_EQ(n, 8);
}

// P.840-7: reduced cloud liquid water, average year.
TEST_F(ITURVapourValidation, CloudLiquidWaterP840)
{
    int n = 0;
    for (const auto& row : ReadSheetRows("SG3", "P840-7_Lred.csv"))
    {
        double lat, lon, p, lred;
        if (!NumberAt(row, 0, lat) || !NumberAt(row, 1, lon) || !NumberAt(row, 2, p) || !NumberAt(row, 3, lred))
            continue;
        EXPECT_NEAR(climate.CloudLiquidWater(lat, lon, p), lred, kCloudToleranceKgm2)
            << lat << ", " << lon << ", p = " << p;
        ++n;
    }
    EXPECT_EQ(n, 31); // the sheet leaves one value empty
}

// P.836-6: surface water-vapour density at the site height, scaled with our terrain model.
TEST_F(ITURVapourValidation, WaterVapourDensityP836)
{
    if (!GridPrerequisite(HaveResource("ITURTopo2019.dat"), "ITURTopo2019.dat"))
        return;
    auto terrain = std::make_unique<ITURTopo>();
    ASSERT_TRUE(terrain->LoadTopo());
    int n = 0;
    for (const auto& row : ReadSheetRows("SG3", "P836-6_WV.csv"))
    {
        double lat, lon, hs, p, rho;
        if (!NumberAt(row, 0, lat) || !NumberAt(row, 1, lon) || !NumberAt(row, 2, hs) || !NumberAt(row, 3, p) ||
            !NumberAt(row, 4, rho))
            continue;
        EXPECT_NEAR(climate.WaterVapourDensity(lat, lon, p, hs, terrain.get()), rho, kVapourToleranceRelative * rho)
            << lat << ", " << lon << ", p = " << p;
        ++n;
    }
    EXPECT_EQ(n, 32);
}

} // namespace

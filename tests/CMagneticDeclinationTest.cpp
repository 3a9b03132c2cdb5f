#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/timer.h>

#include "CMagneticDeclination.h"
#include "TestSupport.h"
#include "WMMCoefficients.h"

namespace
{
struct Field
{
    double declination = 0.0, dip = 0.0, intensity = 0.0, gridVariation = 0.0;
};

Field Evaluate(double altitude, double latitude, double longitude, double time)
{
    Field f;
    int maxDegree = 12;
    CMagneticDeclination::E0000(1, &maxDegree, altitude, latitude, longitude, time, &f.declination,
                                &f.dip, &f.intensity, &f.gridVariation);
    return f;
}

// The same evaluation with every cache cleared first.
Field EvaluateFresh(double altitude, double latitude, double longitude, double time)
{
    CMagneticDeclination model;
    return Evaluate(altitude, latitude, longitude, time);
}

void ExpectSameField(const Field& a, const Field& b)
{
    EXPECT_EQ(a.declination, b.declination);
    EXPECT_EQ(a.dip, b.dip);
    EXPECT_EQ(a.intensity, b.intensity);
    EXPECT_EQ(a.gridVariation, b.gridVariation);
}

std::vector<std::string> ReadWmmFile(const wxString& name)
{
    std::ifstream in(wxFileName(TestDataFile("wmm"), name).GetFullPath().utf8_string());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Runs the application's main loop; true when something asked it to end before a 5 s guard did.
bool MainLoopEndsByRequest()
{
    struct Guard : wxTimer
    {
        bool fired = false;
        void Notify() override
        {
            fired = true;
            wxTheApp->ExitMainLoop();
        }
    } guard;
    guard.StartOnce(5000);
    wxTheApp->MainLoop();
    return !guard.fired;
}

std::vector<wxString> BuiltInLines()
{
    const auto& lines = WMMCoefficientLines();
    return std::vector<wxString>(lines.begin(), lines.end());
}
} // namespace

TEST(CMagneticDeclination, BuiltInCoefficientsAreThePublishedFile)
{
    const std::vector<std::string> file = ReadWmmFile("WMM2025.COF");
    ASSERT_EQ(file.size(), 93u);
    const auto& lines = WMMCoefficientLines();
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], i < file.size() ? wxString(file[i]) : wxString()) << "line " << i;
    EXPECT_EQ(lines[0], "    2025.0            WMM-2025     11/13/2024");
    EXPECT_EQ(CMagneticDeclination::ModelName(), "WMM-2025");
    EXPECT_EQ(CMagneticDeclination::LastValidYear(), 2030);
}

TEST(CMagneticDeclination, ReproducesTheOfficialTestValues)
{
    CMagneticDeclination model;
    const std::vector<std::string> lines = ReadWmmFile("WMM2025_TEST_VALUES.txt");
    int rows = 0;
    double worstD = 0.0, worstI = 0.0, worstF = 0.0;
    for (const std::string& line : lines)
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream in(line);
        double year, alt, lat, lon, d, i, h, x, y, z, f;
        ASSERT_TRUE(in >> year >> alt >> lat >> lon >> d >> i >> h >> x >> y >> z >> f) << line;
        ++rows;
        const Field got = Evaluate(alt, lat, lon, year);
        // D and I are printed to 0.01 degrees; F to 1e-6 nT, beyond what the reference routine's
        // single-precision ellipsoid constants carry (they cost about 0.002 nT), so F is held
        // to 0.01 nT.
        EXPECT_NEAR(got.declination, d, 0.005) << line;
        EXPECT_NEAR(got.dip, i, 0.005) << line;
        EXPECT_NEAR(got.intensity, f, 0.01) << line;
        // The printed components give D and I far more closely than their own two decimals.
        const double exactD = std::atan2(y, x) * 180 / M_PI;
        const double exactI = std::atan2(z, h) * 180 / M_PI;
        EXPECT_NEAR(got.declination, exactD, 5e-5) << line;
        EXPECT_NEAR(got.dip, exactI, 5e-5) << line;
        worstD = std::max(worstD, std::fabs(got.declination - exactD));
        worstI = std::max(worstI, std::fabs(got.dip - exactI));
        worstF = std::max(worstF, std::fabs(got.intensity - f));
    }
    EXPECT_EQ(rows, 100);
    RecordProperty("worst_declination_deg", std::to_string(worstD));
    RecordProperty("worst_dip_deg", std::to_string(worstI));
    RecordProperty("worst_intensity_nT", std::to_string(worstF));
}

TEST(CMagneticDeclination, CachedEvaluationsMatchFreshOnes)
{
    // Each step changes one input; a stale cache (geocentric terms, Legendre functions,
    // longitude tables, time-adjusted coefficients) would show as a difference.
    struct Step
    {
        double altitude, latitude, longitude, time;
    };
    const Step steps[] = {
        {0.0, -33.87, 151.21, 2026},  {0.0, -33.87, 151.21, 2026}, {0.0, -33.87, 10.0, 2026},
        {0.0, 47.0, 10.0, 2026},      {12.0, 47.0, 10.0, 2026},    {12.0, 47.0, 10.0, 2028.5},
        {0.0, -33.87, 151.21, 2025},  {0.0, 90.0, 151.21, 2025},   {0.0, 90.0, -30.0, 2025},
    };
    CMagneticDeclination model;
    std::vector<Field> cached;
    for (const Step& s : steps)
        cached.push_back(Evaluate(s.altitude, s.latitude, s.longitude, s.time));
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        SCOPED_TRACE(i);
        const Step& s = steps[i];
        ExpectSameField(cached[i], EvaluateFresh(s.altitude, s.latitude, s.longitude, s.time));
    }
}

TEST(CMagneticDeclination, GridVariationPolewardOf55Degrees)
{
    CMagneticDeclination model;
    struct Case
    {
        double latitude, longitude;
        double offset; // grid variation minus declination, before wrapping into -180..180
    };
    const Case cases[] = {
        {60, 10, -10}, {60, -20, 20}, {-60, 10, 10}, {-60, -20, -20}, {55, 100, -100}, {-55, 0, 0},
        {70, -170, 170}, {-70, 170, 170}, {-70, -170, -170},
    };
    for (const auto& c : cases)
    {
        const Field f = Evaluate(0.0, c.latitude, c.longitude, 2026);
        double expected = f.declination + c.offset;
        if (expected > 180)
            expected -= 360;
        if (expected < -180)
            expected += 360;
        EXPECT_DOUBLE_EQ(f.gridVariation, expected) << c.latitude << " " << c.longitude;
        EXPECT_GE(f.gridVariation, -180.0);
        EXPECT_LE(f.gridVariation, 180.0);
    }
    EXPECT_EQ(Evaluate(0.0, 54.9, 10, 2026).gridVariation, -999.0);
    EXPECT_EQ(Evaluate(0.0, -54.9, 10, 2026).gridVariation, -999.0);
}

TEST(CMagneticDeclination, PolesGiveTheLimitOfTheirNeighbourhood)
{
    CMagneticDeclination model;
    for (double pole : {90.0, -90.0})
        for (double longitude : {0.0, 75.0, -121.0})
        {
            SCOPED_TRACE(::testing::Message() << pole << " " << longitude);
            const Field at = Evaluate(5.0, pole, longitude, 2027);
            const Field near = Evaluate(5.0, pole - std::copysign(1e-5, pole), longitude, 2027);
            ASSERT_TRUE(std::isfinite(at.declination) && std::isfinite(at.dip) &&
                        std::isfinite(at.intensity));
            EXPECT_NEAR(at.declination, near.declination, 1e-3);
            EXPECT_NEAR(at.dip, near.dip, 1e-4);
            EXPECT_NEAR(at.intensity, near.intensity, 0.01);
        }
}

TEST(CMagneticDeclination, TimesBeyondTheModelSpanExtrapolateLinearly)
{
    // X, Y and Z are linear in time; the published values and rates at 2025.0 give them at 2035.
    CMagneticDeclination model;
    LogCapture log;
    const Field f = Evaluate(28, 89, -121, 2035);
    const double h = f.intensity * std::cos(f.dip * M_PI / 180);
    const double x = h * std::cos(f.declination * M_PI / 180);
    const double y = h * std::sin(f.declination * M_PI / 180);
    const double z = f.intensity * std::sin(f.dip * M_PI / 180);
    EXPECT_NEAR(x, -255.388723 + 10 * 62.723738, 0.02);
    EXPECT_NEAR(y, -1482.460628 + 10 * -21.242793, 0.02);
    EXPECT_NEAR(z, 56194.288771 + 10 * 18.075146, 0.02);
    EXPECT_TRUE(log.entries.empty());
}

TEST(CMagneticDeclination, CorruptRecordIsReportedSkippedAndEndsTheApplication)
{
    const Field reference = EvaluateFresh(0.3, -33.87, 151.21, 2026);
    struct Case
    {
        const char* record;
    };
    const Case cases[] = {
        {"  3  4     -11.1       2.2        0.1        0.0"}, // order above degree
        {"  3 -1     -11.1       2.2        0.1        0.0"}, // negative order
        {"  3  1     -11.1       2.2"},                      // fields missing
        {"  3  1     -11,1       2,2        0,1        0,0"}, // not numbers
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.record);
        std::vector<wxString> lines = BuiltInLines();
        lines.insert(lines.begin() + 20, c.record);
        LogCapture log;
        CMagneticDeclination::LoadCoefficientLines(lines, 12);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, "Corrupt record in model file WMM.COF.");
        EXPECT_TRUE(MainLoopEndsByRequest());
        // The other records all loaded: the field is the built-in model's.
        ExpectSameField(Evaluate(0.3, -33.87, 151.21, 2026), reference);
    }
    CMagneticDeclination restore;
}

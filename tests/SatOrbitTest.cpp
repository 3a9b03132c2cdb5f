/*
 * Tests SatOrbit, which samples a Norad model into a table of times, positions and velocities and
 * reduces that table to longitude statistics. Each test loads elements with SetTLE before
 * CalcOrbit. CalcOrbit fills the parallel vectors t, x to vz, together with count, valid, gmst and
 * epoch. GetLongitudeStats reads x, y and z back out of the table. The model keeps the state of
 * the last sample it propagated, and each new CalcOrbit replaces the whole table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Norad.h"
#include "SatOrbit.h"
#include "TestSupport.h"

namespace
{

// Made-up geostationary sets (inclination 0.05 degree) with their expected statistics over
// 0 to 1380 minutes at 60-minute steps, computed independently: positions from python3-sgp4,
// sub-satellite longitudes with the report's sidereal angle at the epoch (330.3162 degrees).
// One stays at 10 degrees east; the other drifts east through 0 degrees, from 359.993 to 0.007.
const TLEData At10East{"10E", "1 90010U 26001A   26234.00000000  .00000000  00000-0  00000-0 0  9996",
                       "2 90010   0.0500   0.0000 0001000   0.0000 340.3162  1.00273791    18"};
const TLEData Crossing0{"0E", "1 90010U 26001A   26234.00000000  .00000000  00000-0  00000-0 0  9996",
                        "2 90010   0.0500   0.0000 0001000   0.0000 330.1162  1.00380000    17"};

// The distance between two longitudes on the circle.
double LongitudeDifference(double a, double b)
{
    // std::remainder rounds the quotient to the nearest integer, so the difference lands in [-180,
    // 180] before fabs; for a = 359.99 and b = 0.01 the difference 359.98 becomes -0.02, giving
    // 0.02.
    return std::fabs(std::remainder(a - b, 360.0));
}

} // namespace

TEST(SatOrbit, SamplesTheSpanAtItsStepWithoutItsEnd)
{
    struct Case
    {
        double start, end, step;
        int count;
    };
    // The expected count is floor((end - start) / step) with the end excluded: 1440 / 60 gives 24
    // and 120 / 60 gives 2. 59 / 60 gives 0 even though t = 0 lies inside the span, and a reversed
    // span or a zero or negative step also gives 0.
    const Case cases[] = {
        {0, 1440, 60, 24}, {0, 10080, 60, 168}, {0, 59, 60, 0}, {0, 0, 60, 0}, {100, 0, 60, 0},
        {0, 1440, -60, 0}, {0, 1440, 0, 0},    {-60, 60, 60, 2},
    };
    Norad model;
    ASSERT_TRUE(model.SetTLE(At10East));
    LogCapture log;
    for (const Case& c : cases)
    {
        SatOrbit orbit;
        // The end and step are streamed so that a failure names its case.
        EXPECT_EQ(orbit.CalcOrbit(model, c.start, c.end, c.step), c.count > 0) << c.end << " " << c.step;
        EXPECT_EQ(orbit.count, c.count);
        EXPECT_EQ(orbit.valid, c.count > 0);
        EXPECT_EQ(orbit.x.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(orbit.vz.size(), orbit.x.size());
        for (int i = 0; i < orbit.count; ++i)
            EXPECT_EQ(orbit.t[i], c.start + i * c.step);
        // A run with no samples still leaves gmst at zero and t empty.
        if (c.count == 0)
        {
            EXPECT_EQ(orbit.gmst, 0.0);
            EXPECT_TRUE(orbit.t.empty());
        }
    }
    // Every refused span in this list fails without logging anything.
    EXPECT_TRUE(log.entries.empty());
}

TEST(SatOrbit, TableIsInKilometresAndTheModelKeepsTheLastSampleInKilometres)
{
    Norad model;
    ASSERT_TRUE(model.SetTLE(At10East));
    SatOrbit orbit;
    ASSERT_TRUE(orbit.CalcOrbit(model, 0, 1440, 60));
    for (int i = 0; i < orbit.count; ++i)
    {
        // The geostationary radius is about 42164 km and the orbital speed about 3.075 km/s, so
        // the table is in kilometres and km/s.
        EXPECT_NEAR(std::hypot(orbit.x[i], orbit.y[i], orbit.z[i]), 42164.0, 10.0);
        EXPECT_NEAR(std::hypot(orbit.vx[i], orbit.vy[i], orbit.vz[i]), 3.075, 0.002);
    }
    // Exact equality shows that the last row is the model's own final state, with no rescaling
    // between the model and the table.
    EXPECT_EQ(model.x, orbit.x.back());
    EXPECT_EQ(model.zdot, orbit.vz.back());
    // The report's THETAG at the epoch, from tools/gen_sgp4_reference.py thetag 26234.0; the
    // tolerance is the rounding of its 176,000-radian argument, far below the 5e-4 degree that
    // separates it from the 1970-based formula of later SGP4 versions.
    EXPECT_NEAR(orbit.gmst, 330.3161634810052, 1e-7);
}

TEST(SatOrbit, SecondShorterRunLeavesNothingOfTheFirst)
{
    Norad model;
    ASSERT_TRUE(model.SetTLE(At10East));
    SatOrbit orbit;
    ASSERT_TRUE(orbit.CalcOrbit(model, 0, 10080, 60));
    ASSERT_EQ(orbit.count, 168);
    ASSERT_TRUE(model.SetTLE(Crossing0));
    // A span of 0 to 180 at 60-minute steps gives the samples 0, 60 and 120. The next run, 0 to
    // 30, gives none and must empty the table.
    ASSERT_TRUE(orbit.CalcOrbit(model, 0, 180, 60));
    EXPECT_EQ(orbit.count, 3);
    EXPECT_EQ(orbit.x.size(), 3u);
    EXPECT_EQ(orbit.t.back(), 120.0);
    EXPECT_FALSE(orbit.CalcOrbit(model, 0, 30, 60));
    EXPECT_TRUE(orbit.x.empty());
    EXPECT_FALSE(orbit.valid);
}

TEST(SatOrbit, ModelThatWasRefusedGivesNoTable)
{
    Norad model;
    // The malformed lines are refused, so CalcOrbit must not fall back on any earlier elements.
    EXPECT_FALSE(model.SetTLE({"bad", "1 2", "2 1"}));
    SatOrbit orbit;
    EXPECT_FALSE(orbit.CalcOrbit(model, 0, 1440, 60));
    EXPECT_EQ(orbit.count, 0);
}

TEST(SatOrbit, EpochIsTheCalendarDateOfTheElementEpoch)
{
    struct Case
    {
        TLEData set;
        int year, month, day, hour, minute, second, millisecond;
    };
    // Epoch 26234.18529962 is day 234 of 2026, 22 August. Its fraction times 24 is 4.44719 h,
    // which is 4:26:49.887.
    TLEData geo{"TDRS 3", "1 19548U 88091B   26234.18529962 -.00000296  00000+0  00000+0 0  9998",
                "2 19548  12.5525 340.5571 0036977 353.5868  14.1011  1.00267569126052"};
    // The two-digit year 80 reads as 1980, a leap year, so day 230 is 230 - 213 = 17 August.
    TLEData sdp4{"11801", "1 11801U          80230.29629788  .01431103  00000-0  14311-1 0    13",
                 "2 11801  46.7916 230.4354 7318036  47.4722  10.4117  2.28537848    13"};
    const Case cases[] = {
        {At10East, 2026, 8, 22, 0, 0, 0, 0},
        {geo, 2026, 8, 22, 4, 26, 49, 887},
        {sdp4, 1980, 8, 17, 7, 6, 40, 136},
    };
    for (const Case& c : cases)
    {
        Norad model;
        ASSERT_TRUE(model.SetTLE(c.set));
        SatOrbit orbit;
        EXPECT_FALSE(orbit.epoch.IsValid());
        ASSERT_TRUE(orbit.CalcOrbit(model, 0, 60, 60));
        ASSERT_TRUE(orbit.epoch.IsValid());
        EXPECT_EQ(orbit.epoch.GetYear(), c.year) << c.set.name;
        // GetMonth counts from zero.
        EXPECT_EQ(orbit.epoch.GetMonth() + 1, c.month) << c.set.name;
        EXPECT_EQ(orbit.epoch.GetDay(), c.day) << c.set.name;
        EXPECT_EQ(orbit.epoch.GetHour(), c.hour) << c.set.name;
        EXPECT_EQ(orbit.epoch.GetMinute(), c.minute) << c.set.name;
        EXPECT_EQ(orbit.epoch.GetSecond(), c.second) << c.set.name;
        EXPECT_EQ(orbit.epoch.GetMillisecond(), c.millisecond) << c.set.name;
    }
}

TEST(SatOrbit, LongitudeStatsOfASteadyGeostationarySatellite)
{
    Norad model;
    ASSERT_TRUE(model.SetTLE(At10East));
    SatOrbit orbit;
    ASSERT_TRUE(orbit.CalcOrbit(model, 0, 1440, 60));
    double mean = 0, spread = 0, latitude = 0;
    orbit.GetLongitudeStats(mean, spread, latitude);
    EXPECT_NEAR(mean, 10.0097, 0.005);
    EXPECT_NEAR(spread, 0.0192, 0.005);
    EXPECT_NEAR(latitude, 0.0449, 0.005);
}

TEST(SatOrbit, SatelliteThatCrosses0DegreesIsAsSteadyAsAnyOther)
{
    // Compared as plain numbers its longitudes spread over nearly 360 degrees around a mean
    // near 180: a satellite near 0 degrees failed the 1-degree test of the geostationary lists.
    Norad model;
    ASSERT_TRUE(model.SetTLE(Crossing0));
    SatOrbit orbit;
    ASSERT_TRUE(orbit.CalcOrbit(model, 0, 1440, 60));
    double mean = 0, spread = 0, latitude = 0;
    orbit.GetLongitudeStats(mean, spread, latitude);
    // The mean is compared on the circle, because -0.0072 is expected to come back as about
    // 359.9928 inside [0, 360).
    EXPECT_LT(LongitudeDifference(mean, -0.0072), 0.005) << mean;
    EXPECT_GE(mean, 0.0);
    EXPECT_LT(mean, 360.0);
    EXPECT_NEAR(spread, 0.3713, 0.005);
    EXPECT_NEAR(latitude, 0.0447, 0.005);
}

TEST(SatOrbit, EmptyTableGivesZeros)
{
    SatOrbit orbit;
    double mean = 1, spread = 1, latitude = 1;
    orbit.GetLongitudeStats(mean, spread, latitude);
    EXPECT_EQ(mean, 0.0);
    EXPECT_EQ(spread, 0.0);
    EXPECT_EQ(latitude, 0.0);
}

TEST(SatOrbit, SampleThatIsNotANumberFailsEveryLimit)
{
    SatOrbit orbit;
    // The NaN sample carries into the sums, so the comparison spread <= 1.0 is false and a
    // 1-degree limit rejects the satellite.
    orbit.x = {42164, std::numeric_limits<double>::quiet_NaN(), 42164};
    orbit.y = {0, 0, 1};
    orbit.z = {0, 0, 0};
    orbit.t = {0, 60, 120};
    orbit.count = 3;
    double mean = 0, spread = 0, latitude = 0;
    orbit.GetLongitudeStats(mean, spread, latitude);
    EXPECT_FALSE(spread <= 1.0);
    EXPECT_TRUE(std::isnan(mean));
}

TEST(SatOrbit, TableTooLargeForMemoryIsReported)
{
    Norad model;
    ASSERT_TRUE(model.SetTLE(At10East));
    SatOrbit orbit;
    LogCapture log;
    // 1e15 minutes at 1-minute steps asks for 1e15 samples, which is more than memory can hold.
    // CalcOrbit must log exactly one error and leave the table empty.
    EXPECT_FALSE(orbit.CalcOrbit(model, 0, 1e15, 1));
    EXPECT_EQ(orbit.count, 0);
    EXPECT_TRUE(orbit.x.empty());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, wxLOG_Error);
    EXPECT_EQ(log.entries[0].text, "Not enough memory to calculate the number of Orbit Points Specified.");
}

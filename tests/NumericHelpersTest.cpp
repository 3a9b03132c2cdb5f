#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "NumericHelpers.h"

namespace
{
const wxString deg = DegreeSign;
}

TEST(NumericHelpers, ArcSinAndArcCosAcceptArgumentsBeyondOne)
{
    struct Case
    {
        double (*f)(double);
        double x, expected;
    };
    const Case cases[] = {
        {ArcSinDeg, 1.0000001, 90}, {ArcSinDeg, -2, -90}, {ArcSinDeg, 0.5, 30}, {ArcSinDeg, -0.5, -30},
        {ArcCosDeg, 1.0000001, 0},  {ArcCosDeg, -1, 180}, {ArcCosDeg, -0.5, 120}, {ArcCosDeg, 0.5, 60},
        {ArcCosDeg, -3, 180},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.f(c.x), c.expected, 1e-12) << c.x;
    EXPECT_EQ(ArcCosDeg(0.0), 90.0); // exactly
}

TEST(NumericHelpers, ArcTan2FullCoversTheWholeCircle)
{
    struct Case
    {
        double y, x, expected;
    };
    const Case cases[] = {
        {0, 1, 0},           {1, 0, kPi / 2},          {0, -1, kPi},      {-1, 0, 3 * kPi / 2},
        {0, 0, 0},           {-1, 1, 7 * kPi / 4},     {1, -1, 3 * kPi / 4}, {-1, -1, 5 * kPi / 4},
        {1, 1, kPi / 4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ArcTan2Full(c.y, c.x), c.expected, 1e-14) << c.y << "," << c.x;
}

TEST(NumericHelpers, IntPower)
{
    EXPECT_EQ(IntPower(10, 0), 1.0);
    EXPECT_DOUBLE_EQ(IntPower(10, -3), 0.001);
    EXPECT_EQ(IntPower(2, 10), 1024.0);
    EXPECT_EQ(IntPower(-3, 3), -27.0);
}

TEST(NumericHelpers, RoundHalfUpGoesTowardsPlusInfinityOnTies)
{
    struct Case
    {
        double x;
        int decimals;
        double expected;
    };
    const Case cases[] = {
        // 2.675 is 2.67499999999999982 in binary, but the product with 100 rounds to exactly
        // 267.5 in double precision, so the rule gives 2.68.
        {2.675, 2, 2.68},
        {-1.25, 1, -1.2}, {0.5, 0, 1},    {-0.5, 0, 0},      {1.005, 2, 1.0}, // 100.49999...
        {123.4565, 3, 123.457}, {-2.5, 0, -2}, {7.0, 6, 7.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfUp(c.x, c.decimals), c.expected) << c.x << " to " << c.decimals;
}

TEST(NumericHelpers, RoundHalfUpBeyondThe32BitRange)
{
    // 5e6 * 10^6 is far past 2^31: a 32-bit intermediate would wrap.
    EXPECT_DOUBLE_EQ(RoundHalfUp(5000000.1234565, 6), 5000000.123457);
    EXPECT_DOUBLE_EQ(RoundHalfUp(-3e9 - 0.5, 0), -3e9);
    EXPECT_DOUBLE_EQ(RoundHalfUp(1e12 + 0.7, 0), 1e12 + 1);
}

namespace
{
// A number written with a width and decimals, and the text it gives.
struct FixedTextCase
{
    double x;
    int width, decimals;
    const char* expected;
};
} // namespace

TEST(NumericHelpers, FormatThousands)
{
    const FixedTextCase cases[] = {
        {1234567.891, 10, 2, "1,234,567.89"}, {1234, 8, 0, "1,234"},   {999.5, 8, 1, "999.5"},
        {-0.004, 8, 2, "-0.00"},              {123, 8, 0, "123"},       {-1234567, 4, 0, "-1,234,567"},
        {100000, 12, 3, "100,000.000"},       {12, 1, 0, "12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatThousands(c.x, c.width, c.decimals), c.expected) << c.x;
}

// Rounded once, half up, to the decimals written: 5.2524 is 5.3 with one decimal (not 5.25 and
// then 5.2), and a tie goes up where printf alone takes it to the even digit.
TEST(NumericHelpers, FormatHalfUpRoundsOnceTowardsPlusInfinity)
{
    const FixedTextCase cases[] = {
        {5.2524, 4, 1, " 5.3"},    {5.25, 4, 1, " 5.3"},       {0.125, 4, 2, "0.13"},  {0.045, 5, 2, " 0.05"},
        {-49.25, 4, 1, "-49.2"},   {-72.5525, 4, 1, "-72.6"},  {-0.04, 4, 1, " 0.0"},  {-0.0, 4, 1, " 0.0"},
        {35786.43, 7, 1, "35786.4"}, {178.5729, 4, 1, "178.6"}, {12.25, 4, 0, "  12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatHalfUp(c.x, c.width, c.decimals), c.expected) << c.x;
}

TEST(NumericHelpers, DayTimeString)
{
    struct Case
    {
        int day;
        double hours;
        int year;
        const char* expected;
    };
    const Case cases[] = {
        {80, 4 + 5 / 60.0 + 6 / 3600.0, 2021, "21 March 2021, 04:05:06"},
        {1, 0, 2024, "1 January 2024, 00:00:00"},
        {60, 12.5, 2024, "29 February 2024, 12:30:00"},
        // A time that rounds to midnight, or lies beyond 0..24, moves into the neighbouring day.
        {23, 23.99999, 2023, "24 January 2023, 00:00:00"},
        {81, 23.0 + 59.0 / 60.0 + 59.5 / 3600.0, 2024, "22 March 2024, 00:00:00"},
        {365, 24.0, 2023, "1 January 2024, 00:00:00"},
        {1, -0.5, 2024, "31 December 2023, 23:30:00"},
        {60, 48.25, 2024, "2 March 2024, 00:15:00"},
        {0, 1, 2023, "31 December 2022, 01:00:00"},
        {366, 1, 2023, "1 January 2024, 01:00:00"},
        {300, 1.0 / 7200.0, 2021, "27 October 2021, 00:00:01"}, // half a second rounds up
    };
    for (const auto& c : cases)
        EXPECT_EQ(DayTimeString(c.day, c.hours, c.year), c.expected) << c.day;
}

// Rounded to the second as DayTimeString rounds, so the CSV and text forms of a time agree.
TEST(NumericHelpers, DayOfYearToDateTimeRoundsAsTheTextDoes)
{
    struct Case
    {
        int day;
        double hours;
        int year;
        const char* expected;
    };
    const Case cases[] = {
        {81, 12.582, 2024, "2024-03-21 12:34:55"}, // 12 h 34.92 min = 12:34:55.2
        {1, 0, 2024, "2024-01-01 00:00:00"},
        {60, 23.0 + 59.0 / 60.0 + 59.9 / 3600.0, 2024, "2024-03-01 00:00:00"}, // rounds into the next day
        {12, 12.0 + 55.0 / 3600.0, 2025, "2025-01-12 12:00:55"},             // an exact second stays whole
        {300, 1.0 / 7200.0, 2021, "2021-10-27 00:00:01"},                    // half a second rounds up
        {365, 24.0, 2023, "2024-01-01 00:00:00"},
        {1, -0.25, 2024, "2023-12-31 23:45:00"},
        {366, 1.5, 2024, "2024-12-31 01:30:00"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(DayOfYearToDateTime(c.day, c.hours, c.year), c.expected) << c.day << " " << c.hours;
        EXPECT_EQ(DayOfYearToDateTime(c.day, c.hours, c.year).Right(8), DayTimeString(c.day, c.hours, c.year).Right(8))
            << c.day << " " << c.hours;
    }
}

// A compass reads 0 up to 359.9 with one decimal: 360.0 is north again, shown as 0.0.
TEST(NumericHelpers, CompassBearingStaysWithinOneTurnAfterRounding)
{
    struct Case
    {
        double degrees;
        int decimals;
        double expected;
    };
    const Case cases[] = {
        {365.6, 1, 5.6},     {-27.9555, 2, 332.04},  {-10.5, 1, 349.5}, {359.96, 1, 0.0},
        {-0.04, 1, 0.0},     {359.949, 1, 359.9},   {360.0, 2, 0.0},   {343.446, 1, 343.4},
        {343.45, 1, 343.5},  {-0.0, 1, 0.0},        {725.25, 1, 5.3},  {0.0, 2, 0.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(CompassBearing(c.degrees, c.decimals), c.expected, 1e-9) << c.degrees;
        EXPECT_EQ(wxString::Format("%3.1f", CompassBearing(c.degrees, 1)).Find('-'), wxNOT_FOUND) << c.degrees;
    }
}

// North prints as 0 at the decimals of every place that prints an azimuth (0 for map labels, 1
// for reports, lists and the world map, 2 for the windows' fields); nothing else moves, so a
// southern plot's -90.0 and every digit short of the wrap print as before.
TEST(NumericHelpers, PrintedAzimuthReadsNorthAsZero)
{
    struct Case
    {
        double degrees;
        int decimals;
        const char* printed;
    };
    const Case cases[] = {
        {359.5, 0, "0"},         {359.49, 0, "359"},       {-0.4, 0, "0"},           {0.4, 0, "0"},
        {350.0, 0, "350"},       {359.96, 1, "0.0"},       {359.94, 1, "359.9"},     {359.949, 1, "359.9"},
        {360.0, 1, "0.0"},       {360.04, 1, "0.0"},       {-0.0, 1, "0.0"},         {-0.04, 1, "0.0"},
        {0.04, 1, "0.0"},        {0.06, 1, "0.1"},         {-90.0, 1, "-90.0"},      {180.0, 1, "180.0"},
        {359.996, 2, "0.00"},    {359.994, 2, "359.99"},   {-0.004, 2, "0.00"},      {359.9999972, 2, "0.00"},
    };
    for (const Case& c : cases)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", c.decimals, PrintedAzimuth(c.degrees, c.decimals));
        EXPECT_STREQ(text, c.printed) << c.degrees << " with " << c.decimals << " decimals";
    }
}

TEST(NumericHelpers, FormatNumber)
{
    struct Case
    {
        double x;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {12.5, 3, "12.5"},          {100, 3, "100"},          {-3.25, 3, "-3.25"},
        {0.0005, 3, "5.000e-04"},   {12345678, 3, "1.235e+07"}, {0, 3, "0"},
        {0.001, 3, "0.001"},        {10000000, 2, "10000000"}, {10000001, 2, "1.00e+07"},
        {151.2093, 6, "151.2093"},  {-0.0001, 2, "-1.00e-04"}, {42164.57, 2, "42164.57"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.x, c.decimals), c.expected) << c.x;
}

TEST(NumericHelpers, DegreeMinuteSecondText)
{
    EXPECT_EQ(FormatLatitudeDMS(-33.8688), "33" + deg + " 52' 7.68\" S");
    EXPECT_EQ(FormatLatitudeDMS(10.99999999), "11" + deg + " 0' 0\" N"); // seconds carry
    EXPECT_EQ(FormatLatitudeDMS(0), "0" + deg + " 0' 0\" N");
    EXPECT_EQ(FormatLatitudeDMS(59.9999999999), "60" + deg + " 0' 0\" N");
    EXPECT_EQ(FormatLongitudeDMS(151.2093), "151" + deg + " 12' 33.48\" E");
    EXPECT_EQ(FormatLongitudeDMS(-0.5), "0" + deg + " 30' 0\" W");
    EXPECT_EQ(FormatLongitude(151.2093), "151.2" + deg + " E");
    EXPECT_EQ(FormatLongitude(-0.04), "0.0" + deg + " W");
    EXPECT_EQ(FormatLongitude(-97.25), "97.2" + deg + " W"); // printf rounds the binary value
}

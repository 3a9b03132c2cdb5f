#pragma once
// The sun's position for the sun-outage prediction, and the records that the prediction fills.
//
// SunPosition is the low-precision solar ephemeris of the Astronomical Almanac (section C, "Low
// precision formulas for the Sun"), about 0.01 degrees between 1950 and 2050; SunSiderealTime
// is the mean sidereal time of IAU 1982 (Aoki et al.). Both take UT for TT and UT1, which costs
// under a second of time.
//
// Day numbers count from 1 = 1 January of `year`; numbers below 1 or beyond the year's length
// are valid and mean days of the neighbouring years.

#include <vector>

// Julian day at 0 h UT of dayOfYear in the Gregorian year (day 1 of 2000: 2451544.5).
double SunJulianDay0(int dayOfYear, int year);

// Greenwich mean sidereal time at 0 h UT of that Julian day, seconds, not reduced to one day.
double SunSiderealSeconds0(double julianDay0);

// Hours brought into 0..24 by whole days (24 itself stays).
double WrapSunHours(double hours);

// Local mean sidereal time in hours, 0..24.
double SunSiderealTime(int dayOfYear, int year, double hoursUT, double lonDeg);

// The sun's geocentric right ascension in hours (0..24) and declination in degrees.
void SunPosition(int dayOfYear, int year, double hoursUT, double* raHours, double* decDeg);
void SunPositionAtJulianDay(double julianDay, double* raHours, double* decDeg);

// The sun's elevation in degrees (without refraction) at local sidereal time lstHours.
double SunElevation(double decDeg, double raHours, double latDeg, double lstHours);

// Closest approach of the sun to the boresight in one half of the year.
struct SunOutagePeak
{
    int dayOfYear = 0; // 1 = 1 January
    double hoursUT = 0;
};

// One day with an outage. The hours count from 0 h UT of dayOfYear and may lie a little outside
// 0..24 when the day's outage straddles midnight UT.
struct SunOutageEvent
{
    int dayOfYear = 0;
    double peakHoursUT = 0;  // time of the lowest G/T that day
    double minGT = 0;        // that lowest G/T, dB/K
    double startHoursUT = 0; // first sample below the threshold
    double endHoursUT = 0;   // first sample back at or above it, or the last sample of the window
};

// What a prediction gives a report. springPeak is always the crossing near the March equinox and
// autumnPeak the one near the September equinox, whatever the site's hemisphere. The lists belong
// to the GeoArcCalc that filled the summary and stay valid while it lives and until its next
// prediction.
struct SunOutageSummary
{
    SunOutagePeak springPeak;
    SunOutagePeak autumnPeak;
    int springEventCount = 0;
    int autumnEventCount = 0;
    const std::vector<SunOutageEvent>* autumnEvents = nullptr;
    const std::vector<SunOutageEvent>* springEvents = nullptr;
};

#include "SunOutage.h"

#include <cmath>

#include "NumericHelpers.h"

double SunJulianDay0(int dayOfYear, int year)
{
    // Julian day of 0 January (the last day of the previous year) plus the day; the three
    // quotients are integer divisions.
    return 365.0 * year + 1721059.5 + (year - 1) / 4 - (year - 1) / 100 + (year - 1) / 400 + dayOfYear;
}

double SunSiderealSeconds0(double julianDay0)
{
    const double t = (julianDay0 - 2451545.0) / 36525.0;
    return 24110.54841 + 8640184.812866 * t + 0.093104 * t * t - 6.2e-6 * t * t * t;
}

double WrapSunHours(double h)
{
    if (h > 24.0)
        h -= 24.0 * std::trunc(h / 24.0);
    else if (h < 0.0)
        h -= 24.0 * (std::trunc(h / 24.0) - 1.0);
    return h;
}

double SunSiderealTime(int dayOfYear, int year, double hoursUT, double lonDeg)
{
    const double s0 = SunSiderealSeconds0(SunJulianDay0(dayOfYear, year));
    return WrapSunHours((s0 + 3609.856666 * hoursUT) / 3600.0 + lonDeg / 15.0);
}

void SunPosition(int dayOfYear, int year, double hoursUT, double* raHours, double* decDeg)
{
    SunPositionAtJulianDay(SunJulianDay0(dayOfYear, year) + hoursUT / 24.0, raHours, decDeg);
}

void SunPositionAtJulianDay(double julianDay, double* raHours, double* decDeg)
{
    const double n = julianDay - 2451545.0;
    const double g = 357.528 + 0.9856003 * n;
    const double e = 23.439 - 4e-7 * n;
    const double l =
        std::fmod(280.46 + 0.9856474 * n + 1.915 * std::sin(Radians(g)) + 0.02 * std::sin(Radians(2.0 * g)), 360.0);
    const double sinL = std::sin(Radians(l));
    if (decDeg)
        *decDeg = ArcSinDeg(std::sin(Radians(e)) * sinL);
    if (raHours)
        *raHours = ArcTan2Full(std::cos(Radians(e)) * sinL, std::cos(Radians(l))) * kRadToDeg / 15.0;
}

double SunElevation(double decDeg, double raHours, double latDeg, double lstHours)
{
    double h = lstHours - raHours;
    if (h < 0.0)
        h += 24.0;
    h *= 15.0;
    return ArcSinDeg(std::cos(Radians(h)) * std::cos(Radians(latDeg)) * std::cos(Radians(decDeg)) +
                     std::sin(Radians(latDeg)) * std::sin(Radians(decDeg)));
}

/*
 * Propagates an element set through a Norad model into parallel tables of position, velocity and
 * time, then reduces them to sub-satellite longitude and latitude statistics that decide whether a
 * set is geostationary. CalcOrbit must run first: it fills the tables, count, epoch and gmst that
 * GetLongitudeStats reads, and TakeGeostationaryDay chains the two over the day after the epoch.
 * Reset empties everything, so a failed run leaves no samples from an earlier one.
 */
#include "SatOrbit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <stdexcept>

#include <wx/log.h>

#include "NumericHelpers.h"
#include "Norad.h"

namespace
{

constexpr double SiderealDayMinutes = 1436.0681666666667;

// The element epoch YYDDD.DDDDDDDD as a date and time (years 57-99 are 1957-1999).
wxDateTime EpochDateTime(double epoch)
{
    // A NaN or out-of-range epoch gives an invalid date rather than a wrong year.
    if (!(epoch >= 0.0 && epoch < 100000.0))
        return wxDateTime();
    const double yy = std::floor(epoch / 1000.0);
    const int year = static_cast<int>(yy < 57.0 ? 2000.0 + yy : 1900.0 + yy);
    const double d = epoch - 1000.0 * yy;
    // A day part of 123.75 gives day 123 and, below, 18:00:00.000.
    const int day = static_cast<int>(std::floor(d));
    // Each field floored from what the one before left; kept below its limit so rounding
    // cannot make an hour of 24.
    double rest = (d - day) * 24.0;
    const int hour = std::min(23, static_cast<int>(std::floor(rest)));
    rest = (rest - hour) * 60.0;
    const int minute = std::min(59, static_cast<int>(std::floor(rest)));
    rest = (rest - minute) * 60.0;
    const int second = std::min(59, static_cast<int>(std::floor(rest)));
    rest = (rest - second) * 1000.0;
    const int millisecond = std::min(999, static_cast<int>(std::floor(rest)));
    wxDateTime result(1, wxDateTime::Jan, year, hour, minute, second, millisecond);
    // Days of the year count from 1, so January 1 plus day - 1 days lands on the epoch's day.
    result += wxDateSpan::Days(day - 1);
    return result;
}

} // namespace

void SatOrbit::Reset()
{
    valid = false;
    count = 0;
    gmst = 0;
    x.clear();
    y.clear();
    z.clear();
    t.clear();
    vx.clear();
    vy.clear();
    vz.clear();
}

bool SatOrbit::CalcOrbit(Norad& model, double tStartMin, double tEndMin, double tStepMin)
{
    Reset();
    if (!model.valid)
        return false;
    // A step of 0 or a span without end gives no sample rather than an endless table.
    const double steps = std::floor((tEndMin - tStartMin) / tStepMin);
    if (!(steps >= 1.0) || !std::isfinite(steps))
        return false;
    try
    {
        // Samples are counted in an int, so a larger table is refused through the same message as
        // a failed allocation.
        if (steps > INT_MAX)
            throw std::length_error("orbit table");
        const size_t n = static_cast<size_t>(steps);
        for (std::vector<double>* v : {&x, &y, &z, &t, &vx, &vy, &vz})
            v->assign(n, 0.0);
    }
    catch (const std::exception&)
    {
        wxLogError("Not enough memory to calculate the number of Orbit Points Specified.");
        Reset();
        return false;
    }
    const int n = static_cast<int>(steps);

    epoch = EpochDateTime(model.epoch);

    // The model works in earth radii and radii per minute; these factors give km and km/s.
    const double toKm = Norad::xkmper / Norad::ae;
    const double toKmPerSecond = toKm * Norad::xmnpda / 86400.0;
    int runFlag = 1;
    double time = tStartMin;
    // Both bounds hold: i < n keeps writes inside the tables, and the magnitude test can end
    // early, as with a start of -100 and an end of 50, which gives no sample.
    for (int i = 0; std::fabs(time) <= std::fabs(tEndMin) && i < n; ++i)
    {
        if (model.deepSpace == 1)
            model.SDP4(runFlag, time);
        else
            model.SGP4(runFlag, time);
        model.x *= toKm;
        model.y *= toKm;
        model.z *= toKm;
        model.xdot *= toKmPerSecond;
        model.ydot *= toKmPerSecond;
        model.zdot *= toKmPerSecond;
        x[i] = model.x;
        y[i] = model.y;
        z[i] = model.z;
        t[i] = time;
        vx[i] = model.xdot;
        vy[i] = model.ydot;
        vz[i] = model.zdot;
        count = i + 1;
        valid = true;
        time += tStepMin;
    }

    if (count == 0)
    {
        Reset();
        return false;
    }
    // Taken at the epoch only; GetLongitudeStats adds the turn since then from t.
    gmst = model.ThetaG(model.epoch) * kRadToDeg;
    return true;
}

SatOrbit::GeoDay SatOrbit::TakeGeostationaryDay(Norad& model, double& meanLongitude, double& maxLatitude)
{
    if (!CalcOrbit(model, 0, 1440, 60))
        return GeoDay::kNotPropagated;
    double spread = 0;
    GetLongitudeStats(meanLongitude, spread, maxLatitude);
    // A sample that is no number makes every statistic NaN, which fails.
    return spread <= kMaxGeoDailySpreadDeg && std::isfinite(meanLongitude) ? GeoDay::kGeostationary
                                                                            : GeoDay::kDrifting;
}

void SatOrbit::GetLongitudeStats(double& meanLongitude, double& longitudeSpread, double& maxLatitude) const
{
    meanLongitude = 0;
    longitudeSpread = 0;
    maxLatitude = 0;
    if (count <= 0)
        return;

    std::vector<double> longitudes(count);
    double minLat = 0, maxLat = 0;
    for (int i = 0; i < count; ++i)
    {
        double lat = ArcTan2Full(z[i], std::sqrt(x[i] * x[i] + y[i] * y[i])) * kRadToDeg;
        if (lat > 90)
            lat -= 180;
        if (lat > 90)
            lat -= 180;
        double ra = ArcTan2Full(y[i], x[i]) * kRadToDeg;
        if (ra > 180)
            ra -= 360;
        // Right ascension less the earth's angle at the sample time: ra 100, gmst 30 and t 60 give
        // about 54.96.
        double lon = std::fmod(ra - gmst - t[i] / SiderealDayMinutes * 360.0, 360.0);
        if (lon < 0)
            lon += 360;
        if (!std::isfinite(lat) || !std::isfinite(lon))
        {
            meanLongitude = longitudeSpread = maxLatitude = std::nan("");
            return;
        }
        longitudes[i] = lon;
        if (i == 0 || lat < minLat)
            minLat = lat;
        if (i == 0 || lat > maxLat)
            maxLat = lat;
    }
    maxLatitude = std::max(std::fabs(maxLat), std::fabs(minLat));

    // The shortest arc that holds every longitude begins after the widest gap between
    // neighbours on the circle.
    std::vector<double> sorted = longitudes;
    std::sort(sorted.begin(), sorted.end());
    // Longitudes 0.2, 0.4 and 359.6 start with the wrapping gap 0.6; the gap 359.2 before 359.6 is
    // wider, so the arc starts there and the spread is 0.8.
    double widestGap = sorted.front() + 360.0 - sorted.back();
    double arcStart = sorted.front();
    for (size_t i = 1; i < sorted.size(); ++i)
    {
        const double gap = sorted[i] - sorted[i - 1];
        if (gap > widestGap)
        {
            widestGap = gap;
            arcStart = sorted[i];
        }
    }
    longitudeSpread = 360.0 - widestGap;

    double mean = 0;
    for (const double lon : longitudes)
        mean += (lon < arcStart ? lon + 360.0 : lon) / count;
    // One subtraction brings such a mean back, here to about 0.07.
    if (mean >= 360.0)
        mean -= 360.0;
    meanLongitude = mean;
}

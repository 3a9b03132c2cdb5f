#include "GeoArcCalc.h"

#include <algorithm>
#include <cmath>

#include "NumericHelpers.h"

namespace
{
constexpr double kWgs84OneMinusE2 = 1.0 - kWgs84E2;

// ITU-R P.834 covers sites up to this height.
constexpr double kRefractionMaxHeightKm = 3.0;
} // namespace

GeoArcCalc::GeoArcCalc()
{
    SetSite(0, 0, 0);
}

void GeoArcCalc::SetSite(double latDeg, double lonDeg, double heightKm)
{
    siteLat = latDeg;
    siteLon = lonDeg;
    siteHeightKm = heightKm;

    const double lat = Radians(latDeg);
    sinSiteLat = std::sin(lat);
    cosSiteLat = std::cos(lat);

    const double n = kWgs84AKm / std::sqrt(1.0 - kWgs84E2 * sinSiteLat * sinSiteLat);
    siteAxisKm = (n + heightKm) * cosSiteLat;
    siteZKm = (n * kWgs84OneMinusE2 + heightKm) * sinSiteLat;

    PrepareRefraction();
}

void GeoArcCalc::SetSatellite(double latDeg, double signedLonDeg)
{
    satLat = latDeg;
    const double lat = Radians(latDeg);
    cosSatLat = std::cos(lat);
    sinSatLat = std::sin(lat);
    satLon = signedLonDeg;
    satRadiusKm = kGeoOrbitRadiusKm;
}

void GeoArcCalc::PrepareRefraction()
{
    refractionForHeightKm_ = siteHeightKm;
    // A site below the ellipsoid is refracted as one on it; its position keeps the true height.
    const double h = std::max(0.0, siteHeightKm);
    refractionHeightKm_ = h;
    refractionApplies_ = h <= kRefractionMaxHeightKm;

    // Lowest true elevation still visible from the site: the free-space horizon dip theta_m less
    // the bending of a ray leaving at that angle.
    const double thetaM = -0.875 * std::sqrt(h);
    const double tauM = 1.0 / (1.314 + 0.6437 * thetaM + 0.02869 * thetaM * thetaM +
                               h * (0.2305 + 0.09428 * thetaM + 0.01096 * thetaM * thetaM) +
                               0.008583 * h * h);
    refractionLimitDeg_ = thetaM - tauM;
}

double GeoArcCalc::ApparentElevation(double trueDeg) const
{
    if (!refractionApplies_ || trueDeg < refractionLimitDeg_)
        return trueDeg;
    const double h = refractionHeightKm_;
    const double t = trueDeg;
    return t + 1.0 / (1.728 + 0.5411 * t + 0.03723 * t * t + h * (0.1815 + 0.06272 * t + 0.0138 * t * t) +
                      h * h * (0.01727 + 0.008288 * t));
}

double GeoArcCalc::CalcAzEl(double* az, double* el)
{
    // A holder may have written siteHeightKm directly since the last SetSite.
    if (siteHeightKm != refractionForHeightKm_)
        PrepareRefraction();

    // Same as Radians(): fmod returns an angle within one turn unchanged, so only larger ones
    // pay for the call.
    const double dLonDeg = satLon - siteLon;
    const double dLon = (std::fabs(dLonDeg) < 360.0 ? dLonDeg : std::fmod(dLonDeg, 360.0)) * kDegToRad;

    // Earth-centred axes turned to the site's meridian: x outwards at the site's longitude, y east.
    const double x = satRadiusKm * cosSatLat * std::cos(dLon) - siteAxisKm;
    const double y = satRadiusKm * cosSatLat * std::sin(dLon);
    const double z = satRadiusKm * sinSatLat - siteZKm;
    slantRangeKm = std::sqrt(x * x + y * y + z * z);

    const double north = cosSiteLat * z - sinSiteLat * x;
    const double up = sinSiteLat * z + cosSiteLat * x;
    const double east = y;

    const double azimuth = ArcTan2Full(east, north) * kRadToDeg;
    double elevation = ArcTan2Full(up, std::sqrt(north * north + east * east)) * kRadToDeg;
    if (elevation > 90.0)
        elevation -= 360.0;

    elevation = ApparentElevation(elevation);

    azDeg = azimuth;
    elDeg = elevation;
    if (az)
        *az = azimuth;
    if (el)
        *el = elevation;
    return elevation;
}

void GeoArcCalc::CalcPolarMount(double* hourAngleDeg, double* declinationDeg)
{
    double az = 0;
    double el = 0;
    CalcAzEl(&az, &el);

    const double sinAz = std::sin(Radians(az));
    const double cosAz = std::cos(Radians(az));
    const double sinEl = std::sin(Radians(el));
    const double cosEl = std::cos(Radians(el));

    double ha = ArcTan2Full(-sinAz * cosEl, sinEl * cosSiteLat - cosAz * cosEl * sinSiteLat) * kRadToDeg;
    if (ha > 180.0)
        ha -= 360.0;
    const double dec = ArcSinDeg(sinEl * sinSiteLat + cosAz * cosEl * cosSiteLat);

    if (hourAngleDeg)
        *hourAngleDeg = ha;
    if (declinationDeg)
        *declinationDeg = dec;
}

double GeoArcCalc::SunAngleOnDay(int dayOfYear, int year, double hoursUT) const
{
    double ra = 0;
    double dec = 0;
    SunPosition(dayOfYear, year, hoursUT, &ra, &dec);
    const double lst = SunSiderealTime(dayOfYear, year, hoursUT, siteLon);
    const double e = SunElevation(dec, ra, siteLat, lst);
    double h = lst - ra;
    if (h < 0.0)
        h += 24.0;
    h *= 15.0;

    // The sun's azimuth; at the zenith any azimuth will do.
    const double denom = std::cos(Radians(siteLat)) * std::cos(Radians(e));
    const double r =
        denom != 0.0 ? (std::sin(Radians(dec)) - std::sin(Radians(siteLat)) * std::sin(Radians(e))) / denom : 1.0;
    double az = ArcCosDeg(std::clamp(r, -1.0, 1.0));
    if (std::sin(Radians(h)) > 0.0)
        az = 360.0 - az;

    // The boresight is where the antenna points, refraction included; the sun is seen through the
    // same air.
    const double seen = ApparentElevation(e);
    return ArcCosDeg(std::cos(Radians(az - azDeg)) * std::cos(Radians(seen)) * std::cos(Radians(elDeg)) +
                     std::sin(Radians(seen)) * std::sin(Radians(elDeg)));
}

double GeoArcCalc::SunAngle(double julianDay0, double siderealSeconds0, double hoursUT, double cosLat,
                            double sinLat) const
{
    double ra = 0;
    double dec = 0;
    SunPositionAtJulianDay(julianDay0 + hoursUT / 24.0, &ra, &dec);
    const double lst = WrapSunHours((3609.856666 * hoursUT + siderealSeconds0) / 3600.0 + siteLon / 15.0);
    double h = lst - ra;
    if (h < 0.0)
        h += 24.0;
    h *= 15.0;

    const double sinDec = std::sin(Radians(dec));
    const double e = ArcSinDeg(sinDec * sinLat + std::cos(Radians(dec)) * cosLat * std::cos(Radians(h)));
    const double denom = std::cos(Radians(e)) * cosLat;
    const double r = denom != 0.0 ? (sinDec - std::sin(Radians(e)) * sinLat) / denom : 1.0;
    double az = r > 1.0 ? 0.0 : (r < -1.0 ? 180.0 : ArcCosDeg(r));
    if (std::sin(Radians(h)) > 0.0)
        az = 360.0 - az;

    const double seen = ApparentElevation(e);
    return ArcCosDeg(std::cos(Radians(az - azDeg)) * std::cos(Radians(seen)) * std::cos(Radians(elDeg)) +
                     std::sin(Radians(seen)) * std::sin(Radians(elDeg)));
}

GeoArcCalc::ClearSky GeoArcCalc::GetClearSky() const
{
    ClearSky clear{};
    clear.gainDbi = receive.GetGainDbi();
    clear.gtDbK = receive.GetGT();
    clear.thresholdDbK = clear.gtDbK - receive.marginDb;
    return clear;
}

double GeoArcCalc::GTWithSunClear(int dayOfYear, int year, double hoursUT, const ClearSky& clear) const
{
    const double sunNoise = receive.SunNoise(sunTempK, SunAngleOnDay(dayOfYear, year, hoursUT));
    // The clear-sky system temperature follows back from the G/T, also when the G/T was entered.
    const double systemTemp = std::pow(10.0, (clear.gainDbi - clear.gtDbK) / 10.0) + sunNoise;
    return clear.gainDbi - 10.0 * std::log10(systemTemp);
}

void GeoArcCalc::GTWithSun(int dayOfYear, int year, double hoursUT, double sunTemp, double* sunNoiseK,
                           double* systemTempK, double* gtDbK) const
{
    const double sunNoise = receive.SunNoise(sunTemp, SunAngleOnDay(dayOfYear, year, hoursUT));
    const double gain = receive.GetGainDbi();
    const double systemTemp = std::pow(10.0, (gain - receive.GetGT()) / 10.0) + sunNoise;
    if (sunNoiseK)
        *sunNoiseK = sunNoise;
    if (systemTempK)
        *systemTempK = systemTemp;
    if (gtDbK)
        *gtDbK = gain - 10.0 * std::log10(systemTemp);
}

double GeoArcCalc::BoresightDeclination() const
{
    return ArcSinDeg(std::sin(Radians(elDeg)) * std::sin(Radians(siteLat)) +
                     std::cos(Radians(elDeg)) * std::cos(Radians(siteLat)) * std::cos(Radians(azDeg)));
}

double GeoArcCalc::TransitHoursEstimate() const
{
    // Local mean time at which the sun's hour angle equals the boresight's, in UT. The equation of
    // time is left out, so this is up to a quarter of an hour from the sun's true passage.
    const double d = BoresightDeclination();
    const double h = ArcCosDeg(std::sin(Radians(elDeg)) / (std::cos(Radians(siteLat)) * std::cos(Radians(d))) -
                               std::tan(Radians(d)) * std::tan(Radians(siteLat))) /
                     15.0;
    double k = (azDeg > 0.0 && azDeg < 180.0) ? 12.0 - h : 12.0 + h;
    k -= siteLon / 15.0;
    return WrapSunHours(k);
}

void GeoArcCalc::FindSunOutageDays(int year)
{
    const double d = BoresightDeclination();
    const double k = TransitHoursEstimate();

    // Where the sun's declination, roughly 23.5 sin(ecliptic longitude), reaches the boresight's.
    const double a = ArcSinDeg(d / 23.5);
    const int springGuess = static_cast<int>(RoundHalfUp(a * 365.0 / 360.0 + 80.0, 0));
    const int autumnGuess = static_cast<int>(RoundHalfUp((180.0 - a) + 83.5, 0));

    double springBest = 1e9;
    double autumnBest = 1e9;
    int springDay = springGuess;
    int autumnDay = autumnGuess;
    for (int i = -10; i <= 10; ++i)
    {
        const double s = SunAngleOnDay(springGuess + i, year, k);
        if (s < springBest)
        {
            springBest = s;
            springDay = springGuess + i;
        }
        const double f = SunAngleOnDay(autumnGuess + i, year, k);
        if (f < autumnBest)
        {
            autumnBest = f;
            autumnDay = autumnGuess + i;
        }
        if (springBest < 0.2 && autumnBest < 0.2)
            break;
    }
    springPeak.dayOfYear = springDay;
    autumnPeak.dayOfYear = autumnDay;
}

void GeoArcCalc::RefineSunOutageTime(int year, double hoursUT, SunOutagePeak* peak) const
{
    const double jd0 = SunJulianDay0(peak->dayOfYear, year);
    const double s0 = SunSiderealSeconds0(jd0);
    const double cosLat = std::cos(Radians(siteLat));
    const double sinLat = std::sin(Radians(siteLat));

    double t = hoursUT;
    double m = 1.0;
    double best = 1e9;
    double bestT = t;
    const auto sample = [&](double at) {
        const double angle = SunAngle(jd0, s0, at, cosLat, sinLat);
        if (angle < best)
        {
            best = angle;
            bestT = at;
        }
        return angle;
    };
    for (int pass = 0; pass < 51; ++pass)
    {
        const double f0 = sample(t);
        const double fm = sample(t - m);
        const double fp = sample(t + m);
        const double a = ((fp - f0) - (f0 - fm)) / (2.0 * m * m);
        const double b = (fp - f0) / m - a * m;
        double dt = -b / (2.0 * a);
        // A straight run of samples has no vertex: step downhill as far as allowed.
        if (!std::isfinite(dt))
            dt = b > 0.0 ? -0.5 : (b < 0.0 ? 0.5 : 0.0);
        dt = std::clamp(dt, -0.5, 0.5);
        t += dt / 2.0;
        if (std::fabs(dt) < 0.000278)
            break;
        m = dt;
    }

    if (bestT > 24.0)
    {
        ++peak->dayOfYear;
        bestT -= 24.0;
    }
    else if (bestT < 0.0)
    {
        --peak->dayOfYear;
        bestT += 24.0;
    }
    peak->hoursUT = bestT;
}

void GeoArcCalc::RefineToClosestDay(int year, double hoursUT, SunOutagePeak* peak) const
{
    // The coarse search compares the days at one mean-time hour, at which the sun stands up to
    // 4 degrees of hour angle away from the boresight (the equation of time); the smallest angle
    // at that hour can fall up to three days (mostly one or two) from the closest approach. Each
    // nearby day's own passage decides instead.
    SunOutagePeak best = *peak;
    double bestAngle = 1e9;
    for (int shift = -3; shift <= 3; ++shift)
    {
        SunOutagePeak candidate{peak->dayOfYear + shift, 0.0};
        RefineSunOutageTime(year, hoursUT, &candidate);
        const double angle = SunAngleOnDay(candidate.dayOfYear, year, candidate.hoursUT);
        if (angle < bestAngle)
        {
            bestAngle = angle;
            best = candidate;
        }
    }
    *peak = best;
}

void GeoArcCalc::FindSunOutageTimes(int year, SunOutagePeak* spring, SunOutagePeak* autumn)
{
    const double k = TransitHoursEstimate();
    if (spring)
        RefineToClosestDay(year, k, spring);
    if (autumn)
        RefineToClosestDay(year, k, autumn);
}

void GeoArcCalc::CalcSunOutagePeaks(int year)
{
    CalcAzEl(nullptr, nullptr);
    FindSunOutageDays(year);
    FindSunOutageTimes(year, &springPeak, &autumnPeak);
}

bool GeoArcCalc::ScanOutageDay(int year, int dayOfYear, double centreHoursUT, int halfWidthMin,
                               const ClearSky& clear, SunOutageEvent* event) const
{
    const int last = 10 * halfWidthMin; // samples every 6 s, i / 600 h
    double lowest = clear.gtDbK;
    double lowestT = centreHoursUT;
    bool started = false;
    bool ended = false;
    double start = centreHoursUT - last / 600.0;
    double end = centreHoursUT + last / 600.0; // kept when the outage outlasts the window
    for (int i = -last; i <= last; ++i)
    {
        const double t = centreHoursUT + i / 600.0;
        const double gt = GTWithSunClear(dayOfYear, year, t, clear);
        if (gt < lowest)
        {
            lowest = gt;
            lowestT = t;
        }
        if (gt < clear.thresholdDbK)
        {
            if (!started)
            {
                started = true;
                start = t;
            }
        }
        else if (started && !ended)
        {
            ended = true;
            end = t;
        }
    }
    if (!(lowest < clear.thresholdDbK))
        return false;
    event->dayOfYear = dayOfYear;
    event->peakHoursUT = lowestT;
    event->minGT = lowest;
    event->startHoursUT = start;
    event->endHoursUT = end;
    return true;
}

void GeoArcCalc::ScanOutagesBackward(int year, SunOutagePeak peak, int halfWidthMin,
                                     std::vector<SunOutageEvent>& events)
{
    events.clear();
    const ClearSky clear = GetClearSky();
    int day = peak.dayOfYear;
    double centre = peak.hoursUT;
    SunOutageEvent event;
    while (events.size() < 50 && ScanOutageDay(year, day, centre, halfWidthMin, clear, &event))
    {
        events.insert(events.begin(), event);
        --day;
        centre = event.peakHoursUT;
    }
}

void GeoArcCalc::ScanOutagesForward(int year, SunOutagePeak peak, int halfWidthMin,
                                    std::vector<SunOutageEvent>& events)
{
    const ClearSky clear = GetClearSky();
    int day = peak.dayOfYear + 1;
    double centre = peak.hoursUT;
    SunOutageEvent event;
    while (events.size() <= 50 && ScanOutageDay(year, day, centre, halfWidthMin, clear, &event))
    {
        events.push_back(event);
        ++day;
        centre = event.peakHoursUT;
    }
}

int GeoArcCalc::SunOutageHalfWidthMin() const
{
    // Twice the time the sun takes to cross the beam (70 lambda / D) and its own disk, at
    // 4 minutes a degree.
    const double beamDeg = 70.0 * receive.WavelengthM() / receive.diameterM;
    return 2 * static_cast<int>(std::ceil(4.0 * (beamDeg + 0.48)));
}

SunOutageSummary* GeoArcCalc::PredictSunOutages(SunOutageSummary* out, int year)
{
    // Quiet-sun brightness temperature, seen through the zenith attenuation of a dry atmosphere
    // scaled to the elevation.
    const double zenithDb = receive.freqGHz > 10.91 ? 0.072 : 0.036;
    sunTempK = 120000.0 * std::pow(receive.freqGHz, -0.75) *
               std::pow(10.0, -zenithDb / (10.0 * std::sin(Radians(elDeg))));

    CalcAzEl(nullptr, nullptr);
    FindSunOutageDays(year);
    FindSunOutageTimes(year, &springPeak, &autumnPeak);

    const int halfWidth = SunOutageHalfWidthMin();
    ScanOutagesBackward(year, springPeak, halfWidth, springEvents);
    ScanOutagesForward(year, springPeak, halfWidth, springEvents);
    springEventCount = static_cast<int>(springEvents.size());
    ScanOutagesBackward(year, autumnPeak, halfWidth, autumnEvents);
    ScanOutagesForward(year, autumnPeak, halfWidth, autumnEvents);
    autumnEventCount = static_cast<int>(autumnEvents.size());

    if (out)
    {
        out->springPeak = springPeak;
        out->autumnPeak = autumnPeak;
        out->springEventCount = springEventCount;
        out->autumnEventCount = autumnEventCount;
        out->autumnEvents = &autumnEvents;
        out->springEvents = &springEvents;
    }
    return out;
}

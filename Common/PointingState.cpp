#include "PointingState.h"

#include <algorithm>
#include <cmath>

#include <wx/datetime.h>
#include <wx/log.h>

#include "CWorld.h"
#include "Constants.h"
#include "NumericHelpers.h"

namespace
{
// A name stays with its position while the position moves less than this, degrees.
constexpr double kSiteNameTolerance = 0.00015;
constexpr double kSatNameTolerance = 0.001;

// The pointing range of a satellite that is not flagged inclined.
constexpr double kDefaultDrift = 0.1;
// A sidereal minute's share of a daily north-south swing of one degree of inclination.
constexpr double kTrackingStepPerDegree = 0.00218169;

} // namespace

int LocalCalendarYear()
{
    return wxDateTime::Now().GetYear(wxDateTime::Local);
}

PointingState::PointingState(const SiteModels& siteModels)
    : models(siteModels)
    , magneticModel(siteModels.magneticModel)
    , climate(siteModels.climate)
    , topo(siteModels.topo)
{
}

bool PointingState::SiteAltitudeTaken(double metres)
{
    return ShownWithin(metres, kSiteAltitudeDecimals, kMinSiteAltitudeM, kMaxSiteAltitudeM);
}

double PointingState::BatchSiteAltitude(double writtenMetres, double latDeg, double lonDeg, const ITURTopo* topo)
{
    if (SiteAltitudeTaken(writtenMetres))
        return writtenMetres;
    if (topo && topo->loaded)
        return std::max(0.0, topo->Height(latDeg, lonDeg)) * 1000.0;
    return 0;
}

void PointingState::RecalculateValues()
{
    siteAltitudeKm = siteAltitude / 1000.0;
    siteLatitude = CWorld::NormaliseDMS(&latDeg, &latMin, &latSec, siteNorth);
    siteLongitude = CWorld::NormaliseDMS(&lonDeg, &lonMin, &lonSec, siteEast);
    ForgetMovedNames();

    geometry.SetSite(siteLatitude, siteLongitude, siteAltitudeKm);
    geometry.SetSatellite(0.0, SignedSatLongitude());
    geometry.CalcAzEl(&azimuth, &elevation);
    geometry.CalcPolarMount(&hourAngle, &declination);

    rangeKm = geometry.slantRangeKm;
    loopDelayMs = rangeKm * 2.0 * 1000.0 / kSpeedOfLightKmPerS;

    vPolTilt = PolarisationTilt(siteLatitude, siteLongitude, SignedSatLongitude());
    hPolTilt = vPolTilt - 90.0;

    magneticYear = std::min(calendarYear(), CMagneticDeclination::LastValidYear());
    int maxDegree = 12;
    double dip = 0, intensity = 0, gridVariation = 0;
    CMagneticDeclination::E0000(1, &maxDegree, siteAltitudeKm, siteLatitude, siteLongitude, magneticYear,
                                &magneticVariationFull, &dip, &intensity, &gridVariation);
    magneticVariation = magneticVariationFull;
    azimuthMagnetic = azimuth - magneticVariationFull;

    const double drift = inclinedOrbit ? inclination : kDefaultDrift;
    geometry.SetSatellite(-drift, SignedSatLongitude());
    geometry.CalcAzEl(&azimuthMinusIncl, &elevationMinusIncl);
    geometry.CalcPolarMount(&hourAngleMinusIncl, &declinationMinusIncl);
    geometry.SetSatellite(drift, SignedSatLongitude());
    geometry.CalcAzEl(&azimuthPlusIncl, &elevationPlusIncl);
    geometry.CalcPolarMount(&hourAnglePlusIncl, &declinationPlusIncl);

    CalcSunInterference();
    CalcTrackingSpeeds(&trackingAzimuth, &trackingElevation, &trackingDeclination, &trackingHourAngle);
    unrounded = {hourAngle,           hourAnglePlusIncl,    hourAngleMinusIncl, declination,
                 declinationPlusIncl, declinationMinusIncl, vPolTilt,           hPolTilt};
    RoundShownValues();
    ReadClimate();
}

void PointingState::ForgetMovedNames()
{
    if (std::fabs(siteLongitude - siteNameLongitude) > kSiteNameTolerance ||
        std::fabs(siteLatitude - siteNameLatitude) > kSiteNameTolerance)
    {
        siteNameLongitude = siteLongitude;
        siteNameLatitude = siteLatitude;
        siteName.clear();
    }
    // Pickers store a named satellite as East, so a West one has always been typed in.
    if (std::fabs(satLongitude - satNameLongitude) > kSatNameTolerance || !satEast)
    {
        satNameLongitude = satLongitude;
        satName.clear();
    }
}

double PointingState::PolarisationTilt(double latDeg, double lonDeg, double satLonDeg)
{
    const double delta = std::fmod(lonDeg - satLonDeg, 360.0);
    // Whole turns apart is the same meridian: the formula would give 0/0 on the equator there.
    if (lonDeg == satLonDeg || delta == 0.0)
        return 90.0;

    const double d = delta * kDegToRad;
    const double phi = std::fmod(latDeg, 360.0) * kDegToRad;
    const double c = std::cos(phi) * std::cos(d);
    const double t = 0.151 * std::sqrt(1.0 - c * c) / (1.0 - 0.151 * c);
    // t is the tangent of the site's angle off the satellite's nadir: seen across that slanted line
    // of sight, the tilt's tangent is scaled by the angle's cosine, 1 / sqrt(1 + t^2).
    const double g = std::tan(phi) / (std::sin(d) * std::sqrt(1.0 + t * t));
    const double tilt = g == 0.0 ? 0.0 : std::atan(g) * kRadToDeg;
    return tilt < 0.0 ? tilt + 180.0 : tilt;
}

void PointingState::CalcSunInterference()
{
    if (elevation > 0.0)
    {
        horizonText = "Above horizon";
        geometry.SetSatellite(0.0, SignedSatLongitude());
        geometry.CalcAzEl(nullptr, nullptr);
        const int year = calendarYear();
        geometry.FindSunOutageDays(year);
        geometry.FindSunOutageTimes(year, &geometry.springPeak, &geometry.autumnPeak);
        // The crossing near the March equinox is spring in the north and autumn in the south.
        const SunOutagePeak& spring = siteNorth ? geometry.springPeak : geometry.autumnPeak;
        const SunOutagePeak& autumn = siteNorth ? geometry.autumnPeak : geometry.springPeak;
        sunSpringText = DayTimeString(spring.dayOfYear, spring.hoursUT, year) + " UTC";
        sunAutumnText = DayTimeString(autumn.dayOfYear, autumn.hoursUT, year) + " UTC";
        sunSpringDateTime = DayOfYearToDateTime(spring.dayOfYear, spring.hoursUT, year);
        sunAutumnDateTime = DayOfYearToDateTime(autumn.dayOfYear, autumn.hoursUT, year);
    }
    else
    {
        horizonText = "Below horizon";
        sunSpringText = horizonText;
        sunAutumnText = horizonText;
        sunSpringDateTime = horizonText;
        sunAutumnDateTime = horizonText;
        vPolTilt = 0.0;
        hPolTilt = 0.0;
    }
}

double PointingState::SwingInclination() const
{
    return inclinedOrbit && inclination > 0.0 ? inclination : kDefaultDrift;
}

void PointingState::PointingAtLatitude(double satLatDeg, double& azimuthDeg, double& elevationDeg) const
{
    GeoArcCalc g;
    g.SetSite(siteLatitude, siteLongitude, siteAltitudeKm);
    g.SetSatellite(satLatDeg, SignedSatLongitude());
    g.CalcAzEl(&azimuthDeg, &elevationDeg);
}

void PointingState::CalcTrackingSpeeds(double* azimuthRate, double* elevationRate, double* declinationRate,
                                       double* hourAngleRate) const
{
    const double step = SwingInclination() * kTrackingStepPerDegree;

    GeoArcCalc g;
    g.SetSite(siteLatitude, siteLongitude, siteAltitudeKm);
    double a1 = 0, e1 = 0, h1 = 0, d1 = 0;
    double a2 = 0, e2 = 0, h2 = 0, d2 = 0;
    g.SetSatellite(-step, SignedSatLongitude());
    g.CalcAzEl(&a1, &e1);
    g.CalcPolarMount(&h1, &d1);
    g.SetSatellite(step, SignedSatLongitude());
    g.CalcAzEl(&a2, &e2);
    g.CalcPolarMount(&h2, &d2);

    if (azimuthRate)
        *azimuthRate = RoundHalfUp(std::fabs(a1 - a2), 6);
    if (elevationRate)
        *elevationRate = RoundHalfUp(std::fabs(e1 - e2), 6);
    if (hourAngleRate)
        *hourAngleRate = RoundHalfUp(std::fabs(h1 - h2), 6);
    if (declinationRate)
        *declinationRate = RoundHalfUp(std::fabs(d1 - d2), 6);
}

void PointingState::RoundShownValues()
{
    // North reads 0, never 360, in every azimuth field.
    azimuthShown = CompassBearing(azimuth, 2);
    azimuthPlusIncl = CompassBearing(azimuthPlusIncl, 2);
    azimuthMinusIncl = CompassBearing(azimuthMinusIncl, 2);
    elevationShown = RoundHalfUp(elevation, 2);
    azimuthMagnetic = CompassBearing(azimuthMagnetic, 2);
    for (double* v : {&magneticVariation, &elevationPlusIncl,
                      &elevationMinusIncl, &hourAngle, &hourAngleMinusIncl, &hourAnglePlusIncl, &declination,
                      &declinationMinusIncl, &declinationPlusIncl})
        *v = RoundHalfUp(*v, 2);
    vPolTilt = RoundHalfUp(vPolTilt, 1);
    hPolTilt = RoundHalfUp(hPolTilt, 1);
    rangeKm = RoundHalfUp(rangeKm, 1);
    rangeText = FormatThousands(rangeKm, 3, 1);
    loopDelayMs = RoundHalfUp(loopDelayMs, 1);
}

void PointingState::ReadClimate()
{
    surfaceTemperatureK = climate.SurfaceTemperature(siteLatitude, siteLongitude);
    waterVapour1 = climate.WaterVapourDensity(siteLatitude, siteLongitude, 1.0, siteAltitudeKm, &topo);
    waterVapour50 = climate.WaterVapourDensity(siteLatitude, siteLongitude, 50.0, siteAltitudeKm, &topo);
    rainRate001 = climate.RainRate001(siteLatitude, siteLongitude);
    const bool climateGrid = climate.climateLoaded && climate.climateData;
    rainHeightKm = climateGrid ? climate.IsothermHeight(siteLatitude, siteLongitude) + 0.36 : 0.0;
    // The pressure model warns outside its altitudes. The window recalculates whenever a field
    // gets the focus, as it does again when the warning is closed: warn once per altitude.
    if (siteAltitudeKm == pressureAltitudeKm_)
    {
        wxLogNull alreadyWarned;
        pressureHPa = climate.AtmosphericPressure(siteLatitude, siteAltitudeKm);
    }
    else
    {
        pressureAltitudeKm_ = siteAltitudeKm;
        pressureHPa = climate.AtmosphericPressure(siteLatitude, siteAltitudeKm);
    }

    if (climateGrid)
    {
        temperatureText = surfaceTemperatureK > 0.0 ? KelvinCelsiusText(surfaceTemperatureK) : NotAvailableText;
        rainRateText = rainRate001 > 0.0 ? wxString::Format("%5.1f", rainRate001) : NotAvailableText;
        rainHeightText = rainHeightKm > 0.0 ? wxString::Format("%5.3f", rainHeightKm) : NotAvailableText;
        pressureText = pressureHPa > 0.0 ? wxString::Format("%6.1f", pressureHPa) : NotAvailableText;
    }
    else
    {
        temperatureText = NotAvailableText;
        rainRateText = NotAvailableText;
        rainHeightText = NotAvailableText;
        pressureText = NotAvailableText;
    }
    waterVapourText = climate.vapourLoaded && waterVapour50 > 0.0 ? wxString::Format("%5.2f", waterVapour50)
                                                                  : NotAvailableText;
}

void PointingState::SplitSiteToDMS()
{
    siteNorth = siteLatitude >= 0.0;
    SplitDegrees(std::fabs(siteLatitude), 3, latDeg, latMin, latSec);
    siteEast = siteLongitude >= 0.0;
    SplitDegrees(std::fabs(siteLongitude), 3, lonDeg, lonMin, lonSec);
}

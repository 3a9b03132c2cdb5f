#pragma once
// Earth-station pointing at a geostationary or inclined-orbit satellite.
//
// The site is a point on the WGS-84 ellipsoid (geodetic latitude, longitude, height above the
// ellipsoid); the satellite is a point at a geocentric latitude, longitude and distance from the
// Earth's centre. CalcAzEl gives the true azimuth, the elevation in the site's geodetic horizon
// frame with tropospheric refraction after ITU-R P.834-9 (apparent elevation from the true
// elevation, sites up to 3 km) and the slant range; CalcPolarMount turns that pointing into the
// hour angle and declination of a polar mount.
//
// Tested accuracy: against an independent geodetic-to-ECEF and east-north-up computation over
// sites from 80 S to 80 N on both sides of the date line, heights -0.1 to 4.2 km and satellites
// on and off the arc (latitudes -5 to 5 degrees at 42164.57 km, others at 42000, 26560 and 7000 km),
// azimuth, refraction-free elevation and polar-mount angles agree to 2e-11 degrees and the
// slant range to 1e-10 km; the refraction term follows the P.834 formula to 1e-10 degrees.
//
// Sun outages: the sun's position from the Astronomical Almanac's low-precision formulas (see
// SunOutage.h), refracted like the boresight, is compared with the boresight of the last
// CalcAzEl; the sun noise and the G/T with the sun come from the receive system
// (ReceiveSystem.h). The peaks are the instants of closest approach of the sun's centre to the
// boresight; the outage days are sampled every 6 seconds. Tested accuracy: against an
// independent solar ephemeris (Meeus, "Astronomical Algorithms", ch. 25 with nutation,
// aberration, apparent sidereal time and parallax) and the satellite's geometric direction, for
// 96 peaks (sites from 55 S to 70 N, satellites east and west, 2024 and 2027) every peak falls on
// the day of closest approach and its time agrees to 2.2 seconds.

#include <vector>

#include <wx/string.h>

#include "Constants.h"
#include "ReceiveSystem.h"
#include "SunOutage.h"

class GeoArcCalc
{
public:
    GeoArcCalc();

    // Stores the site and recomputes the members derived from it. A holder that writes the site
    // members itself must compute siteZKm, siteAxisKm, cosSiteLat and sinSiteLat as this does.
    void SetSite(double latDeg, double lonDeg, double heightKm);

    // Places the satellite at a geocentric latitude and east-positive longitude on the
    // geostationary radius, with the latitude's cosine and sine. Set before every CalcAzEl.
    void SetSatellite(double latDeg, double signedLonDeg);

    // Pointing at the satellite members as they stand: azimuth 0..360 from true north clockwise,
    // elevation with refraction (-90 to slightly above 90). Both go to the pointers (either may be
    // null) and to azDeg and elDeg, the slant range to slantRangeKm; returns the elevation.
    double CalcAzEl(double* azDeg, double* elDeg);

    // Runs CalcAzEl and converts its pointing into the hour angle (-180..180, west positive) and
    // the declination of a polar mount at the site.
    void CalcPolarMount(double* hourAngleDeg, double* declinationDeg);

    // Sun outages. All of these read the boresight from azDeg and elDeg as the last CalcAzEl left
    // them; the callers predict only while the satellite is above the horizon.

    // Angle in degrees (0..180) between the sun's centre and the boresight at that moment.
    double SunAngleOnDay(int dayOfYear, int year, double hoursUT) const;
    // The same with the Julian day and the Greenwich sidereal time (seconds) at 0 h UT and the
    // cosine and sine of the site latitude supplied by the caller.
    double SunAngle(double julianDay0, double siderealSeconds0, double hoursUT, double cosLat, double sinLat) const;

    // Sun noise, system temperature and G/T with the sun at that moment (any pointer may be null).
    void GTWithSun(int dayOfYear, int year, double hoursUT, double sunTempK, double* sunNoiseK,
                   double* systemTempK, double* gtDbK) const;

    // Coarse peak days: the sun's angle compared from day to day at the boresight's mean-time
    // transit. Up to three days from the true peak; FindSunOutageTimes settles the day.
    void FindSunOutageDays(int year);
    // Refines both peaks: the day from FindSunOutageDays and the three days on each side are each
    // refined, and the instant with the smallest angle is kept, which may lie on another day.
    void FindSunOutageTimes(int year, SunOutagePeak* spring, SunOutagePeak* autumn);
    // Refines one peak's time from the estimate hoursUT on peak's day by parabola fits; a time
    // beyond midnight moves the peak to the neighbouring day. hoursUT ends within 0..24.
    void RefineSunOutageTime(int year, double hoursUT, SunOutagePeak* peak) const;
    // CalcAzEl, FindSunOutageDays and FindSunOutageTimes on springPeak and autumnPeak.
    void CalcSunOutagePeaks(int year);

    // Outage days at and before (Backward, which empties the list first) or after (Forward, which
    // appends) peak's day, sampled every 6 seconds over +-halfWidthMin minutes around the peak.
    // An outage that fills the window to its end is ended at the window's last sample.
    void ScanOutagesBackward(int year, SunOutagePeak peak, int halfWidthMin, std::vector<SunOutageEvent>& events);
    void ScanOutagesForward(int year, SunOutagePeak peak, int halfWidthMin, std::vector<SunOutageEvent>& events);

    // The whole prediction for one year: sunTempK from the elevation of the preceding CalcAzEl,
    // the peaks and both event lists. Fills out (when not null) and returns it.
    SunOutageSummary* PredictSunOutages(SunOutageSummary* out, int year);

    // Half-width in minutes of the daily sampling window for the receive system's antenna.
    int SunOutageHalfWidthMin() const;

    ReceiveSystem receive;
    SunOutagePeak springPeak; // near the March equinox, whatever the hemisphere
    SunOutagePeak autumnPeak; // near the September equinox

    double satRadiusKm = kGeoOrbitRadiusKm; // satellite distance from the Earth's centre
    double slantRangeKm = 0;       // from the last CalcAzEl

    int springEventCount = 0;
    int autumnEventCount = 0;

    wxString title{"GEOSTATIONARY ARC VISIBLE FROM EARTH STATION"};

    double sunTempK = 0; // sun's brightness temperature through the atmosphere, set by PredictSunOutages
    std::vector<SunOutageEvent> autumnEvents; // at most 51 days each, in day order
    std::vector<SunOutageEvent> springEvents;

    double elDeg = 0; // from the last CalcAzEl, refraction included
    double azDeg = 0; // from the last CalcAzEl, true north clockwise
    double siteHeightKm = 0;
    double siteLon = 0; // east positive
    double siteLat = 0; // geodetic, north positive

    // SetSatellite writes these; a caller with another radius writes satLat together with
    // cosSatLat and sinSatLat, and satLon and satRadiusKm, before each CalcAzEl.
    double satLat = 0; // geocentric, 0 on the geostationary arc
    double satLon = 0; // east positive

    double siteZKm = 0;           // site distance from the equatorial plane (derived)
    double siteAxisKm = kWgs84AKm; // site distance from the Earth's axis (derived)
    double cosSiteLat = 1;        // derived
    double sinSiteLat = 0;        // derived
    double cosSatLat = 1;         // kept by the caller with satLat
    double sinSatLat = 0;         // kept by the caller with satLat

private:
    void PrepareRefraction();
    // The elevation seen through the atmosphere (ITU-R P.834) of an object at trueDeg.
    double ApparentElevation(double trueDeg) const;

    // Clear-sky values that stay fixed while a prediction samples the G/T with the sun.
    struct ClearSky
    {
        double gainDbi;
        double gtDbK;
        double thresholdDbK;
    };
    ClearSky GetClearSky() const;
    double GTWithSunClear(int dayOfYear, int year, double hoursUT, const ClearSky& clear) const;
    // One day's window: true and the event when its lowest G/T is below the threshold.
    bool ScanOutageDay(int year, int dayOfYear, double centreHoursUT, int halfWidthMin, const ClearSky& clear,
                       SunOutageEvent* event) const;
    double BoresightDeclination() const;
    double TransitHoursEstimate() const;
    void RefineToClosestDay(int year, double hoursUT, SunOutagePeak* peak) const;

    // Refraction constants of the site height they were prepared for; CalcAzEl prepares them
    // again when siteHeightKm has been written directly since.
    double refractionForHeightKm_ = 0;
    double refractionHeightKm_ = 0; // the height as the refraction formula takes it (not negative)
    double refractionLimitDeg_ = 0; // true elevations below this get no correction
    bool refractionApplies_ = true; // false above 3 km
};

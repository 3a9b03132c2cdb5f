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

#include <wx/string.h>

class GeoArcCalc
{
public:
    GeoArcCalc();

    // Stores the site and recomputes the members derived from it. A holder that writes the site
    // members itself must compute siteZKm, siteAxisKm, cosSiteLat and sinSiteLat as this does.
    void SetSite(double latDeg, double lonDeg, double heightKm);

    // Pointing at the satellite members as they stand: azimuth 0..360 from true north clockwise,
    // elevation with refraction (-90 to slightly above 90). Both go to the pointers (either may be
    // null) and to azDeg and elDeg, the slant range to slantRangeKm; returns the elevation.
    double CalcAzEl(double* azDeg, double* elDeg);

    // Runs CalcAzEl and converts its pointing into the hour angle (-180..180, west positive) and
    // the declination of a polar mount at the site.
    void CalcPolarMount(double* hourAngleDeg, double* declinationDeg);

    // The receive chain (first member) and the two sun-outage peaks go here when the sun-outage
    // prediction is added.

    double satRadiusKm = 42164.57; // satellite distance from the Earth's centre
    double slantRangeKm = 0;       // from the last CalcAzEl

    // The sun-outage event counts go here.

    wxString title{"GEOSTATIONARY ARC VISIBLE FROM EARTH STATION"};

    // The sun's brightness temperature and the two sun-outage event lists go here.

    double elDeg = 0; // from the last CalcAzEl, refraction included
    double azDeg = 0; // from the last CalcAzEl, true north clockwise
    double siteHeightKm = 0;
    double siteLon = 0; // east positive
    double siteLat = 0; // geodetic, north positive

    // The satellite has no setter: callers write satLat together with cosSatLat and sinSatLat,
    // and satLon and satRadiusKm, before each CalcAzEl.
    double satLat = 0; // geocentric, 0 on the geostationary arc
    double satLon = 0; // east positive

    double siteZKm = 0;           // site distance from the equatorial plane (derived)
    double siteAxisKm = 6378.137; // site distance from the Earth's axis (derived)
    double cosSiteLat = 1;        // derived
    double sinSiteLat = 0;        // derived
    double cosSatLat = 1;         // kept by the caller with satLat
    double sinSatLat = 0;         // kept by the caller with satLat

private:
    void PrepareRefraction();

    // Refraction constants of the site height they were prepared for; CalcAzEl prepares them
    // again when siteHeightKm has been written directly since.
    double refractionForHeightKm_ = 0;
    double refractionHeightKm_ = 0; // the height as the refraction formula takes it (not negative)
    double refractionLimitDeg_ = 0; // true elevations below this get no correction
    bool refractionApplies_ = true; // false above 3 km
};

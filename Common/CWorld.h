#pragma once
// The program's geodesy.
//
// A viewpoint frame: a point at a distance from the Earth's centre above a geocentric latitude
// and longitude, with its local north, east and down unit vectors, the distance to the Earth's
// limb and the Earth's angular radius seen from it (the Earth taken as a sphere of 6378137 m).
// The world map puts it on the geostationary orbit to turn local directions into Earth-centred
// ones.
//
// And the stateless geodesic functions of the map views, map lists and grid entry:
// - degree/minute/second normalisation;
// - Vincenty's inverse and direct solutions on WGS-84 (T. Vincenty, Survey Review 23(176),
//   1975), iterated to 1e-12 rad; against GeographicLib (Karney's algorithms) the distance is
//   within 0.08 mm and the end point within 0.1 mm for lines up to 179 degrees of arc. Lines
//   within about a degree of antipodal may not settle in 50 passes and the last pass stands:
//   0.15 m off for Wellington to Salamanca, but 88 km short for 0 N 0 E to 0 N 179.9 E;
// - great circles on a sphere of 6371 km;
// - the Transverse Mercator grid of AMG66, AMG84 and MGA94 to latitude and longitude by
//   Redfearn's inverse series as given in the GDA Technical Manual: within 0.001 mm of a Krüger
//   series forward projection inside the zone (3 degrees either side of the central meridian);
// - the abridged Molodensky shift from AGD66/AGD84 to WGS-84 (no height term): within 4 mm of
//   the exact geocentric translation over Australia.
//
// Angles are degrees (latitude north, longitude east and azimuths clockwise from north
// positive); distances at the interfaces are km. Nothing here fails or reports: inputs out of
// range give numbers.

#include "Constants.h"

// Datums of the Australian grids, as the grid entry, the grid list reader and the functions
// below number them. GDA94 is taken as WGS-84.
enum GridDatum : int
{
    kAGD66 = 0, // grid AMG66, Australian National Spheroid
    kAGD84 = 1, // grid AMG84, Australian National Spheroid
    kGDA94 = 2, // grid MGA94, GRS80
};

class CWorld
{
public:
    struct Vector
    {
        double x = 0.0, y = 0.0, z = 0.0;
    };

    // Default: a point of the geostationary orbit above 0 N 0 E.
    explicit CWorld(double latDeg = 0.0, double lonDeg = 0.0, double radiusM = kGeoOrbitRadiusM);
    virtual ~CWorld() = default;

    // Recomputes every member. Latitude is geocentric; a radius below 6378137 m has no limb
    // (limbDistanceM is then NaN).
    void SetPosition(double latDeg, double lonDeg, double radiusM);

    // Signed decimal degrees of a degree/minute/second entry; the sign comes from positive
    // alone (the fields lose theirs). When the degrees or the minutes have a fraction, the
    // smaller fields are ignored and all three are rewritten in normal form.
    static double NormaliseDMS(double* deg, double* min, double* sec, bool positive);

    // Geodesic between two points of WGS-84: az21Deg is the azimuth from point 2 back to point 1.
    static void VincentyInverse(double lat1, double lon1, double lat2, double lon2, double* az12Deg,
                                double* az21Deg, double* distanceKm);

    // The point at a geodesic distance and azimuth from a start point on WGS-84, and the azimuth
    // from there back to the start (0 < az21Deg <= 360). lon2 lies in -180..180 for a start
    // longitude in that range.
    static void VincentyDirect(double lat1, double lon1, double az12Deg, double distanceKm, double* lat2,
                               double* lon2, double* az21Deg);

    // Great-circle distance and initial bearings (0..360) on the 6371 km sphere.
    void GreatCircle(double lat1, double lon1, double lat2, double lon2, double* bearing12Deg,
                     double* bearing21Deg, double* distanceKm) const;

    // The point reached along a great circle of the 6371 km sphere, and the bearing from there
    // back to the start. lon2 is not brought into -180..180.
    void GreatCircleDestination(double lat1, double lon1, double bearingDeg, double distanceKm, double* lat2,
                                double* lon2, double* bearing21Deg) const;

    // Southern-hemisphere grid (6-degree zones, false northing 10000000 m) to latitude and
    // longitude on the grid's own datum (GridDatum).
    static void GridToGeographic(int zone, double easting, double northing, double* latDeg, double* lonDeg,
                                 int datum);
    // The grid's zones: 60 of 6 degrees from 180 W, numbered 1 to 60; any other has no central
    // meridian on the globe.
    static bool IsGridZone(int zone) { return zone >= 1 && zone <= 60; }

    // AGD66 (kAGD66, and any code other than the two below) or AGD84 (kAGD84) to WGS-84;
    // kGDA94 copies the input. The outputs may be the inputs' own variables.
    static void DatumShift(double latDeg, double lonDeg, double* latOut, double* lonOut, int datum);

    double X = 0.0, Y = 0.0, Z = 0.0; // viewpoint, m: x to 0 N 0 E, y to 0 N 90 E, z to the north pole
    Vector north;                     // unit vectors at the viewpoint
    Vector east;
    Vector down; // towards the Earth's centre
    double limbDistanceM = 0.0;
    double earthAngularRadiusDeg = 0.0;
    double earthAngularRadiusRad = 0.0;
    double radiusM = 0.0;
};

// Generated groups: circles of the "R" command, and the world map's elevation contours and
// azimuth lines of a geostationary (or slightly inclined) satellite. The elevation geometry
// takes the Earth as a sphere of 6378.137 km; an inclined satellite's points are moved on the
// 6371 km sphere of the great-circle functions.
#include "MapList.h"

#include <cmath>

#include "CWorld.h"
#include "NumericHelpers.h"
#include "SeamCrossing.h"

namespace
{

// The contour sphere has the WGS-84 equatorial radius.
constexpr double kEarthRadiusKm = kWgs84AKm;
constexpr double kEarthRadiusM = kWgs84AM;
constexpr int kCirclePoints = 361;
constexpr int kContourSteps = 72; // 5 degrees around the nadir
constexpr int kAzimuthSteps = 45;

// Arc sine and cosine in radians that take arguments beyond +-1 as +-1.
double LimitedArcSin(double x)
{
    if (x >= 1.0)
        return kPi / 2.0;
    if (x <= -1.0)
        return -kPi / 2.0;
    return std::asin(x);
}

double LimitedArcCos(double x)
{
    if (x >= 1.0)
        return 0.0;
    if (x <= -1.0)
        return kPi;
    return std::acos(x);
}

// The ground point at central angle c (radians) from the sub-satellite point of a satellite over
// the equator at longitude satLon, from which the satellite is seen at azimuth azDeg (reduced to
// one turn by the caller). A satellite north of the site is seen towards the north, so points
// seen at northern azimuths lie south of the sub-satellite point. For a satellite off the
// equator the point is moved by the same bearing and distance from its own sub-satellite point.
void GroundPoint(const CWorld& world, double c, double azDeg, double satLon, double satLat, double* lat, double* lon)
{
    const double l = ArcSinDeg(std::sin(c) * std::sin(Radians(azDeg)));
    const double p = ArcCosDeg(std::cos(c) / std::cos(Radians(l)));
    *lat = (azDeg <= 90.0 || azDeg >= 270.0) ? -p : p;
    // Kept in (-180, 180] like the contour rings, so a line that starts at a western satellite's
    // own longitude does not jump a full turn at its second point.
    *lon = satLon - l;
    while (*lon > 180.0)
        *lon -= 360.0;
    while (*lon <= -180.0)
        *lon += 360.0;
    if (satLat != 0.0)
    {
        double bearing = 0.0, back = 0.0, distanceKm = 0.0;
        world.GreatCircle(0.0, satLon, *lat, *lon, &bearing, &back, &distanceKm);
        world.GreatCircleDestination(satLat, satLon, bearing, distanceKm, lat, lon, &back);
    }
}

wxString AngleLabel(double deg)
{
    return wxString::Format("%1.0f", deg);
}

} // namespace

void MapList::AddCircle(double latitudeDeg, double longitudeDeg, double radiusKm, wxColour colour, wxString label,
                        double altitude, int pointAltitudeMode)
{
    AddBreak();
    if (!(radiusKm > 0.0))
        return;
    const double workLon = IntoTurn(longitudeDeg, 180.0);

    MapPoint point;
    point.latitude = radiusKm; // the radius marker
    point.longitude = 0.0;
    point.type = kMapCircle;
    point.colour = colour;
    point.altitudeMode = pointAltitudeMode;
    AddPoint(point);

    point.latitude = latitudeDeg;
    point.longitude = longitudeDeg;
    point.altitude = altitude;
    point.label = label;
    AddPoint(point);

    for (int i = 0; i < kCirclePoints; ++i)
    {
        double back = 0.0;
        CWorld::VincentyDirect(latitudeDeg, workLon, i, radiusKm, &point.latitude, &point.longitude, &back);
        // The closing point carries the label, where the outline meets itself.
        point.label = i == kCirclePoints - 1 ? label : wxString();
        AddPoint(point);
    }
    AddBreak();
}

void MapList::AddElevationContour(double elevationDeg, double satLongitudeDeg, double satLatitudeDeg,
                                  double orbitRadiusKm, wxColour colour, double labelAzimuthDeg)
{
    AddBreak();
    const CWorld world(satLatitudeDeg, satLongitudeDeg, orbitRadiusKm * 1000.0);
    const double r = orbitRadiusKm * 1000.0;
    const double e = Radians(elevationDeg);
    // Nadir angle at the satellite and slant range to the sites that see it at elevation e.
    const double eta = LimitedArcSin(std::cos(e) * kEarthRadiusM / r);
    const double rho = std::cos(eta) * r - std::sin(e) * kEarthRadiusM;
    const wxString label = AngleLabel(elevationDeg);

    std::list<MapPoint> labels;
    MapPoint point;
    point.type = kMapRun;
    point.colour = colour;
    for (int j = 0; j <= kContourSteps; ++j)
    {
        const double off = 5.0 * j;
        const double cosOff = std::cos(Radians(off)), sinOff = std::sin(Radians(off));
        const double n = rho * std::sin(eta) * cosOff;
        const double eastward = rho * std::sin(eta) * sinOff;
        const double d = rho * std::cos(eta);
        const double x = world.X + n * world.north.x + eastward * world.east.x + d * world.down.x;
        const double y = world.Y + n * world.north.y + eastward * world.east.y + d * world.down.y;
        const double z = world.Z + n * world.north.z + eastward * world.east.z + d * world.down.z;

        double lat = ArcTan2Full(z, std::sqrt(x * x + y * y)) * kRadToDeg;
        while (lat > 90.0)
            lat -= 180.0;
        while (lat <= -90.0)
            lat += 180.0;
        double lon = ArcTan2Full(y, x) * kRadToDeg;
        while (lon > 180.0)
            lon -= 360.0;
        while (lon <= -180.0)
            lon += 360.0;

        point.latitude = lat;
        point.longitude = lon;
        point.label.clear();
        if (labelAzimuthDeg == 0.0 && j % 18 == 0 && j < kContourSteps)
        {
            point.label = label;
            MapPoint mark = point;
            mark.type = kMapPoints;
            labels.push_back(mark);
        }
        AddPoint(point);
    }
    AddBreak();

    if (labelAzimuthDeg != 0.0)
    {
        const double c = kPi / 2.0 - e - LimitedArcSin(kEarthRadiusKm / orbitRadiusKm * std::cos(e));
        for (int j = 0; j < 4; ++j)
        {
            const double az = std::fmod(labelAzimuthDeg + 90.0 * j, 360.0);
            MapPoint mark;
            GroundPoint(world, c, az, satLongitudeDeg, satLatitudeDeg, &mark.latitude, &mark.longitude);
            mark.type = kMapPoints;
            mark.label = label;
            mark.colour = colour;
            labels.push_back(mark);
        }
    }
    if (!labels.empty())
    {
        AddBreak();
        for (const MapPoint& mark : labels)
        {
            AddPoint(mark);
            AddBreak();
        }
    }
    AddBreak();
}

void MapList::AddAzimuthLine(double azimuthDeg, double satLongitudeDeg, double satLatitudeDeg, double orbitRadiusKm,
                             wxColour colour, double labelElevationDeg)
{
    AddBreak();
    const CWorld world(satLatitudeDeg, satLongitudeDeg, orbitRadiusKm * 1000.0);
    const double k = kEarthRadiusKm / orbitRadiusKm;
    // Central angle of the horizon limit, walked in equal steps.
    const double horizonLimit = LimitedArcCos(k);
    const double stepKm = horizonLimit * kEarthRadiusKm / kAzimuthSteps;

    MapPoint point;
    point.latitude = satLatitudeDeg;
    point.longitude = satLongitudeDeg;
    point.type = kMapRun;
    point.colour = colour;
    AddPoint(point);

    const double az = std::fmod(azimuthDeg, 360.0);
    for (int i = 1; i <= kAzimuthSteps; ++i)
    {
        const double c = i * stepKm / kEarthRadiusKm;
        GroundPoint(world, c, az, satLongitudeDeg, satLatitudeDeg, &point.latitude, &point.longitude);
        AddPoint(point);
    }
    AddBreak();
    point.type = kMapPoints;
    point.label = AngleLabel(PrintedAzimuth(az, 0));
    AddPoint(point);
    AddBreak();

    if (labelElevationDeg != 0.0)
    {
        const double h = labelElevationDeg * kPi / 180.0;
        const double distanceKm =
            (kPi / 2.0 - h - LimitedArcSin(k * std::cos(Radians(labelElevationDeg)))) * kEarthRadiusKm;
        GroundPoint(world, distanceKm / kEarthRadiusKm, az, satLongitudeDeg, satLatitudeDeg, &point.latitude,
                    &point.longitude);
        AddPoint(point);
    }
}

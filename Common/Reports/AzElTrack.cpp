#include "AzElTrack.h"

#include <algorithm>
#include <cmath>

#include "Constants.h"
#include "EphemDat.h"
#include "GeoArcCalc.h"
#include "Norad.h"
#include "NumericHelpers.h"
#include "SatOrbit.h"

namespace
{
constexpr double kSiderealDayMin = 1436.0681666666667;
} // namespace

void AzElTrack::Clear()
{
    points.clear();
    name.clear();
    nominalAzimuth = 0;
    nominalElevation = 0;
    maxAbsLatitude = 0;
    nominalLongitude = 0;
    maxAzimuth = 0;
    minAzimuth = 0;
    minElevation = 0;
    maxElevation = 0;
}

void AzElTrack::AddPoint(double azimuth, double elevation)
{
    if (elevation >= 0)
    {
        points.emplace_back(azimuth, elevation);
        inGap = false;
    }
    else if (!inGap)
    {
        points.push_back(breakPoint);
        inGap = true;
    }
}

AzElTrack::AzEl AzElTrack::Pointing(GeoArcCalc& geometry, double siteLat, double latDeg, double lonDeg,
                                    double radiusKm) const
{
    geometry.SetSatellite(latDeg, lonDeg);
    geometry.satRadiusKm = radiusKm;
    double azimuth = 0, elevation = 0;
    geometry.CalcAzEl(&azimuth, &elevation);
    if (siteLat < 0 && azimuth > 180)
        azimuth -= 360;
    return {azimuth, elevation};
}

void AzElTrack::Extend(const AzEl& position)
{
    maxAzimuth = std::max(maxAzimuth, position.first);
    minAzimuth = std::min(minAzimuth, position.first);
    maxElevation = std::max(maxElevation, position.second);
    minElevation = std::min(minElevation, position.second);
}

void AzElTrack::FromTLE(Norad& model, double siteLat, double siteLon, double siteHeightKm, double startMin,
                        double endMin, double stepMin)
{
    Clear();
    invalid = !model.valid;
    if (invalid)
        return;
    SatOrbit orbit;
    if (!orbit.CalcOrbit(model, startMin, endMin, stepMin))
    {
        invalid = true;
        return;
    }
    GeoArcCalc geometry;
    geometry.SetSite(siteLat, siteLon, siteHeightKm);

    double maxLat = 0, minLat = 0, nodeLon = 0, prevLat = 0, prevLon = 0;
    bool onEquator = false;
    for (size_t i = 0; i < orbit.x.size(); ++i)
    {
        const double x = orbit.x[i], y = orbit.y[i], z = orbit.z[i];
        double lat = std::atan2(z, std::sqrt(x * x + y * y)) * kRadToDeg;
        while (lat > 90)
            lat -= 180;
        while (lat <= -90)
            lat += 180;
        double lon = std::atan2(y, x) * kRadToDeg;
        while (lon > 180)
            lon -= 360;
        while (lon <= -180)
            lon += 360;
        lon = lon - orbit.gmst - orbit.t[i] * 360.0 / kSiderealDayMin;
        lon = std::fmod(lon, 360.0);
        if (lon < 0)
            lon += 360;
        const double radius = std::sqrt(x * x + y * y + z * z);
        const AzEl position = Pointing(geometry, siteLat, lat, lon, radius);

        if (i == 0)
        {
            maxAzimuth = minAzimuth = position.first;
            maxElevation = minElevation = position.second;
            maxLat = minLat = lat;
            nodeLon = lon;
        }
        else
        {
            Extend(position);
            maxLat = std::max(maxLat, lat);
            minLat = std::min(minLat, lat);
            if (!onEquator)
            {
                if (lat == 0)
                {
                    nodeLon = lon;
                    onEquator = true;
                }
                else if (lat > 0 && prevLat < 0)
                    nodeLon = prevLon - (lon - prevLon) / (lat - prevLat) * prevLat;
            }
        }
        prevLat = lat;
        prevLon = lon;
        AddPoint(position.first, position.second);
    }
    const AzEl nominal = Pointing(geometry, siteLat, 0.0, nodeLon, kGeoOrbitRadiusKm);
    nominalAzimuth = nominal.first;
    nominalElevation = nominal.second;
    nominalLongitude = RoundHalfUp(nodeLon, 1);
    maxAbsLatitude = std::max(maxLat, std::fabs(minLat));
    name = model.name;
}

void AzElTrack::FromEphemeris(const EphemDat& ephemeris, double siteLat, double siteLon, double siteHeightKm)
{
    Clear();
    invalid = false;
    GeoArcCalc geometry;
    geometry.SetSite(siteLat, siteLon, siteHeightKm);
    const AzEl nominal = Pointing(geometry, siteLat, 0.0, ephemeris.nominalLongitude, kGeoOrbitRadiusKm);
    nominalAzimuth = maxAzimuth = minAzimuth = nominal.first;
    nominalElevation = maxElevation = minElevation = nominal.second;

    maxAbsLatitude = ephemeris.HourlyTrack([&](double lat, double lon, double radius) {
        const AzEl position = Pointing(geometry, siteLat, lat, lon, radius);
        AddPoint(position.first, position.second);
        Extend(position);
    });
    nominalLongitude = ephemeris.nominalLongitude;
    name = ephemeris.name;
}

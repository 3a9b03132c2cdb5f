#pragma once
// Earth-centred Earth-fixed vectors for reference computations, written from the textbook
// definitions and sharing nothing with the code under test: x towards 0 E on the equator, z
// along the earth's axis to the north, km.

#include <algorithm>
#include <cmath>

namespace earth
{
constexpr double kDeg = M_PI / 180.0;
constexpr double kGeoRadiusKm = 42164.57;

struct Vec
{
    double x, y, z;
};

inline double Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec Minus(const Vec& a, const Vec& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Vec Times(double k, const Vec& a)
{
    return {k * a.x, k * a.y, k * a.z};
}

inline Vec Cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline Vec Unit(const Vec& a)
{
    return Times(1.0 / std::sqrt(Dot(a, a)), a);
}

// A point hKm above the WGS-84 ellipsoid, from its defining constants a and 1/f.
inline Vec GeodeticToEcef(double latDeg, double lonDeg, double hKm)
{
    const double a = 6378.137;
    const double f = 1.0 / 298.257223563;
    const double e2 = f * (2.0 - f);
    const double phi = latDeg * kDeg;
    const double lam = lonDeg * kDeg;
    const double n = a / std::sqrt(1.0 - e2 * std::sin(phi) * std::sin(phi));
    return {(n + hKm) * std::cos(phi) * std::cos(lam), (n + hKm) * std::cos(phi) * std::sin(lam),
            (n * (1.0 - e2) + hKm) * std::sin(phi)};
}

// The local vertical: the ellipsoid's outward normal at a geodetic latitude and longitude.
inline Vec Vertical(double latDeg, double lonDeg)
{
    const double phi = latDeg * kDeg;
    const double lam = lonDeg * kDeg;
    return {std::cos(phi) * std::cos(lam), std::cos(phi) * std::sin(lam), std::sin(phi)};
}

// A geostationary satellite: on the equator at the synchronous radius.
inline Vec GeostationaryEcef(double lonDeg)
{
    return {kGeoRadiusKm * std::cos(lonDeg * kDeg), kGeoRadiusKm * std::sin(lonDeg * kDeg), 0.0};
}

// The azimuth, clockwise from north, 0 up to 360, of a satellite at the synchronous radius and a
// geocentric latitude seen from a site hKm above the ellipsoid: the line of sight resolved along
// the site's east and north.
inline double SatelliteAzimuthDeg(double latDeg, double lonDeg, double hKm, double satLatDeg, double satLonDeg)
{
    const double c = std::cos(satLatDeg * kDeg);
    const Vec sat{kGeoRadiusKm * c * std::cos(satLonDeg * kDeg), kGeoRadiusKm * c * std::sin(satLonDeg * kDeg),
                  kGeoRadiusKm * std::sin(satLatDeg * kDeg)};
    const Vec los = Minus(sat, GeodeticToEcef(latDeg, lonDeg, hKm));
    const double phi = latDeg * kDeg, lam = lonDeg * kDeg;
    const Vec east{-std::sin(lam), std::cos(lam), 0.0};
    const Vec north{-std::sin(phi) * std::cos(lam), -std::sin(phi) * std::sin(lam), std::cos(phi)};
    const double az = std::atan2(Dot(los, east), Dot(los, north)) / kDeg;
    return az < 0.0 ? az + 360.0 : az;
}

// How far an azimuth lies from north either way, degrees.
inline double FromNorthDeg(double azDeg)
{
    const double a = std::fmod(std::fabs(azDeg), 360.0);
    return std::min(a, 360.0 - a);
}
} // namespace earth

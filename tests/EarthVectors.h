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

inline Vec Plus(const Vec& a, const Vec& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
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

// ITU-R P.834-9: the apparent minus the true elevation, degrees, for a station h km above sea level.
inline double P834Bending(double thetaDeg, double hKm)
{
    const double t = thetaDeg, h = hKm;
    return 1.0 / (1.728 + 0.5411 * t + 0.03723 * t * t + h * (0.1815 + 0.06272 * t + 0.0138 * t * t) +
                  h * h * (0.01727 + 0.008288 * t));
}

// Where an antenna at a site (on the ground, WGS-84) points at a satellite on the geostationary
// radius at latitude satLatDeg, seen through the air (P.834): the line of sight raised in its
// vertical plane by the bending. Its angles: the elevation; the hour angle (west positive) and
// declination of a polar mount whose axis is parallel to the earth's; and the tilt of a V-pol
// satellite's polarisation (parallel to the earth's axis) against the site's vertical, both seen
// across the line of sight, given as the angle from the horizontal, 0..180, 90 upright, below 90
// for a site south-west or north-east of the satellite.
struct Pointing
{
    double elDeg, haDeg, decDeg, vPolTiltDeg;
};

inline Pointing ApparentPointing(double latDeg, double lonDeg, double satLatDeg, double satLonDeg)
{
    const double phi = satLatDeg * kDeg, lam = satLonDeg * kDeg;
    const Vec sat = Times(kGeoRadiusKm, {std::cos(phi) * std::cos(lam), std::cos(phi) * std::sin(lam), std::sin(phi)});
    const Vec sight = Unit(Minus(sat, GeodeticToEcef(latDeg, lonDeg, 0.0)));
    const Vec up = Vertical(latDeg, lonDeg);
    const Vec east = Unit(Cross({0, 0, 1}, up));

    const double trueEl = std::asin(Dot(sight, up)) / kDeg;
    const double el = (trueEl + P834Bending(trueEl, 0.0)) * kDeg;
    const Vec level = Unit(Minus(sight, Times(Dot(sight, up), up)));
    const Vec seen = Plus(Times(std::sin(el), up), Times(std::cos(el), level));

    Pointing p{};
    p.elDeg = el / kDeg;
    const Vec outward{std::cos(lonDeg * kDeg), std::sin(lonDeg * kDeg), 0.0};
    p.haDeg = std::atan2(-Dot(seen, east), Dot(seen, outward)) / kDeg;
    p.decDeg = std::asin(seen.z) / kDeg;

    // Both directions with their part along the line of sight taken away.
    auto across = [&](const Vec& v) { return Unit(Minus(v, Times(Dot(v, sight), sight))); };
    const Vec vertical = across(up), axis = across({0, 0, 1});
    const double fromVertical = std::atan2(Dot(Cross(vertical, axis), sight), Dot(vertical, axis)) / kDeg;
    p.vPolTiltDeg = std::fmod(90.0 - fromVertical + 360.0, 180.0);
    return p;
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

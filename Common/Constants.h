#pragma once
// Constants with a published source, defined once for the whole program.

// Pi as the geometry, orbit and ephemeris code takes it (14 significant figures), and the
// factors derived from it; results such as the ephemeris self-check depend on these values.
constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;
static_assert(kDegToRad == 0.017453292519943278 && kRadToDeg == 57.29577951308238);

// WGS-84 (NIMA TR8350.2, table 3.1): semi-major axis, flattening 1/298.257223563 and the
// first eccentricity squared f (2 - f).
constexpr double kWgs84AKm = 6378.137;
constexpr double kWgs84AM = 6378137.0;
constexpr double kWgs84F = 0.0033528106647474805;
constexpr double kWgs84E2 = 0.0066943799901413165;
constexpr double kWgs84BM = kWgs84AM * (1.0 - kWgs84F); // semi-minor axis

// The distance from the Earth's centre at which the pointing, the ephemerides and the map
// contours place a geostationary satellite.
constexpr double kGeoOrbitRadiusKm = 42164.57;
constexpr double kGeoOrbitRadiusM = 42164570.0;

// The speed of light in vacuum, exact by the definition of the metre (SI Brochure, 9th edition,
// 2019): what a signal's delay over a distance is worked out with.
constexpr double kSpeedOfLightKmPerS = 299792.458;

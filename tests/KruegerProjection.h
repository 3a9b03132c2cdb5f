#pragma once
// The tests' own Transverse Mercator projection, independent of the program's inverse series.

#include <cmath>

struct Ellipsoid
{
    double a, f;
};
constexpr Ellipsoid kGrs80{6378137.0, 1.0 / 298.257222101};
constexpr Ellipsoid kAns{6378160.0, 1.0 / 298.25}; // Australian National Spheroid (AGD66, AGD84)

// Transverse Mercator forward by Krüger's series in n to fourth order (Karney, J. Geodesy 85,
// 2011, eqs. 7-9 and 35): better than a micrometre within a few degrees of the central meridian.
// Southern-hemisphere grid of 6-degree zones, k0 0.9996.
inline void KruegerForward(const Ellipsoid& el, int zone, double latDeg, double lonDeg, double* E, double* N)
{
    const double n = el.f / (2 - el.f), n2 = n * n, n3 = n2 * n, n4 = n3 * n;
    const double e = std::sqrt(el.f * (2 - el.f));
    const double A = el.a / (1 + n) * (1 + n2 / 4 + n4 / 64);
    const double alpha[4] = {n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180, 13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440,
                             61 * n3 / 240 - 103 * n4 / 140, 49561 * n4 / 161280};
    const double phi = latDeg * M_PI / 180.0, lam = (lonDeg - (6.0 * zone - 183.0)) * M_PI / 180.0;
    const double t = std::sinh(std::atanh(std::sin(phi)) - e * std::atanh(e * std::sin(phi)));
    const double xi1 = std::atan2(t, std::cos(lam));
    const double eta1 = std::atanh(std::sin(lam) / std::sqrt(1 + t * t));
    double xi = xi1, eta = eta1;
    for (int j = 1; j <= 4; ++j)
    {
        xi += alpha[j - 1] * std::sin(2 * j * xi1) * std::cosh(2 * j * eta1);
        eta += alpha[j - 1] * std::cos(2 * j * xi1) * std::sinh(2 * j * eta1);
    }
    *E = 500000.0 + 0.9996 * A * eta;
    *N = 10000000.0 + 0.9996 * A * xi;
}

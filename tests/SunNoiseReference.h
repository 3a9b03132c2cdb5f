#pragma once
// An independent sun-noise computation for the tests: the far-field gain of a (1 - r^2)^p
// aperture from the Bessel function itself, integrated over the sun's disk.

#include <algorithm>
#include <cmath>

namespace SunNoiseReference
{
constexpr double kPiExact = M_PI;

// Far-field gain of the (1 - r^2)^p aperture from the Bessel function itself:
// G = pi^2 eta_p (D / lambda)^2 [Lambda_p(u) / Lambda_p(0)]^2, Lambda_p(u) = J_(p+1)(u) / u^(p+1),
// eta_1 = 3/4, eta_1.5 = 16/25, eta_2 = 5/9.
inline double ReferenceGain(double theta, double p, double lambda, double d)
{
    const double eta = p == 1.0 ? 0.75 : (p == 1.5 ? 0.64 : 5.0 / 9.0);
    const double lambda0 = 1.0 / (std::pow(2.0, p + 1.0) * std::tgamma(p + 2.0));
    const double u = kPiExact * d * std::sin(theta) / lambda;
    const double ratio = u == 0.0 ? 1.0 : std::cyl_bessel_j(p + 1.0, u) / std::pow(u, p + 1.0) / lambda0;
    return kPiExact * kPiExact * eta * (d / lambda) * (d / lambda) * ratio * ratio;
}

// Sun noise by a different route: the gain integrated over the disk in polar coordinates about
// the sun's centre (midpoint rule), each point's off-axis angle from the spherical law of cosines.
inline double ReferenceSunNoise(double sunTempK, double offAxisDeg, double p, double lambda, double d)
{
    const double rho = 0.24 * kPiExact / 180.0;
    const double c = offAxisDeg * kPiExact / 180.0;
    const int nr = 120;
    const int nphi = 240;
    double integral = 0;
    for (int i = 0; i < nr; ++i)
    {
        const double r = (i + 0.5) * rho / nr;
        for (int j = 0; j < nphi; ++j)
        {
            const double phi = (j + 0.5) * 2.0 * kPiExact / nphi;
            const double cosTheta = std::cos(c) * std::cos(r) + std::sin(c) * std::sin(r) * std::cos(phi);
            const double theta = std::acos(std::clamp(cosTheta, -1.0, 1.0));
            integral += ReferenceGain(theta, p, lambda, d) * std::sin(r);
        }
    }
    integral *= (rho / nr) * (2.0 * kPiExact / nphi);
    return sunTempK * integral / (4.0 * kPiExact);
}
} // namespace SunNoiseReference

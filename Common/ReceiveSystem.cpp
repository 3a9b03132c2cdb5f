#include "ReceiveSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ITURPropagation.h"
#include "NumericHelpers.h"

namespace
{
// Gain factors K_p = pi^2 eta_p / Lambda_p(0)^2 of the (1 - r^2)^p tapers (eta_p their aperture
// efficiencies), so that the boresight gain is pi^2 eta_p (D / lambda)^2.
constexpr double kGainP1 = 473.741011252289;
constexpr double kGainP15 = 2232.45227599345;
constexpr double kGainP2 = 12633.0936333944;

// Angular radius of the sun's disk: 0.24 degrees.
constexpr double kSunRadiusRad = 0.004188790204786386;
constexpr int kSunNoiseIntervals = 100; // even, for Simpson's rule

// Coefficients in u^2 of the power series of J_n(u) / u^n: (-1)^k / (2^(2k+n) k! (k+n)!).
template <int N> constexpr std::array<double, N> BesselSeries(int n)
{
    std::array<double, N> c{};
    double term = 1.0;
    for (int i = 1; i <= n; ++i)
        term /= 2.0 * i; // 1 / (2^n n!)
    for (int k = 0; k < N; ++k)
    {
        c[k] = term;
        term *= -1.0 / (4.0 * (k + 1) * (k + 1 + n));
    }
    return c;
}
constexpr auto kLambda1Series = BesselSeries<11>(2); // 1/8 - u^2/96 + u^4/3072 - ...
constexpr auto kLambda2Series = BesselSeries<16>(3); // 1/48 - u^2/768 + ...

template <size_t N> double Polynomial(const std::array<double, N>& c, double x)
{
    double sum = c[N - 1];
    for (size_t k = N - 1; k > 0; --k)
        sum = sum * x + c[k - 1];
    return sum;
}

// J_2(u) / u^2.
double Lambda1(double u)
{
    if (std::fabs(u) < 8.0)
        return Polynomial(kLambda1Series, u * u);
    // Hankel's asymptotic form, two terms each of P and Q.
    const double c = std::fmod(u - 3.9269908169872374, kTwoPi);
    const double u2 = u * u;
    const double p = 1.0 - 0.8203125 / u2 + 0.31723 / (u2 * u2);
    const double q = 1.875 / u + 0.307617187 / (u2 * u);
    return std::sqrt(2.0 / (kPi * u)) * (p * std::cos(c) - q * std::sin(c)) / u2;
}

// J_3(u) / u^3.
double Lambda2(double u)
{
    if (u < 10.0)
        return Polynomial(kLambda2Series, u * u);
    const double c = std::fmod(u - 5.497787143782133, kTwoPi);
    const double u2 = u * u;
    const double p = 1.0 - 7.3828125 / u2 - 1.374664307 / (u2 * u2);
    const double q = 4.375 / u - 3.383789063 / (u2 * u);
    return std::sqrt(2.0 / (kPi * u)) * (p * std::cos(c) - q * std::sin(c)) / (u2 * u);
}

// J_(5/2)(u) / u^(5/2), a spherical Bessel function; the closed form cancels badly near 0.
double Lambda15(double u)
{
    if (u < 0.1)
    {
        const double u2 = u * u;
        return 0.0531922998241351 +
               u2 * (-0.00379944998743822 +
                     u2 * (0.000105540277428839 + u2 * (-1.59909511255817e-6 + u2 * 1.53759145438286e-8)));
    }
    return std::sqrt(2.0 / kPi) * ((3.0 / (u * u * u) - 1.0 / u) * std::sin(u) - 3.0 * std::cos(u) / (u * u)) / (u * u);
}
} // namespace

namespace
{
// The gain at an angle in 0..pi/2 given by its sine.
double ApertureGainAtSine(double sinOffAxis, double efficiency, double wavelengthM, double diameterM)
{
    const double u = kPi * diameterM * sinOffAxis / wavelengthM;
    const double size2 = (diameterM / wavelengthM) * (diameterM / wavelengthM);
    double k = 0;
    double lambda = 0;
    if (efficiency > 0.695)
    {
        k = kGainP1;
        lambda = Lambda1(u);
    }
    else if (efficiency > 0.6)
    {
        k = kGainP15;
        lambda = Lambda15(u);
    }
    else
    {
        k = kGainP2;
        lambda = Lambda2(u);
    }
    return k * size2 * lambda * lambda;
}
} // namespace

double ApertureGain(double offAxisRad, double efficiency, double wavelengthM, double diameterM)
{
    if (!(offAxisRad >= 0.0 && offAxisRad <= kPi / 2.0))
        return 0.0;
    return ApertureGainAtSine(std::sin(offAxisRad), efficiency, wavelengthM, diameterM);
}

double ArcCosRad(double x)
{
    if (x >= 1.0)
        return 0.0;
    if (x <= -1.0)
        return kPi;
    if (x == 0.0)
        return kPi / 2.0;
    return std::acos(x);
}

double ReceiveSystem::GetGainDbi() const
{
    if (gainEntered)
        return enteredGain;
    const double a = kPi * diameterM / WavelengthM();
    return 10.0 * std::log10(a * a * efficiencyPct / 100.0);
}

double ReceiveSystem::GetGT() const
{
    if (gtEntered)
        return enteredGT;
    return GetGainDbi() - 10.0 * std::log10(lnaK + extraNoiseK + GetAntennaTemperature());
}

double ReceiveSystem::GetAntennaTemperature() const
{
    // Zenith attenuation of a standard atmosphere, scaled to the elevation as a flat layer.
    const double zenithDb = ITURPropagation().GasAttenuation(288.15, freqGHz, 7.5, 90.0, 1013.25);
    const double zenithTransmission = std::pow(10.0, -zenithDb / 10.0);
    const double transmission = std::pow(zenithTransmission, 1.0 / std::sin(Radians(elevationDeg)));
    const double feedLoss = std::pow(10.0, feedLossDb / 10.0);
    const double skyK = (1.0 - transmission) * ambientK + 11.8;
    return skyK / feedLoss + (1.0 - 1.0 / feedLoss) * ambientK;
}

double ReceiveSystem::SunNoise(double sunTempK, double offAxisDeg) const
{
    // Integrated in rings around the boresight: each ring contributes the arc of it that lies on
    // the disk. Only the distance from the boresight matters, so a negative angle counts as its
    // size.
    const double rho = kSunRadiusRad;
    const double c = std::fabs(offAxisDeg) * kDegToRad;
    const double lower = std::max(0.0, c - rho);
    const double h = (c + rho - lower) / kSunNoiseIntervals;
    const double cosRho = std::cos(rho);
    const double cosC = std::cos(c);
    const double sinC = std::sin(c);
    const double efficiency = efficiencyPct / 100.0;
    const double wavelength = WavelengthM();

    double sum = 0;
    for (int i = 0; i <= kSunNoiseIntervals; ++i)
    {
        // The last node is the disk's far edge itself, so that rounding cannot put it outside.
        const double theta = i == kSunNoiseIntervals ? c + rho : lower + i * h;
        const double sinTheta = std::sin(theta);
        const double arc =
            theta <= rho - c ? 2.0 * kPi : 2.0 * ArcCosRad((cosRho - cosC * std::cos(theta)) / (sinC * sinTheta));
        const double gain = theta <= kPi / 2.0 ? ApertureGainAtSine(sinTheta, efficiency, wavelength, diameterM) : 0.0;
        const double f = arc * gain * sinTheta;
        const double weight = (i == 0 || i == kSunNoiseIntervals) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        sum += weight * f;
    }
    return sum * h / 3.0 * sunTempK / 12.56637061435916;
}

#include "ITURPropagation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <wx/log.h>

#include "ITURClimate.h"
#include "ITURPropagationTables.h"
#include "NumericHelpers.h"

using namespace ITURTables;

namespace
{

// Partial pressure of water vapour (hPa) from its density, P.676-12 Annex 1 eq. (4).
double VapourPressure(double rho, double T)
{
    return rho * T / 216.7;
}

double LineShapeAt(double f, double fi, double width, double interference)
{
    const double below = fi - f;
    const double above = fi + f;
    return f / fi *
           ((width - interference * below) / (below * below + width * width) +
            (width - interference * above) / (above * above + width * width));
}

double OxygenLineShape(const OxygenLine& line, double f, double theta, double p, double e)
{
    const double width = line.a3 * 1e-4 * (p * std::pow(theta, 0.8 - line.a4) + 1.1 * e * theta);
    const double interference = (line.a5 + line.a6 * theta) * 1e-4 * (p + e) * std::pow(theta, 0.8);
    return LineShapeAt(f, line.f0, width, interference);
}

double WaterVapourLineShape(const WaterVapourLine& line, double f, double theta, double p, double e)
{
    const double width =
        line.b3 * 1e-4 * (p * std::pow(theta, line.b4) + line.b5 * e * std::pow(theta, line.b6));
    return LineShapeAt(f, line.f0, width, 0.0);
}

double SinDeg(double degrees)
{
    return std::sin(std::fmod(degrees, 360.0) * std::numbers::pi / 180.0);
}

double CosDeg(double degrees)
{
    return std::cos(std::fmod(degrees, 360.0) * std::numbers::pi / 180.0);
}

// log10 k or alpha of P.838-3 at x = log10 f.
double RainFit(const RainCoefficient& coefficient, double x)
{
    double sum = coefficient.m * x + coefficient.c0;
    for (int j = 0; j < coefficient.termCount; ++j)
    {
        const RainGaussianTerm& term = coefficient.terms[j];
        const double u = (x - term.b) / term.c;
        sum += term.a * std::exp(-u * u);
    }
    return sum;
}

// Earth's effective radius (km) for the slant path through rain at low elevations, P.618-13.
constexpr double kEffectiveEarthRadius = 8500.0;

} // namespace

double ITURPropagation::LineShape(int line, double f, double T, double p, double e, bool oxygen) const
{
    const double theta = 300.0 / T;
    if (oxygen)
        return line >= 0 && line < oxygenLineCount ? OxygenLineShape(oxygenLines[line], f, theta, p, e)
                                                   : 0.0;
    return line >= 0 && line < waterVapourLineCount
               ? WaterVapourLineShape(waterVapourLines[line], f, theta, p, e)
               : 0.0;
}

double ITURPropagation::SpecAttenuationDryAir(double T, double P, double f, double rho) const
{
    const double theta = 300.0 / T;
    const double e = VapourPressure(rho, T);
    const double p = P - e;

    double lines = 0.0;
    const double strengthScale = 1e-7 * p * theta * theta * theta;
    for (const OxygenLine& line : oxygenLines)
        lines += line.a1 * strengthScale * std::exp(line.a2 * (1.0 - theta)) *
                 OxygenLineShape(line, f, theta, p, e);

    // Dry continuum: Debye spectrum of oxygen below 10 GHz and pressure-induced nitrogen.
    const double d = 5.6e-4 * (p + e) * std::pow(theta, 0.8);
    const double continuum =
        f * p * theta * theta *
        (6.14e-5 / (d * (1.0 + (f / d) * (f / d))) +
         1.4e-12 * p * std::pow(theta, 1.5) / (1.0 + 1.9e-5 * std::pow(f, 1.5)));

    if (f > 1000.0)
        wxLogError("Warning: Current SpecAttenuationDryAir calculation is not valid above 1000GHz.\n\n"
                   "Reference Rec. P.676-12 (2019) Annex 1\nYour frequency: %s GHz\n",
                   FixedShownOutside(f, 1, -HUGE_VAL, 1000.0));
    return 0.182 * f * (lines + continuum);
}

double ITURPropagation::SpecAttenuationWaterVapour(double T, double P, double f, double rho) const
{
    const double theta = 300.0 / T;
    const double e = VapourPressure(rho, T);
    const double p = P - e;

    double lines = 0.0;
    const double strengthScale = 1e-1 * e * std::pow(theta, 3.5);
    for (const WaterVapourLine& line : waterVapourLines)
        lines += line.b1 * strengthScale * std::exp(line.b2 * (1.0 - theta)) *
                 WaterVapourLineShape(line, f, theta, p, e);

    if (f > 1000.0)
        wxLogError("Warning: Current SpecAttenuationWaterVapour calculation is not valid above 1000GHz.\n\n"
                   "Reference Rec. P.676-12 (2019) Annex 1\nYour frequency: %s GHz\n",
                   FixedShownOutside(f, 1, -HUGE_VAL, 1000.0));
    return 0.182 * f * lines;
}

double ITURPropagation::EquivHeightDryAir(double T, double P, double f) const
{
    const double rp = P / 1013.25;

    const double width = (f - 59.7) / (2.87 + 12.4 * std::exp(-7.9 * rp));
    const double t1 = 5.1040 / (1.0 + 0.066 * std::pow(rp, -2.3)) * std::exp(-width * width);

    double t2 = 0.0;
    const double strength = std::exp(2.12 * rp);
    const double lineWidth = 0.025 * std::exp(2.2 * rp);
    for (const DryAirHeightLine& line : dryAirHeightLines)
        t2 += line.c * strength / ((f - line.f) * (f - line.f) + lineWidth);

    const double t3 = 0.0114 * f / (1.0 + 0.14 * std::pow(rp, -2.6)) *
                      (15.02 * f * f - 1353.0 * f + 53330.0) /
                      (f * f * f - 151.3 * f * f + 9629.0 * f - 6803.0);

    const double A = 0.7832 + 0.00709 * (T - 273.15);
    double height = 6.1 * A / (1.0 + 0.17 * std::pow(rp, -1.1)) * (1.0 + t1 + t2 + t3);
    if (f < 70.0)
        height = std::min(height, 10.7 * std::pow(rp, 0.3));

    if (f > 350.0)
        wxLogError("Warning: Current EquivHeightDryAir calculation is not valid above 350GHz.\n\n"
                   "Reference Rec. P.676-12 Annex 2\nYour frequency: %s GHz\n",
                   FixedShownOutside(f, 1, -HUGE_VAL, 350.0));
    return std::max(height, 0.0);
}

double ITURPropagation::EquivHeightWaterVapour(double T, double P, double f, double rho) const
{
    const double rp = P / 1013.25;
    const double sigma = 1.013 / (1.0 + std::exp(-8.6 * (rp - 0.57)));
    const double A = 1.9298 - 0.04166 * (T - 273.15) + 0.0517 * rho;
    const double B = 1.1674 - 0.00622 * (T - 273.15) + 0.0063 * rho;

    double lines = 0.0;
    for (const WaterVapourHeightLine& line : waterVapourHeightLines)
        lines += line.A * sigma / ((f - line.f) * (f - line.f) + line.B * sigma);

    if (f > 350.0)
        wxLogError("Warning: Current EquivHeightWaterVapour calculation is not valid above 350GHz.\n\n"
                   "Reference Rec. P.676-12 Annex 2\nYour frequency: %s GHz\n",
                   FixedShownOutside(f, 1, -HUGE_VAL, 350.0));
    return std::max(A + B * lines, 0.0);
}

double ITURPropagation::GasAttenuation(double T, double f, double rho, double elevation, double P) const
{
    // One statement each, so that the warnings come out in a fixed order.
    const double gammaDry = SpecAttenuationDryAir(T, P, f, rho);
    const double heightDry = EquivHeightDryAir(T, P, f);
    const double gammaVapour = SpecAttenuationWaterVapour(T, P, f, rho);
    const double heightVapour = EquivHeightWaterVapour(T, P, f, rho);
    const double zenith = gammaDry * heightDry + gammaVapour * heightVapour;
    if (elevation == 90.0)
        return zenith;
    // Below 5 degrees the flat-layer 1/sin law no longer holds; hold it at its 5-degree value.
    return zenith / SinDeg(std::max(elevation, 5.0));
}

double ITURPropagation::FreeSpaceLoss(double distance, double f) const
{
    const double wavelength = 3e8 / (f * 1e9);
    return 20.0 * std::log10(4.0 * std::numbers::pi * distance * 1000.0 / wavelength);
}

double ITURPropagation::SpecAttenuationRain(double R, double elevation, double tilt, double f) const
{
    // The fits of P.838-3 are made for 1 to 1000 GHz; beyond that rain is not modelled at all.
    if (f > 1000.0)
        return 0.0;
    const double x = std::log10(f);
    const double kH = std::pow(10.0, RainFit(rainKH, x));
    const double kV = std::pow(10.0, RainFit(rainKV, x));
    const double alphaH = RainFit(rainAlphaH, x);
    const double alphaV = RainFit(rainAlphaV, x);

    const double cosElevation = CosDeg(elevation);
    const double C = cosElevation * cosElevation * CosDeg(2.0 * tilt);
    const double k = (kH + kV + (kH - kV) * C) / 2.0;
    const double alpha = (kH * alphaH + kV * alphaV + (kH * alphaH - kV * alphaV) * C) / (2.0 * k);
    return k * std::pow(R, alpha);
}

double ITURPropagation::RainAttenuation(double latitude, double /*longitude*/, double siteHeight, double f,
                                        double elevation, double tilt, double p, double R001,
                                        double rainHeight) const
{
    if (!(rainHeight > 0.0 && siteHeight < rainHeight))
        return 0.0;
    const double depth = rainHeight - siteHeight;
    const double sinElevation = SinDeg(elevation);
    const double cosElevation = CosDeg(elevation);

    // Slant length below the rain height; low paths follow the curved earth.
    const double slant =
        elevation >= 5.0
            ? depth / sinElevation
            : 2.0 * depth /
                  (std::sqrt(sinElevation * sinElevation + 2.0 * depth / kEffectiveEarthRadius) + sinElevation);
    if (!(R001 > 0.0))
        return 0.0;

    const double horizontal = slant * cosElevation;
    const double gamma = SpecAttenuationRain(R001, elevation, tilt, f);
    const double r = 1.0 / (1.0 + 0.78 * std::sqrt(horizontal * gamma / f) -
                            0.38 * (1.0 - std::exp(-2.0 * horizontal)));

    const double zeta = ArcTan2Full(depth, horizontal * r) * kRadToDeg;
    const double inRain = zeta > elevation ? horizontal * r / cosElevation : depth / sinElevation;

    const double absLatitude = std::fabs(latitude);
    const double chi = absLatitude < 36.0 ? 36.0 - absLatitude : 0.0;
    const double nu =
        1.0 / (1.0 + std::sqrt(sinElevation) *
                         (31.0 * (1.0 - std::exp(-elevation / (1.0 + chi))) * std::sqrt(inRain * gamma) /
                              (f * f) -
                          0.45));
    const double a001 = gamma * inRain * nu;

    if (p == 0.01)
        return a001;
    if (!(a001 > 0.0))
        return 0.0;
    double beta = 0.0;
    if (p < 1.0 && absLatitude < 36.0)
    {
        beta = -0.005 * (absLatitude - 36.0);
        if (elevation < 25.0)
            beta += 1.8 - 4.25 * sinElevation;
    }
    const double exponent =
        0.655 + 0.033 * std::log(p) - 0.045 * std::log(a001) - beta * (1.0 - p) * sinElevation;
    return a001 * std::pow(p / 0.01, -exponent);
}

double ITURPropagation::TotalAttenuation(double gas, double rain, double cloud, double scintillation) const
{
    return gas + std::sqrt((rain + cloud) * (rain + cloud) + scintillation * scintillation);
}

double ITURPropagation::SpecificAttenuationCoefficient(double f, double T) const
{
    if (f > 200.0)
        wxLogError("Warning:\nRayleigh scattering model for cloud liquid water specific attenuation coefficient\n"
                   "from P.840-8, is only valid up to 200 GHz.\nFunction was called for frequency %s GHz.",
                   FixedShownOutside(f, 1, -HUGE_VAL, 200.0));
    // Double-Debye permittivity of liquid water.
    const double theta = 300.0 / T;
    const double eps0 = 77.66 + 103.3 * (theta - 1.0);
    const double eps1 = 0.0671 * eps0;
    const double eps2 = 3.52;
    const double fp = 20.20 - 146.0 * (theta - 1.0) + 316.0 * (theta - 1.0) * (theta - 1.0);
    const double fs = 39.8 * fp;
    const double primary = 1.0 + (f / fp) * (f / fp);
    const double secondary = 1.0 + (f / fs) * (f / fs);
    const double epsImag = f * (eps0 - eps1) / (fp * primary) + f * (eps1 - eps2) / (fs * secondary);
    const double epsReal = (eps0 - eps1) / primary + (eps1 - eps2) / secondary + eps2;
    const double eta = (2.0 + epsReal) / epsImag;
    return 0.819 * f / (epsImag * (1.0 + eta * eta));
}

double ITURPropagation::CloudAttenuation(double latitude, double longitude, double f, double elevation, double p,
                                         const ITURClimate* climate) const
{
    if (!climate)
        return 0.0;
    const double liquidWater = climate->CloudLiquidWater(latitude, longitude, p);
    // The clouds' liquid water is taken at 0 degrees C, as the maps are normalised to it.
    const double Kl = SpecificAttenuationCoefficient(f, 273.15);
    double pathElevation = elevation;
    if (elevation >= 5.0)
        pathElevation = std::min(elevation, 90.0);
    else
    {
        wxLogError("Warning: Current CloudAttenuation calculation is not valid below 5deg elevation.\n\n"
                   "Reference Rec. P.840-8 (2019) Annex 1\nYour elevation: %s deg\n",
                   FixedShownOutside(elevation, 2, 5.0, HUGE_VAL));
        pathElevation = 5.0;
    }
    return liquidWater * Kl / SinDeg(pathElevation);
}

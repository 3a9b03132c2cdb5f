#include "ITURPropagation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <wx/log.h>

#include "ITURPropagationTables.h"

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
                   "Reference Rec. P.676-12 (2019) Annex 1\nYour frequency: %3.1f GHz\n",
                   f);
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
                   "Reference Rec. P.676-12 (2019) Annex 1\nYour frequency: %3.1f GHz\n",
                   f);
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
                   "Reference Rec. P.676-12 Annex 2\nYour frequency: %3.1f GHz\n",
                   f);
    return height;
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
                   "Reference Rec. P.676-12 Annex 2\nYour frequency: %3.1f GHz\n",
                   f);
    return A + B * lines;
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

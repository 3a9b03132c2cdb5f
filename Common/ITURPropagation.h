#pragma once
// ITU-R propagation formulas for earth-space paths.
//
// Gaseous attenuation, ITU-R P.676-12: specific attenuation of dry air and water vapour by
// summation over the spectral lines (Annex 1), the equivalent heights of Annex 2 and the
// slant-path attenuation from them. The line widths are used as computed, without the
// Recommendation's Zeeman (oxygen) and Doppler (water vapour) adjustments.
// Tested accuracy against the ITU-R SG3 validation examples for P.676-12 (1 to 350 GHz):
// dry-air specific attenuation within 3e-6 relative; dry-air zenith and slant attenuation
// (specific attenuation times equivalent height, then over sin elevation) within 1e-6;
// water-vapour specific attenuation within 0.1 % (the left-out Doppler adjustment widens the
// lines by 0.08 % at ground level, and the attenuation off the line centres grows with it).
//
// Units: temperature T in K, total barometric pressure P in hPa, water-vapour density rho in
// g/m3, frequency f in GHz, elevation in degrees; dB/km, km and dB out.
// Frequencies beyond a method's range are logged as errors beginning "Warning:" and computed
// all the same.
class ITURPropagation
{
public:
    virtual ~ITURPropagation() = default;

    // Specific attenuation of dry air: oxygen lines and the dry continuum, dB/km.
    double SpecAttenuationDryAir(double T, double P, double f, double rho) const;
    // Specific attenuation of water vapour, dB/km (the 1780 GHz line stands for the continuum).
    double SpecAttenuationWaterVapour(double T, double P, double f, double rho) const;
    // Shape factor (1/GHz) of line `line` of the oxygen table when `oxygen`, else of the
    // water-vapour table, at dry-air pressure p and water-vapour pressure e (hPa). An index
    // outside the table gives 0.
    double LineShape(int line, double f, double T, double p, double e, bool oxygen) const;
    // Equivalent heights (km) of dry air and of water vapour.
    double EquivHeightDryAir(double T, double P, double f) const;
    double EquivHeightWaterVapour(double T, double P, double f, double rho) const;
    // Gaseous attenuation of the path from the ground to a satellite at `elevation` degrees,
    // dB. Elevations below 5 degrees are taken as 5.
    double GasAttenuation(double T, double f, double rho, double elevation, double P) const;
};

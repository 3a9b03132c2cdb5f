#pragma once
// ITU-R propagation formulas for earth-space paths: gases, rain, clouds and free space.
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
// Rain: specific attenuation from ITU-R P.838-3, and the attenuation exceeded for p % of an
// average year by the step method of ITU-R P.618-13 (2.2.1.1). Clouds: the Rayleigh
// double-Debye coefficient of ITU-R P.840-8 (unchanged from P.840-7) times the reduced cloud
// liquid water of ITURClimate. Tested accuracy against the ITU-R SG3 validation examples:
// P.838-3 k, alpha and specific attenuation, P.618-13 rain attenuation from the sheet's own
// R0.01 and rain height, total attenuation and the cloud coefficient all within 1e-9 relative
// (2e-14 seen); rain attenuation through the shipped climate grids within 0.2 % (0.024 % seen,
// set by the stored R0.01), cloud attenuation through the shipped grid within 2e-5 (4e-8 seen).
//
// Units: temperature T in K, total barometric pressure P in hPa, water-vapour density rho in
// g/m3, frequency f in GHz, elevation and polarisation tilt in degrees, rain rate in mm/h,
// heights and distances in km, time percentages p in percent; dB/km, km and dB out.
// Inputs beyond a method's range are logged as errors beginning "Warning:" and computed all
// the same; rain alone answers 0 dB silently where its model has nothing to say.

class ITURClimate;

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
    // Equivalent heights (km) of dry air and of water vapour. Their fits are linear in the surface
    // temperature and made for the earth's: dry air's would turn negative below about 163 K and
    // water vapour's above about 320 K. A height is never below 0, nor so an attenuation.
    double EquivHeightDryAir(double T, double P, double f) const;
    double EquivHeightWaterVapour(double T, double P, double f, double rho) const;
    // Gaseous attenuation of the path from the ground to a satellite at `elevation` degrees,
    // dB. Elevations below 5 degrees are taken as 5.
    double GasAttenuation(double T, double f, double rho, double elevation, double P) const;

    // Free-space loss (dB) over `distance` km at f GHz, with c = 3e8 m/s.
    double FreeSpaceLoss(double distance, double f) const;

    // Specific attenuation of rain (dB/km) at rain rate R for a path at `elevation` degrees
    // and polarisation tilt `tilt` degrees (0 horizontal, 90 vertical). 0 above 1000 GHz.
    double SpecAttenuationRain(double R, double elevation, double tilt, double f) const;
    // Rain attenuation (dB) exceeded for p % of an average year at a site of `latitude` and
    // height siteHeight km, from its R0.01 (mm/h) and rain height (km, the 0 degree isotherm
    // plus 0.36 km). 0 when the rain height is not above the site or R0.01 is not positive.
    // The longitude plays no part. Meant for elevations above 0 and p from 0.001 to 5 %.
    double RainAttenuation(double latitude, double longitude, double siteHeight, double f, double elevation,
                           double tilt, double p, double R001, double rainHeight) const;
    // Gas plus the root sum of squares of rain and cloud together and scintillation (dB).
    double TotalAttenuation(double gas, double rain, double cloud, double scintillation) const;

    // Specific attenuation coefficient of cloud liquid water at T K, (dB/km)/(g/m3).
    double SpecificAttenuationCoefficient(double f, double T) const;
    // Cloud attenuation (dB) exceeded for p % on the path at `elevation` degrees, from the
    // cloud liquid water of `climate`; 0 without a climate object or its water-vapour file.
    // Elevations below 5 degrees are computed at 5, above 90 at 90.
    double CloudAttenuation(double latitude, double longitude, double f, double elevation, double p,
                            const ITURClimate* climate) const;
};

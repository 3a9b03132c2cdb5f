#pragma once
// Magnetic declination, inclination (dip) and total intensity from the World Magnetic Model
// WMM-2025 (NOAA NCEI / BGS, "The US/UK World Magnetic Model for 2025-2030"): spherical-harmonic
// synthesis to degree and order 12 in the form of the model's reference routine, with the
// coefficients built into the program. Against all 100 official WMM-2025 test values:
// declination and dip within 1e-5 degrees of those the published X, Y, Z give (so equal to the
// printed two decimals), total intensity within 0.003 nT (the reference routine's
// single-precision ellipsoid constants account for most of that).
//
// The model state is shared by all instances; constructing an instance (re)loads it. Only the
// GUI thread uses it.

#include <vector>

#include <wx/string.h>

class CMagneticDeclination
{
public:
    CMagneticDeclination();
    virtual ~CMagneticDeclination();

    // entry 1: evaluates the model at altitude (km above the WGS-84 ellipsoid), geodetic latitude
    // and east longitude (degrees) and time (decimal year, not range-checked) and writes the
    // declination (degrees, east positive), dip (degrees, down positive), total intensity (nT) and
    // grid variation (degrees; -999 below 55 degrees of latitude). Any other entry loads the
    // built-in coefficients up to *maxDegree (at most 12) and writes nothing.
    static void E0000(int entry, int* maxDegree, double altitude, double latitude, double longitude,
                      double time, double* declination, double* dip, double* intensity,
                      double* gridVariation);

    // Loads coefficients from the given coefficient-file lines instead of the built-in ones.
    static void LoadCoefficientLines(const std::vector<wxString>& lines, int maxDegree);

    // Name of the built-in model, "WMM-2025".
    static wxString ModelName();

    // The last year the built-in model is valid for; callers pass min(current year, this).
    static int LastValidYear();
};

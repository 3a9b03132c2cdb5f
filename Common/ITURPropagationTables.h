#pragma once
// Coefficient tables of the ITU-R propagation models, compiled into the program
// (values in ITURPropagationTables.cpp, written by tools/gen_itur_tables.py).

namespace ITURTables
{

// ITU-R P.676-12 Annex 1 Table 1: one oxygen line.
struct OxygenLine
{
    double f0, a1, a2, a3, a4, a5, a6;
};

// ITU-R P.676-12 Annex 1 Table 2: one water-vapour line.
struct WaterVapourLine
{
    double f0, b1, b2, b3, b4, b5, b6;
};

// ITU-R P.676-12 Annex 2: one line of the dry-air equivalent height.
struct DryAirHeightLine
{
    double c, f;
};

// ITU-R P.676-12 Annex 2: one line of the water-vapour equivalent height.
struct WaterVapourHeightLine
{
    double f, A, B;
};

// ITU-R P.838-3 Tables 1 to 4: log10 k, or alpha, as a function of x = log10 f (GHz):
// sum over the first termCount terms of a exp(-((x - b) / c)^2), plus m x + c0.
struct RainGaussianTerm
{
    double a, b, c;
};

struct RainCoefficient
{
    int termCount;
    RainGaussianTerm terms[5];
    double m, c0;
};

inline constexpr int oxygenLineCount = 44;
inline constexpr int waterVapourLineCount = 35;
inline constexpr int dryAirHeightLineCount = 7;
inline constexpr int waterVapourHeightLineCount = 14;

extern const OxygenLine oxygenLines[oxygenLineCount];
extern const WaterVapourLine waterVapourLines[waterVapourLineCount];
extern const DryAirHeightLine dryAirHeightLines[dryAirHeightLineCount];
extern const WaterVapourHeightLine waterVapourHeightLines[waterVapourHeightLineCount];
extern const RainCoefficient rainKH;
extern const RainCoefficient rainKV;
extern const RainCoefficient rainAlphaH;
extern const RainCoefficient rainAlphaV;

} // namespace ITURTables

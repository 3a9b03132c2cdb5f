#include <benchmark/benchmark.h>

#include "CMagneticDeclination.h"

namespace
{
double Declination(double latitude, double longitude, double time)
{
    int maxDegree = 12;
    double dec, dip, ti, gv;
    CMagneticDeclination::E0000(1, &maxDegree, 0.05, latitude, longitude, time, &dec, &dip, &ti, &gv);
    return dec;
}
} // namespace

// One declination at a new site and time: every cache is recomputed. The years stay within
// the model's span (2025 to 2030), where the program computes.
static void BM_DeclinationNewSite(benchmark::State& state)
{
    CMagneticDeclination model;
    double latitude = -33.87;
    for (auto _ : state)
    {
        latitude = -latitude;
        benchmark::DoNotOptimize(Declination(latitude, 151.21 + latitude, latitude > 0.0 ? 2029.9 : 2025.1));
    }
}
BENCHMARK(BM_DeclinationNewSite);

// The main window's and the reports' case: the same site and year again.
static void BM_DeclinationSameSite(benchmark::State& state)
{
    CMagneticDeclination model;
    for (auto _ : state)
        benchmark::DoNotOptimize(Declination(-33.87, 151.21, 2026));
}
BENCHMARK(BM_DeclinationSameSite);

// Construction reloads the built-in coefficients.
static void BM_LoadModel(benchmark::State& state)
{
    for (auto _ : state)
    {
        CMagneticDeclination model;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadModel);

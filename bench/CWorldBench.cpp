#include <benchmark/benchmark.h>

#include "CWorld.h"

// Map lists and circle generators call these once per point.
static void BM_VincentyInverse(benchmark::State& state)
{
    // Flinders Peak to Buninyong (55 km) and Sydney to Los Angeles (12,000 km).
    const double lines[2][4] = {{-37.951033, 144.424868, -37.652821, 143.926496},
                                {-33.8688, 151.2093, 34.0522, -118.2437}};
    const auto& l = lines[state.range(0)];
    double az12 = 0, az21 = 0, km = 0;
    for (auto _ : state)
    {
        CWorld::VincentyInverse(l[0], l[1], l[2], l[3], &az12, &az21, &km);
        benchmark::DoNotOptimize(km);
    }
}
BENCHMARK(BM_VincentyInverse)->Arg(0)->Arg(1);

static void BM_VincentyDirect(benchmark::State& state)
{
    double lat = 0, lon = 0, back = 0;
    for (auto _ : state)
    {
        CWorld::VincentyDirect(-33.8688, 151.2093, 61.1, 12063.1, &lat, &lon, &back);
        benchmark::DoNotOptimize(lat);
    }
}
BENCHMARK(BM_VincentyDirect);

static void BM_GridToGeographic(benchmark::State& state)
{
    double lat = 0, lon = 0;
    for (auto _ : state)
    {
        CWorld::GridToGeographic(55, 228854.052, 5828259.038, &lat, &lon, kGDA94);
        benchmark::DoNotOptimize(lat);
    }
}
BENCHMARK(BM_GridToGeographic);

#include <benchmark/benchmark.h>

#include <cmath>

#include "GeoArcCalc.h"
#include "NumericHelpers.h"

// One pointing, the satellite moving each call as along an orbit track, so that nothing of the
// calculation can be kept from one call to the next.
static void BM_GeoArcCalcAzEl(benchmark::State& state)
{
    GeoArcCalc g;
    g.SetSite(-33.8688, 151.2093, 0.05);
    g.satLat = 0;
    g.cosSatLat = 1;
    g.sinSatLat = 0;
    double lon = -180;
    double az = 0, el = 0;
    for (auto _ : state)
    {
        lon += 0.37;
        if (lon > 180)
            lon -= 360;
        g.satLon = lon;
        benchmark::DoNotOptimize(g.CalcAzEl(&az, &el));
        benchmark::DoNotOptimize(az);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GeoArcCalcAzEl);

// The whole geostationary arc from one site in 1-degree steps, the satellite members written as
// a caller writes them for each position.
static void BM_GeoArcWholeArc(benchmark::State& state)
{
    GeoArcCalc g;
    g.SetSite(51.48, -0.0015, 0.046);
    double az = 0, el = 0;
    for (auto _ : state)
    {
        double visible = 0;
        for (int i = 0; i < 360; ++i)
        {
            const double satLat = 0;
            g.satLat = satLat;
            benchmark::DoNotOptimize(g.satLat);
            g.cosSatLat = std::cos(Radians(g.satLat));
            g.sinSatLat = std::sin(Radians(g.satLat));
            g.satLon = -180.0 + i;
            g.satRadiusKm = 42164.57;
            visible += g.CalcAzEl(&az, &el) > 0;
        }
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * 360);
}
BENCHMARK(BM_GeoArcWholeArc);

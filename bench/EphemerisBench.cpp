#include <benchmark/benchmark.h>

#include "EphemDat.h"

// One position of the built-in test set per call, the time stepping on by an hour each call as
// the az/el track walks it, so that nothing can be kept from one call to the next.
static void BM_EphemerisPosition(benchmark::State& state)
{
    const EphemDat ephemeris;
    double t = 0;
    double lat = 0, lon = 0, radius = 0;
    for (auto _ : state)
    {
        t += 1.0 / 24.0;
        if (t > 30.0)
            t = 0;
        ephemeris.GetPosition(t, &lat, &lon, &radius);
        benchmark::DoNotOptimize(lat);
        benchmark::DoNotOptimize(lon);
        benchmark::DoNotOptimize(radius);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EphemerisPosition);

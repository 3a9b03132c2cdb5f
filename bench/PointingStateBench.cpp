#include <memory>

#include <benchmark/benchmark.h>

#include "PointingState.h"

namespace
{
// The application's models with the three ITU-R grids loaded, as after start-up.
const SiteModels& LoadedModels()
{
    static const std::unique_ptr<SiteModels> models = [] {
        auto m = std::make_unique<SiteModels>();
        m->LoadGrids();
        return m;
    }();
    return *models;
}

bool GridsLoaded(const SiteModels& m)
{
    return m.climate.climateLoaded && m.climate.vapourLoaded && m.topo.loaded;
}
} // namespace

// One whole recalculation, as the main window runs it on every focus change: pointing and
// polar-mount angles, the inclined range, the sun-outage peaks of the year, the magnetic model,
// tracking speeds and the climate look-ups.
static void BM_RecalculateDefaults(benchmark::State& state)
{
    PointingState s(LoadedModels());
    if (!GridsLoaded(s.models))
        state.SkipWithError("ITU-R grids not found in the resources folder");
    s.latDeg = 34;
    s.lonDeg = 151;
    s.satLongitude = 180;
    s.inclinedOrbit = true;
    s.inclination = 2.5;
    for (auto _ : state)
    {
        s.RecalculateValues();
        benchmark::DoNotOptimize(s.sunSpringText);
    }
}
BENCHMARK(BM_RecalculateDefaults)->Unit(benchmark::kMicrosecond);

// The same below the horizon: no sun-outage search.
static void BM_RecalculateBelowHorizon(benchmark::State& state)
{
    PointingState s(LoadedModels());
    s.latDeg = 34;
    s.lonDeg = 151;
    s.satLongitude = 0;
    s.inclinedOrbit = false;
    for (auto _ : state)
    {
        s.RecalculateValues();
        benchmark::DoNotOptimize(s.elevation);
    }
}
BENCHMARK(BM_RecalculateBelowHorizon)->Unit(benchmark::kMicrosecond);

// A copy of a recalculated state, as the batch report makes one per site (goal: under 1 us).
static void BM_CopyPointingState(benchmark::State& state)
{
    PointingState s(LoadedModels());
    s.siteName = "Sydney Observatory Hill, New South Wales";
    s.satName = "A satellite with a longer name";
    s.RecalculateValues();
    for (auto _ : state)
    {
        PointingState copy(s);
        benchmark::DoNotOptimize(copy.elevation);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyPointingState)->Unit(benchmark::kNanosecond);

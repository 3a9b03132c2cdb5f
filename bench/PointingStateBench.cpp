#include <memory>

#include <benchmark/benchmark.h>

#include "PointingState.h"

namespace
{
// The main window's state with the three ITU-R grids loaded, as after start-up.
PointingState& LoadedState()
{
    static std::unique_ptr<PointingState> state = [] {
        auto s = std::make_unique<PointingState>();
        s->climate.LoadClimate();
        s->climate.LoadVapour();
        s->topo.LoadTopo();
        return s;
    }();
    return *state;
}
} // namespace

// One whole recalculation, as the main window runs it on every focus change: pointing and
// polar-mount angles, the inclined range, the sun-outage peaks of the year, the magnetic model,
// tracking speeds and the climate look-ups.
static void BM_RecalculateDefaults(benchmark::State& state)
{
    PointingState& s = LoadedState();
    if (!s.climate.climateLoaded || !s.climate.vapourLoaded || !s.topo.loaded)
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
    PointingState& s = LoadedState();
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

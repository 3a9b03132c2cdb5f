#include <benchmark/benchmark.h>

#include <memory>

#include <wx/filename.h>

#include "ITURClimate.h"
#include "ITURPropagation.h"
#include "Platform.h"

// The rain report calls RainAttenuation once per cell of its table; the percentages step
// through the report's range so that every branch of the scaling is taken.
static void BM_RainAttenuation(benchmark::State& state)
{
    const ITURPropagation model;
    const double percentages[] = {0.001, 0.01, 0.05, 0.1, 0.5, 1.0};
    int i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            model.RainAttenuation(-33.87, 151.21, 0.05, 12.0, 50.0, 90.0, percentages[i], 42.0, 4.3));
        i = (i + 1) % 6;
    }
}
BENCHMARK(BM_RainAttenuation);

static void BM_SpecAttenuationRain(benchmark::State& state)
{
    const ITURPropagation model;
    double f = 12.0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(model.SpecAttenuationRain(42.0, 50.0, 90.0, f));
        f = f < 300.0 ? f + 0.5 : 1.0;
    }
}
BENCHMARK(BM_SpecAttenuationRain);

// Cloud attenuation with the shipped water-vapour file: one liquid-water look-up (two levels
// of bilinear interpolation) and the double-Debye coefficient.
static void BM_CloudAttenuation(benchmark::State& state)
{
    if (!wxFileName::FileExists(ResourceFile("WVapour2017.dat")))
    {
        state.SkipWithError("WVapour2017.dat is not in the resources folder");
        return;
    }
    static const std::unique_ptr<ITURClimate> climate = [] {
        auto c = std::make_unique<ITURClimate>();
        c->LoadVapour();
        return c;
    }();
    const ITURPropagation model;
    double p = 0.1;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(model.CloudAttenuation(-33.87, 151.21, 20.0, 50.0, p, climate.get()));
        p = p < 5.0 ? p * 1.5 : 0.1;
    }
}
BENCHMARK(BM_CloudAttenuation);

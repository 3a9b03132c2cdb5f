#include <benchmark/benchmark.h>

#include "ITURPropagation.h"

// The receive system and the rain report call the slant path once per evaluation.
static void BM_GasAttenuation(benchmark::State& state)
{
    const ITURPropagation model;
    double f = 12.0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(model.GasAttenuation(288.15, f, 7.5, 30.0, 1013.25));
        f = f < 300.0 ? f + 0.5 : 1.0;
    }
}
BENCHMARK(BM_GasAttenuation);

static void BM_SpecAttenuationDryAir(benchmark::State& state)
{
    const ITURPropagation model;
    double f = 12.0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(model.SpecAttenuationDryAir(288.15, 1013.25, f, 7.5));
        f = f < 300.0 ? f + 0.5 : 1.0;
    }
}
BENCHMARK(BM_SpecAttenuationDryAir);

static void BM_SpecAttenuationWaterVapour(benchmark::State& state)
{
    const ITURPropagation model;
    double f = 12.0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(model.SpecAttenuationWaterVapour(288.15, 1013.25, f, 7.5));
        f = f < 300.0 ? f + 0.5 : 1.0;
    }
}
BENCHMARK(BM_SpecAttenuationWaterVapour);

#include <benchmark/benchmark.h>

#include "GeoArcCalc.h"
#include "ReceiveSystem.h"

namespace
{
GeoArcCalc SydneyAt180()
{
    GeoArcCalc g;
    g.SetSite(-33.8688, 151.2093, 0.05);
    g.satLat = 0;
    g.cosSatLat = 1;
    g.sinSatLat = 0;
    g.satLon = 180;
    g.CalcAzEl(nullptr, nullptr);
    return g;
}
} // namespace

// The two peak dates of the year, as the main window computes them on every change of site or
// satellite.
static void BM_SunOutagePeaksYear(benchmark::State& state)
{
    GeoArcCalc g = SydneyAt180();
    for (auto _ : state)
    {
        g.CalcSunOutagePeaks(2025);
        benchmark::DoNotOptimize(g.springPeak);
        benchmark::DoNotOptimize(g.autumnPeak);
    }
}
BENCHMARK(BM_SunOutagePeaksYear)->Unit(benchmark::kMicrosecond);

// A full-year prediction with every outage day of both seasons (1 m at 12 GHz: 18-minute windows,
// about nine days a season), as the sun interference report asks for it.
static void BM_PredictSunOutagesYear(benchmark::State& state)
{
    GeoArcCalc g = SydneyAt180();
    SunOutageSummary summary;
    for (auto _ : state)
    {
        g.PredictSunOutages(&summary, 2025);
        benchmark::DoNotOptimize(summary);
    }
    state.counters["days"] = summary.springEventCount + summary.autumnEventCount;
}
BENCHMARK(BM_PredictSunOutagesYear)->Unit(benchmark::kMillisecond);

// One sample of a day's window: the sun's angle, the sun noise over the disk and the G/T.
static void BM_GTWithSun(benchmark::State& state)
{
    GeoArcCalc g = SydneyAt180();
    g.CalcSunOutagePeaks(2025);
    double t = g.springPeak.hoursUT - 0.3;
    double noise = 0, tsys = 0, gt = 0;
    for (auto _ : state)
    {
        g.GTWithSun(g.springPeak.dayOfYear, 2025, t, 18005.0, &noise, &tsys, &gt);
        benchmark::DoNotOptimize(gt);
        t = t < g.springPeak.hoursUT + 0.3 ? t + 1.0 / 600.0 : g.springPeak.hoursUT - 0.3;
    }
}
BENCHMARK(BM_GTWithSun);

static void BM_ReceiveSystemGT(benchmark::State& state)
{
    ReceiveSystem rs;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rs.GetGT());
        rs.elevationDeg = rs.elevationDeg < 80 ? rs.elevationDeg + 1 : 10;
    }
}
BENCHMARK(BM_ReceiveSystemGT);

static void BM_SunNoise(benchmark::State& state)
{
    const ReceiveSystem rs;
    double off = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(rs.SunNoise(18005.0, off));
        off = off < 3.0 ? off + 0.01 : 0.0;
    }
}
BENCHMARK(BM_SunNoise);

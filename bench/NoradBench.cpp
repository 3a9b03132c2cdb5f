#include <benchmark/benchmark.h>


#include "Norad.h"
#include "SatOrbit.h"
#include "TLEList.h"

namespace
{

const TLEData LowEarthOrbit{"LEO", "1 90002U 26001A   26234.00000000  .00000300  00000-0  35000-4 0  9992",
                            "2 90002  98.2000  45.0000 0012000  90.0000 270.0000 14.30000000    11"};
const TLEData Geostationary{"TDRS 3", "1 19548U 88091B   26234.18529962 -.00000296  00000+0  00000+0 0  9998",
                            "2 19548  12.5525 340.5571 0036977 353.5868  14.1011  1.00267569126052"};
const TLEData NearlyEquatorial{"DIRECTV 11",
                               "1 32729U 08013A   26234.26780985 -.00000128  00000+0  00000+0 0  9997",
                               "2 32729   0.0008 303.0676 0000391 131.1457 253.5832  1.00272773 46257"};

// One propagation step after another along a day, as an orbit table takes them; the run starts
// again every day, so the set-up of a run is part of the figure in its due share.
void Propagate(benchmark::State& state, const TLEData& set, double stepMinutes)
{
    Norad model;
    if (!model.SetTLE(set))
    {
        state.SkipWithError("set refused");
        return;
    }
    int flag = 1;
    double t = 0;
    for (auto _ : state)
    {
        if (model.deepSpace)
            model.SDP4(flag, t);
        else
            model.SGP4(flag, t);
        benchmark::DoNotOptimize(model.x);
        t += stepMinutes;
        if (t >= 1440)
        {
            t = 0;
            flag = 1;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

wxString GeoFile()
{
    // The benchmark reads the test suite's copy of the real file (by an absolute path: __FILE__
    // is relative where ccache rewrites paths, and the benchmark runs from its own folder).
    return ORVANTA_BENCH_TEST_DATA "/tle/geo-2026-08.txt";
}

} // namespace

static void BM_SGP4(benchmark::State& state)
{
    Propagate(state, LowEarthOrbit, 1.0);
}
BENCHMARK(BM_SGP4);

// Deep space: the lunar and solar periodics are computed again only every 30 minutes, so the
// 60-minute step of the orbit tables is the dearer case.
static void BM_SDP4Step1Minute(benchmark::State& state)
{
    Propagate(state, Geostationary, 1.0);
}
BENCHMARK(BM_SDP4Step1Minute);

static void BM_SDP4Step60Minutes(benchmark::State& state)
{
    Propagate(state, Geostationary, 60.0);
}
BENCHMARK(BM_SDP4Step60Minutes);

static void BM_SDP4LowInclinationStep60Minutes(benchmark::State& state)
{
    Propagate(state, NearlyEquatorial, 60.0);
}
BENCHMARK(BM_SDP4LowInclinationStep60Minutes);

// A whole day of the real geostationary file at 10-minute steps: parse each set, fill its
// orbit table, take its longitude statistics.
static void BM_GeoFileDay(benchmark::State& state)
{
    TLEList list;
    if (!list.LoadFile(GeoFile(), false))
    {
        state.SkipWithError("geo-2026-08.txt not found");
        return;
    }
    for (auto _ : state)
    {
        int steady = 0;
        for (const TLEData& set : list)
        {
            Norad model;
            SatOrbit orbit;
            if (!model.SetTLE(set) || !orbit.CalcOrbit(model, 0, 1440, 10))
                continue;
            double mean, spread, latitude;
            orbit.GetLongitudeStats(mean, spread, latitude);
            steady += spread <= 1.0;
        }
        benchmark::DoNotOptimize(steady);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size()) * 144);
    state.counters["sets"] = static_cast<double>(list.size());
}
BENCHMARK(BM_GeoFileDay)->Unit(benchmark::kMillisecond);

// Loading the real file: reading, decoding and the outline check of each set.
static void BM_LoadGeoFile(benchmark::State& state)
{
    for (auto _ : state)
    {
        TLEList list;
        benchmark::DoNotOptimize(list.LoadFile(GeoFile(), true));
    }
}
BENCHMARK(BM_LoadGeoFile)->Unit(benchmark::kMillisecond);

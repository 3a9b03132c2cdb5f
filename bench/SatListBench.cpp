#include <benchmark/benchmark.h>


#include "SatList.h"
#include "TLEList.h"

namespace
{
wxString GeoFile()
{
    // The benchmark reads the test suite's copy of the real file (by an absolute path: __FILE__
    // is relative where ccache rewrites paths, and the benchmark runs from its own folder).
    return ORVANTA_BENCH_TEST_DATA "/tle/geo-2026-08.txt";
}
} // namespace

// The geostationary filter over every set of the real file: parse, a day of hourly SDP4
// samples and the longitude statistics per set.
static void BM_SatListFromGeoSets(benchmark::State& state)
{
    TLEList sets;
    if (!sets.LoadFile(GeoFile(), false))
    {
        state.SkipWithError("geo-2026-08.txt not found");
        return;
    }
    for (auto _ : state)
    {
        SatList list;
        list.AddFromTLEList(&sets, false, "");
        benchmark::DoNotOptimize(list.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sets.size()));
}
BENCHMARK(BM_SatListFromGeoSets)->Unit(benchmark::kMillisecond);

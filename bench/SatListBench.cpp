#include <benchmark/benchmark.h>

#include <filesystem>

#include "SatList.h"
#include "TLEList.h"

namespace
{
wxString GeoFile()
{
    // The benchmark reads the test suite's copy of the real file.
    const std::filesystem::path source(__FILE__);
    return (source.parent_path().parent_path() / "tests" / "data" / "tle" / "geo-2026-08.txt").string();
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

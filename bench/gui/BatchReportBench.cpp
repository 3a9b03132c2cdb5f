// The batch site report over the shipped city file (about 1,450 sites, each a whole
// recalculation: pointing, sun-outage year, magnetic model, climate), written as CSV (goal:
// under 1 s on one core) and as PDF. The PDF is laid out with the GTK fonts, so these need a
// display (xvfb-run); main() is MainWindowBench.cpp's.
#include <algorithm>
#include <memory>
#include <random>

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>

#include "BatchReport.h"
#include "MainApp.h"
#include "MapList.h"
#include "Platform.h"
#include "PointingState.h"

namespace
{
struct BatchInput
{
    std::unique_ptr<PointingState> start;
    MapList cities;
    size_t sites = 0;
};

const BatchInput& Cities()
{
    static const auto input = [] {
        wxGetApp().siteModels.LoadGrids();
        auto in = std::make_unique<BatchInput>();
        in->start = std::make_unique<PointingState>(wxGetApp().siteModels);
        in->start->satLongitude = 156;
        in->start->RecalculateValues();
        in->cities.LoadFile(ResourceFile("majorcities.txt"));
        for (const MapPoint& p : in->cities)
            in->sites += BatchReport::IsSite(p);
        return in;
    }();
    return *input;
}

void RunBatch(benchmark::State& state, const char* name)
{
    const BatchInput& in = Cities();
    if (in.sites < 1000)
        state.SkipWithError("the city file was not read");
    const wxString path = wxFileName(wxFileName::GetTempDir(), name).GetFullPath();
    for (auto _ : state)
    {
        BatchReport report(*in.start, "majorcities.txt");
        if (!report.Compute(in.cities) || !report.Write(path))
            state.SkipWithError("batch report not written");
    }
    state.counters["sites"] = static_cast<double>(in.sites);
    state.counters["sites/s"] =
        benchmark::Counter(static_cast<double>(in.sites), benchmark::Counter::kIsIterationInvariantRate);
    wxRemoveFile(path);
}
} // namespace

static void BM_BatchReportCitiesCSV(benchmark::State& state)
{
    RunBatch(state, "orvanta-bench-batch.csv");
}
BENCHMARK(BM_BatchReportCitiesCSV)->Unit(benchmark::kMillisecond);

static void BM_BatchReportCitiesPDF(benchmark::State& state)
{
    RunBatch(state, "orvanta-bench-batch.pdf");
}
BENCHMARK(BM_BatchReportCitiesPDF)->Unit(benchmark::kMillisecond)->Iterations(1);

// The PDF form of random sites (fixed seed) over the globe, rows computed once: the writing
// alone, whose time should grow in proportion to the rows (goal: 10,000 sites under 10 s, and
// no more than about 12 times 1,000 sites). longest_pause_ms: the longest time the writing went
// without telling its progress, so without the progress dialog letting the window answer.
static void BM_BatchReportRandomSitesPDF(benchmark::State& state)
{
    const BatchInput& in = Cities(); // the models loaded
    const size_t count = static_cast<size_t>(state.range(0));
    MapList sites;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lat(-70, 70), lon(60, 250);
    for (size_t i = 0; i < count; ++i)
        sites.AddPoint({lat(random), lon(random), 0, kMapPoints, wxString::Format("Random site %zu", i)});
    BatchReport report(*in.start, "random.txt");
    report.includeBelowHorizon = [] { return true; };
    if (!report.Compute(sites))
        state.SkipWithError("rows not computed");
    const wxString path = wxFileName(wxFileName::GetTempDir(), "orvanta-bench-random.pdf").GetFullPath();
    wxStopWatch sinceTold;
    long longestPause = 0;
    report.writeProgress = [&](size_t, size_t) {
        longestPause = std::max(longestPause, sinceTold.Time());
        sinceTold.Start();
        return true;
    };
    for (auto _ : state)
    {
        sinceTold.Start();
        if (!report.WritePDF(path))
            state.SkipWithError("batch report not written");
        longestPause = std::max(longestPause, sinceTold.Time());
    }
    state.counters["longest_pause_ms"] = static_cast<double>(longestPause);
    state.SetComplexityN(static_cast<int64_t>(count));
    wxRemoveFile(path);
}
BENCHMARK(BM_BatchReportRandomSitesPDF)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

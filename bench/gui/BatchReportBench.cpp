// The batch site report over the shipped city file (about 1,450 sites, each a whole
// recalculation: pointing, sun-outage year, magnetic model, climate), written as CSV (goal:
// under 1 s on one core) and as PDF. The PDF is laid out with the GTK fonts, so these need a
// display (xvfb-run); main() is MainWindowBench.cpp's.
#include <memory>

#include <benchmark/benchmark.h>
#include <wx/filename.h>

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

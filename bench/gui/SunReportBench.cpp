// The sun interference report for a year at the default site (34 S 151 E, satellite at 180 E,
// 1 m at 12 GHz), each form, the prediction included (goal: under 100 ms each). The PDF is laid
// out with the GTK fonts, so this needs a display (xvfb-run).
#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include "GeoArcCalc.h"
#include "GeoReports.h"

namespace
{
GeoArcCalc DefaultSite()
{
    GeoArcCalc g;
    g.SetSatellite(0, 180);
    g.SetSite(-34, 151, 0);
    double az = 0, el = 0;
    g.CalcAzEl(&az, &el);
    g.receive.elevationDeg = el;
    g.receive.ambientK = 288.15;
    g.title = "Site Name: Default";
    return g;
}

void SunReport(benchmark::State& state, void (GeoReports::*writer)(wxString&, GeoArcCalc&, int) const,
               const char* name)
{
    GeoArcCalc g = DefaultSite();
    const wxString path = wxFileName(wxFileName::GetTempDir(), name).GetFullPath();
    const GeoReports reports;
    for (auto _ : state)
    {
        wxString p = path;
        (reports.*writer)(p, g, 2025);
        if (p.empty())
            state.SkipWithError("report not written");
    }
    state.counters["days"] = static_cast<double>(g.springEvents.size() + g.autumnEvents.size());
    wxRemoveFile(path);
}
} // namespace

static void BM_SunReportText(benchmark::State& state)
{
    SunReport(state, &GeoReports::SunTextFile, "orvanta-bench-sun.txt");
}
BENCHMARK(BM_SunReportText)->Unit(benchmark::kMillisecond);

static void BM_SunReportCSV(benchmark::State& state)
{
    SunReport(state, &GeoReports::SunCSVFile, "orvanta-bench-sun.csv");
}
BENCHMARK(BM_SunReportCSV)->Unit(benchmark::kMillisecond);

static void BM_SunReportHTML(benchmark::State& state)
{
    SunReport(state, &GeoReports::SunHTMLFile, "orvanta-bench-sun.htm");
}
BENCHMARK(BM_SunReportHTML)->Unit(benchmark::kMillisecond);

static void BM_SunReportPDF(benchmark::State& state)
{
    SunReport(state, &GeoReports::SunPDFFile, "orvanta-bench-sun.pdf");
}
BENCHMARK(BM_SunReportPDF)->Unit(benchmark::kMillisecond);

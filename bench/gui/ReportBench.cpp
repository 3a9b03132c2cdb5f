// Writing the summary report as HTML and as PDF (goal for the PDF: under 50 ms), and a PDF
// table over many pages, whose time should grow in proportion to its rows. The PDF is laid out
// with the GTK fonts, so these need a display (xvfb-run).
#include <memory>

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include "MainApp.h"
#include "PDFReportFile.h"
#include "PointingState.h"
#include "SummaryReport.h"

namespace
{
const PointingState& SydneyState()
{
    static const auto state = [] {
        wxGetApp().siteModels.LoadGrids();
        auto s = std::make_unique<PointingState>(wxGetApp().siteModels);
        s->latDeg = 33, s->latMin = 52, s->siteNorth = false;
        s->lonDeg = 151, s->lonMin = 12, s->siteEast = true;
        s->satLongitude = 156;
        s->RecalculateValues();
        return s;
    }();
    return *state;
}

wxString OutputPath(const char* name)
{
    return wxFileName(wxFileName::GetTempDir(), name).GetFullPath();
}
} // namespace

static void BM_SummaryReportHTML(benchmark::State& state)
{
    const PointingState& s = SydneyState();
    const wxString path = OutputPath("orvanta-bench-summary.htm");
    for (auto _ : state)
        if (!WriteSummaryHTMLFile(path, s))
            state.SkipWithError("summary not written");
    wxRemoveFile(path);
}
BENCHMARK(BM_SummaryReportHTML)->Unit(benchmark::kMillisecond);

static void BM_SummaryReportPDF(benchmark::State& state)
{
    const PointingState& s = SydneyState();
    const wxString path = OutputPath("orvanta-bench-summary.pdf");
    for (auto _ : state)
        if (!WriteSummaryPDFFile(path, s))
            state.SkipWithError("summary not written");
    wxRemoveFile(path);
}
BENCHMARK(BM_SummaryReportPDF)->Unit(benchmark::kMillisecond);

static void BM_PDFLongTable(benchmark::State& state)
{
    const wxString path = OutputPath("orvanta-bench-table.pdf");
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        PDFReportFile pdf(path, 1);
        pdf.WriteTitle();
        pdf.StartTable("");
        for (int i = 0; i < rows; ++i)
            pdf.TabbedRow(wxString::Format("%d\t%.3f\t%.1f\tSatellite %d", i, i * 0.125, i * 0.5, i), false, "mid",
                          true);
        pdf.EndTable(true);
        if (!pdf.Close())
            state.SkipWithError("table not written");
    }
    state.SetComplexityN(rows);
    wxRemoveFile(path);
}
BENCHMARK(BM_PDFLongTable)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

// Batch plots of the GEO-arc window at 1280 x 800: whole batches of 20 sites, run the way the
// window runs them (one site per idle event behind the progress dialog), written as PNG files
// and as the pages of one PDF. Goal: at least 20 PNG plots a second; the PDF no slower than half
// that. items_per_second is plots per second.
//
// BM_GeoArcBatchPdfPages: one PDF of as many pages as the major-city file has sites (1,455),
// and of 100 for comparison, with the process's peak memory during the batch (peak_MB, from
// VmHWM) and what it grew by (grown_MB). Goal: memory that does not grow with the pages, a few
// hundred MB at most. Also the time (ms_per_page) and the bytes of the document (bytes_per_page)
// per page: each page is a picture of its own at a printing resolution.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "FileCommonGui.h"
#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "Platform.h"
#include "PlotPanel.h"

namespace
{
constexpr int kSites = 20;

bool NoViewer(const wxString&)
{
    return true;
}

// kSites plotted sites round Australia and Asia, each with a name of its own.
// kB of a line of /proc/self/status ("VmHWM:", "VmRSS:"), 0 when unknown.
long StatusKb(const char* field)
{
    long kb = 0;
    if (FILE* status = std::fopen("/proc/self/status", "re"))
    {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, field, std::strlen(field)) == 0)
                kb = std::atol(line + std::strlen(field));
        std::fclose(status);
    }
    return kb;
}

// Starts the peak (VmHWM) again from the memory in use now.
void ResetPeakMemory()
{
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "we"))
    {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

wxString WriteSiteFile(const wxString& folder, int sites = kSites)
{
    std::string text = "P\n";
    for (int i = 0; i < sites; ++i)
        text += std::to_string(-40 + 3 * (i % 27)) + ", " + std::to_string(100 + 2 * (i % 31)) + ", 0, Site " +
                std::to_string(i) + "\n";
    const wxString path = wxFileName(folder, "sites.txt").GetFullPath();
    WriteFileBytes(path, text);
    return path;
}

// Removes what an earlier pass wrote: pictures that exist would make the next pass's Save ask,
// in a modal box, whether to replace them, and the benchmark would wait on it for ever.
void RemoveOutputs(const wxString& folder, const wxString& keep)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
    for (const wxString& file : files)
        if (file != keep)
            wxRemoveFile(file);
}

void RunBatches(benchmark::State& state, const wxString& outputName, int sitesPerBatch = kSites)
{
    wxLogNull quiet;
    // As in the program, the batch runs inside an active event loop.
    wxGUIEventLoop loop;
    wxEventLoopActivator activeLoop(&loop);
    const ViewerLauncher previous = SetViewerLauncher(NoViewer);
    const wxString folder = wxFileName::CreateTempFileName("orvanta-batch-bench");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, 0755);
    const wxString sites = WriteSiteFile(folder, sitesPerBatch);
    const wxString output = wxFileName(folder, outputName).GetFullPath();

    auto* arc = new GeoArcDlg(nullptr, -1, "Geostationary Arc");
    arc->siteLat = -34;
    arc->siteLon = 151;
    arc->SetClientSize(1280, 800);
    arc->Layout();
    arc->panel->CreateBuffer();
    arc->ApplyFontSizes();
    if (arc->panel->bufferMaxX < 1000)
        state.SkipWithError("the canvas did not take the window's size");
    int answer = 0;
    SetFileDialogAnswer([&](const wxString&) { return (answer++ % 2 == 0) ? sites : output; });
    const long startKb = StatusKb("VmRSS:");
    ResetPeakMemory();
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        state.PauseTiming();
        RemoveOutputs(folder, sites);
        state.ResumeTiming();
        wxCommandEvent command(wxEVT_MENU, ID_GEO_BATCH);
        arc->GetEventHandler()->ProcessEvent(command);
        while (arc->batchRunning)
            wxTheApp->ProcessIdle();
        if (arc->batchSaved != sitesPerBatch)
            state.SkipWithError("not every plot was written");
    }
    const long peakKb = StatusKb("VmHWM:");
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024;
    state.counters["grown_MB"] = static_cast<double>(peakKb - startKb) / 1024;
    state.SetItemsProcessed(state.iterations() * sitesPerBatch);
    if (outputName.EndsWith(".pdf") && state.iterations() > 0)
    {
        const double pages = static_cast<double>(state.iterations()) * sitesPerBatch;
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;
        state.counters["ms_per_page"] = spent.count() / pages;
        state.counters["bytes_per_page"] = wxFileName::GetSize(output).ToDouble() / sitesPerBatch;
    }
    SetFileDialogAnswer(nullptr);
    SetViewerLauncher(previous);
    arc->Destroy();
    wxTheApp->ProcessIdle();
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
} // namespace

static void BM_GeoArcBatchPng(benchmark::State& state)
{
    RunBatches(state, "plots.png");
}
BENCHMARK(BM_GeoArcBatchPng)->Unit(benchmark::kMillisecond);

static void BM_GeoArcBatchPdf(benchmark::State& state)
{
    RunBatches(state, "plots.pdf");
}
BENCHMARK(BM_GeoArcBatchPdf)->Unit(benchmark::kMillisecond);

static void BM_GeoArcBatchPdfPages(benchmark::State& state)
{
    RunBatches(state, "pages.pdf", static_cast<int>(state.range(0)));
}
BENCHMARK(BM_GeoArcBatchPdfPages)->Arg(100)->Arg(1455)->Iterations(1)->Unit(benchmark::kMillisecond);

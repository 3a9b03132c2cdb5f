// Batch plots of the GEO-arc window at 1280 x 800: whole batches of 20 sites, run the way the
// window runs them (one site per idle event behind the progress dialog), written as PNG files
// and as the pages of one PDF. Goal: at least 20 PNG plots a second; the PDF no slower than half
// that. items_per_second is plots per second.

#include <string>

#include <benchmark/benchmark.h>
#include <wx/app.h>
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
wxString WriteSiteFile(const wxString& folder)
{
    std::string text = "P\n";
    for (int i = 0; i < kSites; ++i)
        text += std::to_string(-40 + 3 * i) + ", " + std::to_string(100 + 2 * i) + ", 0, Site " + std::to_string(i) +
                "\n";
    const wxString path = wxFileName(folder, "sites.txt").GetFullPath();
    WriteFileBytes(path, text);
    return path;
}

void RunBatches(benchmark::State& state, const wxString& outputName)
{
    wxLogNull quiet;
    // As in the program, the batch runs inside an active event loop.
    wxGUIEventLoop loop;
    wxEventLoopActivator activeLoop(&loop);
    const ViewerLauncher previous = SetViewerLauncher(NoViewer);
    const wxString folder = wxFileName::CreateTempFileName("orvanta-batch-bench");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, 0755);
    const wxString sites = WriteSiteFile(folder);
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
    for (auto _ : state)
    {
        wxCommandEvent command(wxEVT_MENU, ID_GEO_BATCH);
        arc->GetEventHandler()->ProcessEvent(command);
        while (arc->batchRunning)
            wxTheApp->ProcessIdle();
        if (arc->batchSaved != kSites)
            state.SkipWithError("not every plot was written");
    }
    state.SetItemsProcessed(state.iterations() * kSites);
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

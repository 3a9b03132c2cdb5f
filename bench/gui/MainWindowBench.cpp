// The main window's start-up (not counting the splash second: construction with its
// preferences, the first show with the three ITU-R grids loaded and the first recalculation)
// and its recalculation with the controls. Needs a display (run under xvfb-run); HOME is a
// temporary folder.
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include "../BenchRun.h"
#include "MainApp.h"
#include "MainFrame.h"

wxIMPLEMENT_APP_NO_MAIN(MainApp);

namespace
{
void ProcessQueuedEvents()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
}
} // namespace

static void BM_MainWindowStartUp(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto* frame = new MainFrame;
        frame->Show();
        ProcessQueuedEvents();
        if (!frame->climate.climateLoaded || !frame->topo.loaded)
            state.SkipWithError("ITU-R grids not found in the resources folder");
        state.PauseTiming();
        frame->Destroy();
        ProcessQueuedEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowStartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

// What a focus change costs in the window: the fields copied in, the recalculation, and every
// result written back into its control.
static void BM_MainWindowRecalculate(benchmark::State& state)
{
    auto* frame = new MainFrame;
    frame->Show();
    ProcessQueuedEvents();
    for (auto _ : state)
    {
        frame->TransferDataFromWindow();
        frame->Recalculate();
    }
    frame->Destroy();
    ProcessQueuedEvents();
}
BENCHMARK(BM_MainWindowRecalculate)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    wxString home = wxFileName::CreateTempFileName("orvanta-bench");
    wxRemoveFile(home);
    wxFileName::Mkdir(home, 0700);
    setenv("HOME", home.utf8_str(), 1);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxLog::SetLogLevel(wxLOG_Info);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxGetApp().InitServices();
    const int status = bench::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return status;
}

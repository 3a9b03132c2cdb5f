// Help from F1: the key in the main window while a dialog's topic is set (the world map's), to
// its page shown in the help window (goal: under 150 ms). The help book is read once per run,
// before timing; each new help window is timed from the key until it is drawn. Also F1 with the
// help window already open on another page. Needs a display; main() is MainWindowBench.cpp's.
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include "../../tests/gui/HelpTestSupport.h"
#include "HelpBookController.h"
#include "MainApp.h"
#include "MainFrame.h"

namespace
{
constexpr int kWorldMapTopic = 4;

// F1 as the main window's key hook gets it, and everything it starts, drawing included.
void PressF1(MainFrame* frame)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_F1;
    key.SetEventObject(frame);
    frame->ProcessWindowEvent(key);
    wxTheApp->ProcessPendingEvents();
    if (wxHtmlHelpFrame* help = OpenHelpFrame())
        help->Update();
    wxTheApp->Yield(true);
}

bool ShowsWorldMapPage()
{
    wxHtmlHelpFrame* help = OpenHelpFrame();
    return help && help->IsShown() && ShownHelpPage()->GetOpenedPageTitle() == "World Map";
}

void CloseHelp()
{
    wxGetApp().helpController->Quit();
    wxTheApp->ProcessIdle();
}

// The main window shown, its grids loaded, and the help book read once.
MainFrame* PrepareMainWindow()
{
    auto* frame = new MainFrame;
    wxTheApp->SetTopWindow(frame);
    frame->Show();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxGetApp().helpController->DisplayContents();
    CloseHelp();
    return frame;
}

void DropMainWindow(MainFrame* frame)
{
    CloseHelp();
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
} // namespace

static void BM_HelpF1NewWindow(benchmark::State& state)
{
    MainFrame* frame = PrepareMainWindow();
    frame->helpContext = kWorldMapTopic;
    for (auto _ : state)
    {
        PressF1(frame);
        state.PauseTiming();
        if (!ShowsWorldMapPage())
            state.SkipWithError("F1 did not show the world map's help page");
        CloseHelp();
        state.ResumeTiming();
    }
    DropMainWindow(frame);
}
BENCHMARK(BM_HelpF1NewWindow)->Unit(benchmark::kMillisecond);

static void BM_HelpF1WindowOpen(benchmark::State& state)
{
    MainFrame* frame = PrepareMainWindow();
    for (auto _ : state)
    {
        state.PauseTiming();
        frame->helpContext = 0;
        PressF1(frame); // the contents page first
        frame->helpContext = kWorldMapTopic;
        state.ResumeTiming();
        PressF1(frame);
        state.PauseTiming();
        if (!ShowsWorldMapPage())
            state.SkipWithError("F1 did not show the world map's help page");
        state.ResumeTiming();
    }
    DropMainWindow(frame);
}
BENCHMARK(BM_HelpF1WindowOpen)->Unit(benchmark::kMillisecond);

// The GEO-arc window's recompute (the visible arc for a site) and one full redraw into the
// canvas buffer at 1280 x 800, the cost of every resize step. Goal: under 10 ms each. The
// window stays hidden: everything is drawn off screen.

#include <cmath>

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include "GeoArcDlg.h"
#include "PlotPanel.h"

namespace
{
GeoArcDlg* MakeArcWindow(benchmark::State& state)
{
    auto* arc = new GeoArcDlg(nullptr, -1, "Geostationary Arc");
    arc->siteLat = -34;
    arc->siteLon = 151;
    arc->inclination = 0.1;
    arc->SetClientSize(1280, 800);
    arc->Layout();
    arc->panel->CreateBuffer();
    if (arc->panel->bufferMaxX < 1000)
        state.SkipWithError("the canvas did not take the window's size");
    return arc;
}
} // namespace

static void BM_GeoArcRecompute(benchmark::State& state)
{
    GeoArcDlg* arc = MakeArcWindow(state);
    for (auto _ : state)
        arc->Recompute();
    state.counters["arc entries"] = static_cast<double>(arc->arcList.entries.size());
    arc->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BM_GeoArcRecompute)->Unit(benchmark::kMillisecond);

static void BM_GeoArcRedraw(benchmark::State& state)
{
    GeoArcDlg* arc = MakeArcWindow(state);
    arc->Recompute();
    arc->ApplyFontSizes();
    arc->fullSky = state.range(0) != 0;
    for (auto _ : state)
        arc->Redraw();
    state.counters["width"] = arc->panel->bufferMaxX + 1;
    state.counters["height"] = arc->panel->bufferMaxY + 1;
    arc->Destroy();
    wxTheApp->ProcessIdle();
}
// 0 the standard plot, 1 the full-sky plot.
BENCHMARK(BM_GeoArcRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One full redraw of each plot with a full load: a 3,600-point horizon, 180 labelled
// satellites (0.9 degrees apart over the visible arc, all drawn) and the antenna limits on.
// Goal: under 20 ms each.
static void BM_GeoArcRedrawLoaded(benchmark::State& state)
{
    GeoArcDlg* arc = MakeArcWindow(state);
    arc->showHorizon = true;
    for (int i = 0; i < 3600; ++i)
        arc->horizon.push_back({i * 0.1, 5 + 3 * std::sin(i * 0.01), ""});
    arc->horizon.push_back({360, 5, ""});
    for (int i = 0; i < 180; ++i)
        arc->labelSats.push_back(SatPoint{arc->siteLon - 80.5 + i * 0.9, wxString::Format("SATELLITE %i", i)});
    arc->labelsFromFile = true;
    arc->labelFile = "labels.csv";
    arc->showLimits = true;
    arc->limitAzFrom = -60;
    arc->limitAzTo = 70;
    arc->limitElMin = 5;
    arc->limitElMax = 60;
    arc->Recompute();
    arc->ApplyFontSizes();
    arc->fullSky = state.range(0) != 0;
    // 2: the full-sky plot as after a resize, when the kept polar grid must be drawn anew (a
    // foreground colour changing every time forces that).
    const bool freshGrid = state.range(0) == 2;
    int round = 0;
    for (auto _ : state)
    {
        if (freshGrid)
            arc->colourFore = wxColour(0, 0, ++round % 2);
        arc->Redraw();
    }
    state.counters["labels"] = static_cast<double>(arc->labelList.entries.size());
    arc->Destroy();
    wxTheApp->ProcessIdle();
}
// 0 the standard plot, 1 the full-sky plot, 2 the full-sky plot with its grid drawn anew.
BENCHMARK(BM_GeoArcRedrawLoaded)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

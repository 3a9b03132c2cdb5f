// The world map: computing the contour export's list for one satellite (the sub-satellite point,
// ten elevation contours and thirty-six azimuth lines; goal under 2 ms), and one redraw of the
// dialog's map at 1280 x 640 with the grid, the elevation contours and the azimuth lines shown
// (goal under 20 ms). The dialog stays hidden: the map is drawn off screen.

#include <benchmark/benchmark.h>
#include <wx/app.h>

#include "FlatMap.h"
#include "GeoMapDlg.h"
#include "MapList.h"

static void BM_WorldMapContours(benchmark::State& state)
{
    size_t points = 0;
    for (auto _ : state)
    {
        MapList list;
        BuildContourList(list, 156.0);
        points = list.size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_WorldMapContours)->Unit(benchmark::kMillisecond);

static void BM_WorldMapRedraw(benchmark::State& state)
{
    auto* dialog = new GeoMapDlg(nullptr, wxID_ANY, "World Map - click to select new location.");
    dialog->siteLat = -33.87;
    dialog->siteLon = 151.21;
    dialog->siteName = "Sydney";
    dialog->satelliteLon = 156;
    dialog->showGrid = dialog->showElevationContours = dialog->showAzimuthContours = true;
    dialog->mapPanel->SetClientSize(1280, 640);
    dialog->mapPanel->CreateBuffer();
    bool zoom = false;
    double centreLat = 0, centreLon = 0;
    dialog->mapPanel->SetZoom(zoom, centreLat, centreLon);
    dialog->CalcPointing();
    if (dialog->mapPanel->bufferMaxX != 1279 || dialog->mapPanel->bufferMaxY != 639)
        state.SkipWithError("the map did not take 1280 x 640");
    for (auto _ : state)
        dialog->DrawOverlays();
    state.counters["width"] = dialog->mapPanel->bufferMaxX + 1;
    state.counters["height"] = dialog->mapPanel->bufferMaxY + 1;
    dialog->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(BM_WorldMapRedraw)->Unit(benchmark::kMillisecond);

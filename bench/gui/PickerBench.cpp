// The pickers on large lists: opening the city picker on the shipped city file and on a map
// list of 50,000 named points, and one keystroke in the satellite picker's filter over 50,000
// rows (goal: under 50 ms a keystroke). Needs a display; main() is MainWindowBench.cpp's.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/textctrl.h>

#include "CitySelectDlg.h"
#include "MapList.h"
#include "PickerListCtrl.h"
#include "Platform.h"
#include "SatSelectDlg.h"

namespace
{
MapList ManyPoints(int count)
{
    MapList list;
    for (int i = 0; i < count; ++i)
    {
        MapPoint point;
        point.latitude = -60.0 + (i % 1200) * 0.1;
        point.longitude = -180.0 + (i / 1200) * 0.5;
        point.type = kMapPoints;
        point.label = wxString::Format("Site %05d, Region %d", (i * 7919) % count, i % 97);
        list.AddPoint(point);
    }
    return list;
}

void OpenCityPicker(benchmark::State& state, const MapList& list)
{
    for (auto _ : state)
    {
        CitySelectDlg dialog(nullptr, "Select City:");
        dialog.source = &list;
        dialog.InitDialog();
        benchmark::DoNotOptimize(dialog.listCtrl->GetItemCount());
    }
}
} // namespace

static void BM_CityPickerOpenShippedFile(benchmark::State& state)
{
    MapList cities;
    if (!cities.LoadFile(ResourceFile("majorcities.txt")))
    {
        state.SkipWithError("majorcities.txt not found in the resources folder");
        return;
    }
    OpenCityPicker(state, cities);
}
BENCHMARK(BM_CityPickerOpenShippedFile)->Unit(benchmark::kMillisecond);

static void BM_CityPickerOpen50000(benchmark::State& state)
{
    const MapList list = ManyPoints(50000);
    OpenCityPicker(state, list);
}
BENCHMARK(BM_CityPickerOpen50000)->Unit(benchmark::kMillisecond);

static void BM_SatPickerFilterKeystroke50000(benchmark::State& state)
{
    SatList sats;
    for (int i = 0; i < 50000; ++i)
        sats.Add({(i % 36000) * 0.01, wxString::Format("Satellite %05d", i)});
    SatSelectDlg dialog(nullptr, "Select Satellite:");
    dialog.sourceSats = &sats;
    dialog.InitDialog();
    bool typed = false;
    for (auto _ : state)
    {
        // One keystroke: a character added, or taken away again.
        dialog.filterText->SetValue(typed ? "" : "1");
        typed = !typed;
        wxTheApp->ProcessPendingEvents();
        benchmark::DoNotOptimize(dialog.listCtrl->GetItemCount());
    }
    // Both states must have been shown: every row, and the rows with a 1 in their name.
    dialog.filterText->SetValue("1");
    const long filtered = dialog.listCtrl->GetItemCount();
    dialog.filterText->SetValue("");
    if (dialog.listCtrl->GetItemCount() != 50000 || filtered >= 50000 || filtered == 0)
        state.SkipWithError("the filter did not narrow the rows");
}
BENCHMARK(BM_SatPickerFilterKeystroke50000)->Unit(benchmark::kMillisecond);

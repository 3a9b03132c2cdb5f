// Save AzEl List > Satellites From File on a long satellite list, as the command runs after its
// save dialog: the list read, each satellite's angles computed, the list sorted and written as
// PDF. The goal: time in proportion to the lines, and memory near that of the list itself rather
// than of the whole document (run one case alone under /usr/bin/time -v for the peak; "peak MB"
// is the process's peak so far). Measured on a loaded 8-core machine: 100,000 lines (12 MB of
// PDF) took 21 s and 138 MB where the table written whole took 35 s and 945 MB; 1,000,000 lines
// (121 MB of PDF) peak at 491 MB. The list is generated in the temporary folder. Needs a display
// (the PDF's fonts); main() is MainWindowBench.cpp's.
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include "FileCommon.h"
#include "GeoAzElList.h"
#include "SatList.h"

namespace
{
// A satellite list of lines lines, every satellite seen from 0 N 0 E (longitudes 75 W to 75 E):
// about 23.6 MB for a million.
wxString SatelliteFile(size_t lines)
{
    const wxString path =
        wxFileName(wxFileName::GetTempDir(), wxString::Format("orvanta-bench-satellites-%zu.txt", lines)).GetFullPath();
    if (wxFileName::FileExists(path))
        return path;
    std::string text;
    text.reserve(lines * 24);
    char line[64];
    for (size_t i = 0; i < lines; ++i)
        text.append(line, static_cast<size_t>(std::snprintf(line, sizeof line, "%.2f\tSATELLITE %07zu\n",
                                                             -75.0 + static_cast<double>(i % 15000) * 0.01, i)));
    return SaveFileBytes(path, text) ? path : wxString();
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}
} // namespace

static void BM_AzElListFromFilePDF(benchmark::State& state)
{
    const size_t lines = static_cast<size_t>(state.range(0));
    const wxString input = SatelliteFile(lines);
    const wxString output = wxFileName(wxFileName::GetTempDir(), "orvanta-bench-azel.pdf").GetFullPath();
    if (input.empty())
        state.SkipWithError("the satellite list was not written");
    double written = 0;
    for (auto _ : state)
    {
        GeoAzElList list;
        {
            SatList satellites;
            if (!satellites.LoadFile(input, wxString()) ||
                !list.BuildFromSatList(&satellites, wxString(), 0, 0, 0, 0))
                state.SkipWithError("the satellite list was not read");
        }
        list.entries.sort(LessByLongitude);
        wxString path = output;
        list.SatPDFFile(path, "Bench", 0, 0, 0, 0);
        if (path.empty())
            state.SkipWithError("the list was not written");
        written = static_cast<double>(wxFileName::GetSize(output).ToDouble());
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["written MB"] = written / 1e6;
    state.counters["peak MB"] = PeakMegabytes();
    wxRemoveFile(output);
}
BENCHMARK(BM_AzElListFromFilePDF)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reading users' files: the memory a map list takes to read, per byte of the file (goal: under 4
// times the file), the time to load a file of 1,000,000 element sets (goal: under 5 s), and files
// written on one line or with tags over many lines: the time grows with the length, not its
// square (goal: such a GPX file takes at most about twice as long as the same file with line
// breaks).
// Memory is counted at the allocator: every operator new and delete of the program passes
// through the counters below, which keep the bytes in use and their peak.
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include "MapList.h"
#include "Platform.h"
#include "TLEList.h"
#include "TextLineReader.h"

namespace
{
std::atomic<long long> inUse{0};
std::atomic<long long> peak{0};

void* Counted(std::size_t size)
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    const long long now = inUse += static_cast<long long>(malloc_usable_size(p));
    long long seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now))
    {
    }
    return p;
}

void Uncounted(void* p) noexcept
{
    if (p == nullptr)
        return;
    inUse -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
} // namespace

void* operator new(std::size_t size)
{
    return Counted(size);
}
void* operator new[](std::size_t size)
{
    return Counted(size);
}
void operator delete(void* p) noexcept
{
    Uncounted(p);
}
void operator delete[](void* p) noexcept
{
    Uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    Uncounted(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    Uncounted(p);
}

namespace
{
// A file in the system's temporary folder, removed with the benchmark process.
struct ScratchFile
{
    explicit ScratchFile(const std::string& name)
        : path((std::filesystem::temp_directory_path() / ("orvanta-bench-" + std::to_string(::getpid()) + "-" + name)).string())
    {
    }
    ~ScratchFile() { std::filesystem::remove(path); }
    std::string path;
};

// A site list as people write them: coordinates, an altitude and a quoted label, about 48 bytes
// a line.
const ScratchFile& SiteList(size_t megabytes)
{
    static std::map<size_t, std::unique_ptr<ScratchFile>> files;
    auto& file = files[megabytes];
    if (!file)
    {
        file = std::make_unique<ScratchFile>("sites-" + std::to_string(megabytes) + ".maplist");
        std::string bytes = "\xEF\xBB\xBF// sites\nP\n";
        char line[128];
        for (size_t i = 0; bytes.size() < (megabytes << 20); ++i)
        {
            std::snprintf(line, sizeof line, "%.6f,%.6f,%zu,\"Site %zu, Region %zu\"\n", -40.0 + (i % 8000) * 0.01,
                          110.0 + (i % 4000) * 0.01, i % 2000, i, i % 97);
            bytes += line;
        }
        WriteFileBytes(wxString::FromUTF8(file->path), bytes);
    }
    return *file;
}

// The real geostationary file's sets again and again, renamed, to 1,000,000 sets (about 165 MB).
const ScratchFile& MillionSets()
{
    static std::unique_ptr<ScratchFile> file;
    if (!file)
    {
        file = std::make_unique<ScratchFile>("million.tle");
        const std::filesystem::path source = std::filesystem::path(ORVANTA_TEST_DATA) / "tle" / "geo-2026-08.txt";
        TLEList real;
        if (!real.LoadFile(source.string(), false) || real.empty())
            return *file;
        std::string bytes;
        size_t n = 0;
        while (n < 1000000)
        {
            for (const TLEData& set : real)
            {
                if (n == 1000000)
                    break;
                bytes += set.name.utf8_string() + " " + std::to_string(n++) + "\n" + set.line1.utf8_string() + "\n" +
                         set.line2.utf8_string() + "\n";
            }
        }
        WriteFileBytes(wxString::FromUTF8(file->path), bytes);
    }
    return *file;
}

// One line of megabytes of site labels, without a line end.
const ScratchFile& OneLine(size_t megabytes)
{
    static std::map<size_t, std::unique_ptr<ScratchFile>> files;
    auto& file = files[megabytes];
    if (!file)
    {
        file = std::make_unique<ScratchFile>("line-" + std::to_string(megabytes) + ".txt");
        std::string bytes;
        bytes.reserve(megabytes << 20);
        for (size_t i = 0; bytes.size() < (megabytes << 20); ++i)
            bytes += "Site " + std::to_string(i) + ", ";
        WriteFileBytes(wxString::FromUTF8(file->path), bytes);
    }
    return *file;
}

// How the waypoints of a GPX file are laid out.
enum class Layout
{
    kLines,     // a line break after each waypoint
    kOneLine,   // all on one line
    kTagsSplit, // each point tag an attribute a line, after a comment of 100,000 lines that holds
                // no '>': a tag that goes on over that many lines until its first '>'
};

// 600,000 waypoints (some 34 MB) laid out as layout says.
const ScratchFile& Waypoints(Layout layout)
{
    static std::unique_ptr<ScratchFile> files[3];
    auto& file = files[static_cast<int>(layout)];
    if (!file)
    {
        const char* names[] = {"lines.gpx", "one-line.gpx", "tags-split.gpx"};
        file = std::make_unique<ScratchFile>(names[static_cast<int>(layout)]);
        const char* end = layout == Layout::kOneLine ? "" : "\n";
        const char* between = layout == Layout::kTagsSplit ? "\n " : " ";
        std::string bytes = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + end +
                            "<gpx version=\"1.1\" creator=\"bench\">" + end;
        if (layout == Layout::kTagsSplit)
        {
            bytes += "<!--\n";
            for (int i = 0; i < 100000; ++i)
                bytes += "  a line of a long comment with no closing bracket in it\n";
            bytes += "-->\n";
        }
        char point[160];
        for (int i = 0; i < 600000; ++i)
        {
            std::snprintf(point, sizeof point,
                          "<wpt%slat=\"%.6f\"%slon=\"%.6f\"><ele>%d</ele><name>WP%06d</name></wpt>%s", between,
                          -40.0 + (i % 8000) * 0.001, between, 110.0 + (i % 4000) * 0.001, i % 2000, i, end);
            bytes += point;
        }
        bytes += "</gpx>";
        WriteFileBytes(wxString::FromUTF8(file->path), bytes);
    }
    return *file;
}

// Peak and kept memory of one load, each per byte of the file.
template <class Load>
void CountMemory(benchmark::State& state, const std::string& path, Load load)
{
    const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
    double peakRatio = 0;
    double keptRatio = 0;
    for (auto _ : state)
    {
        const long long before = inUse.load();
        peak = before;
        const long long kept = load();
        peakRatio = static_cast<double>(peak.load() - before) / fileBytes;
        keptRatio = static_cast<double>(kept) / fileBytes;
    }
    state.counters["file_MB"] = fileBytes / (1 << 20);
    state.counters["peak_per_file_byte"] = peakRatio;
    state.counters["kept_per_file_byte"] = keptRatio;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fileBytes));
}
} // namespace

// The list read from a site list of 4, 16 and 64 MB: the peak includes the list itself, kept is
// the list once read (its points), so peak minus kept is what reading cost on top.
static void BM_MapListLoadMemory(benchmark::State& state)
{
    const ScratchFile& file = SiteList(static_cast<size_t>(state.range(0)));
    CountMemory(state, file.path, [&] {
        MapList list;
        const long long before = inUse.load();
        if (!list.LoadFile(wxString::FromUTF8(file.path)))
            state.SkipWithError("the site list did not load");
        return inUse.load() - before;
    });
}
BENCHMARK(BM_MapListLoadMemory)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->Iterations(1);

// 1,000,000 element sets loaded in file order (0), and sorted by name (1) as the element-set
// pickers load them.
static void BM_TLEListLoadMillionSets(benchmark::State& state)
{
    const ScratchFile& file = MillionSets();
    if (!std::filesystem::exists(file.path))
    {
        state.SkipWithError("geo-2026-08.txt not found");
        return;
    }
    size_t sets = 0;
    CountMemory(state, file.path, [&] {
        TLEList list;
        const long long before = inUse.load();
        list.LoadFile(wxString::FromUTF8(file.path), state.range(0) == 1);
        sets = list.size();
        return inUse.load() - before;
    });
    if (sets != 1000000)
        state.SkipWithError("not every set loaded");
    state.counters["sets"] = static_cast<double>(sets);
}
BENCHMARK(BM_TLEListLoadMillionSets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// A file of one line of 8 and 32 MB read through the line reader: at four times the length the
// time is about four times as long.
static void BM_OneLongLineRead(benchmark::State& state)
{
    const ScratchFile& file = OneLine(static_cast<size_t>(state.range(0)));
    size_t characters = 0;
    for (auto _ : state)
    {
        TextLineReader reader(wxString::FromUTF8(file.path));
        wxString line;
        characters = 0;
        while (reader.NextLine(line))
            characters += line.length();
        if (reader.GetStatus() != TextLineReader::kOk)
            state.SkipWithError("the file did not read");
    }
    state.counters["file_MB"] = static_cast<double>(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(file.path)));
    benchmark::DoNotOptimize(characters);
}
BENCHMARK(BM_OneLongLineRead)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same 600,000 waypoints loaded as a map list from a GPX file with line breaks (0), from one
// written on one line (1), and from one whose tags go on over several lines (2): the time of
// each about that of the first.
static void BM_GPXLoadLinesOrOneLine(benchmark::State& state)
{
    const ScratchFile& file = Waypoints(static_cast<Layout>(state.range(0)));
    size_t points = 0;
    for (auto _ : state)
    {
        MapList list;
        if (!list.LoadFile(wxString::FromUTF8(file.path)))
            state.SkipWithError("the GPX file did not load");
        points = list.size();
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file.path)) / (1 << 20);
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_GPXLoadLinesOrOneLine)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

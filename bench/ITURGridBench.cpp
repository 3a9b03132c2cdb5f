#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "ITURClimate.h"
#include "ITURTopo.h"

// Grid files of the shipped sizes with varied contents, written once to a temporary folder, so
// the loads measure the same bytes whether or not the real data files are built. Once written
// they sit in the page cache: loading and the plain read below see the same cached file.
namespace
{

class GridFiles
{
public:
    GridFiles()
    {
        folder_ = wxFileName::CreateTempFileName("orvanta-bench");
        wxRemoveFile(folder_);
        wxFileName::Mkdir(folder_, 0700);
        Write(Vapour(), ITURClimate::kVapourFileSize);
        Write(Climate(), ITURClimate::kClimateFileSize);
        Write(Terrain(), ITURTopo::kFileSize);
    }
    ~GridFiles() { wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE); }

    wxString Vapour() const { return wxFileName(folder_, "WVapour2017.dat").GetFullPath(); }
    wxString Climate() const { return wxFileName(folder_, "Climate2018.dat").GetFullPath(); }
    wxString Terrain() const { return wxFileName(folder_, "ITURTopo2019.dat").GetFullPath(); }

private:
    static void Write(const wxString& path, std::size_t size)
    {
        // Small positive 16-bit values, and floats and 32-bit values that stay in a sane range.
        std::vector<unsigned char> bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(i % 4 == 3 ? 0x40 & (i >> 8) : (i * 37) % 127);
        FILE* f = std::fopen(path.fn_str(), "wb");
        std::fwrite(bytes.data(), 1, size, f);
        std::fclose(f);
    }
    wxString folder_;
};

const GridFiles& Files()
{
    static const GridFiles files;
    return files;
}

// The floor for a load: one read of the whole file into a buffer that is already there.
void PlainRead(benchmark::State& state, const wxString& path, std::size_t size)
{
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]);
    for (auto _ : state)
    {
        FILE* f = std::fopen(path.fn_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer.get(), 1, size, f));
        std::fclose(f);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

} // namespace

static void BM_PlainReadVapourFile(benchmark::State& state)
{
    PlainRead(state, Files().Vapour(), ITURClimate::kVapourFileSize);
}
BENCHMARK(BM_PlainReadVapourFile)->Unit(benchmark::kMillisecond);

static void BM_LoadVapour(benchmark::State& state)
{
    wxLogNull quiet;
    ITURClimate climate;
    for (auto _ : state)
    {
        climate.LoadVapourFrom(Files().Vapour());
        if (!climate.vapourLoaded)
            state.SkipWithError("vapour file not loaded");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ITURClimate::kVapourFileSize));
}
BENCHMARK(BM_LoadVapour)->Unit(benchmark::kMillisecond);

static void BM_PlainReadClimateFile(benchmark::State& state)
{
    PlainRead(state, Files().Climate(), ITURClimate::kClimateFileSize);
}
BENCHMARK(BM_PlainReadClimateFile)->Unit(benchmark::kMillisecond);

static void BM_LoadClimate(benchmark::State& state)
{
    wxLogNull quiet;
    ITURClimate climate;
    for (auto _ : state)
    {
        climate.LoadClimateFrom(Files().Climate());
        if (!climate.climateLoaded)
            state.SkipWithError("climate file not loaded");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ITURClimate::kClimateFileSize));
}
BENCHMARK(BM_LoadClimate)->Unit(benchmark::kMillisecond);

static void BM_PlainReadTerrainFile(benchmark::State& state)
{
    PlainRead(state, Files().Terrain(), ITURTopo::kFileSize);
}
BENCHMARK(BM_PlainReadTerrainFile)->Unit(benchmark::kMillisecond);

static void BM_LoadTopo(benchmark::State& state)
{
    wxLogNull quiet;
    auto topo = std::make_unique<ITURTopo>();
    for (auto _ : state)
    {
        if (!topo->LoadTopoFrom(Files().Terrain()))
            state.SkipWithError("terrain file not loaded");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ITURTopo::kFileSize));
}
BENCHMARK(BM_LoadTopo)->Unit(benchmark::kMillisecond);

// Accessors, one call per iteration, walking over the globe so that the nodes read differ.
namespace
{

struct Site
{
    double lat = -60.0;
    double lon = -170.0;
    void Next()
    {
        lat = lat < 60.0 ? lat + 0.37 : -60.0;
        lon = lon < 350.0 ? lon + 1.13 : -170.0;
    }
};

const ITURClimate& LoadedClimate()
{
    static const std::unique_ptr<ITURClimate> climate = [] {
        wxLogNull quiet;
        auto c = std::make_unique<ITURClimate>();
        c->LoadVapourFrom(Files().Vapour());
        c->LoadClimateFrom(Files().Climate());
        return c;
    }();
    return *climate;
}

const ITURTopo& LoadedTopo()
{
    static const std::unique_ptr<ITURTopo> topo = [] {
        wxLogNull quiet;
        auto t = std::make_unique<ITURTopo>();
        t->LoadTopoFrom(Files().Terrain());
        return t;
    }();
    return *topo;
}

} // namespace

static void BM_Height(benchmark::State& state)
{
    const ITURTopo& topo = LoadedTopo();
    Site s;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(topo.Height(s.lat, s.lon));
        s.Next();
    }
}
BENCHMARK(BM_Height);

// Between two probability levels (p = 0.7), so both levels are read.
static void BM_WaterVapourDensity(benchmark::State& state)
{
    const ITURClimate& climate = LoadedClimate();
    Site s;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(climate.WaterVapourDensity(s.lat, s.lon, 0.7, 0.5, nullptr));
        s.Next();
    }
}
BENCHMARK(BM_WaterVapourDensity);

// With the terrain model: up to ten terrain heights per call (site and four nodes, two levels).
static void BM_WaterVapourDensityWithTerrain(benchmark::State& state)
{
    const ITURClimate& climate = LoadedClimate();
    const ITURTopo& topo = LoadedTopo();
    Site s;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(climate.WaterVapourDensity(s.lat, s.lon, 0.7, -100.0, &topo));
        s.Next();
    }
}
BENCHMARK(BM_WaterVapourDensityWithTerrain);

static void BM_CloudLiquidWater(benchmark::State& state)
{
    const ITURClimate& climate = LoadedClimate();
    Site s;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(climate.CloudLiquidWater(s.lat, s.lon, 0.7));
        s.Next();
    }
}
BENCHMARK(BM_CloudLiquidWater);

static void BM_IsothermHeight(benchmark::State& state)
{
    const ITURClimate& climate = LoadedClimate();
    Site s;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(climate.IsothermHeight(s.lat, s.lon));
        s.Next();
    }
}
BENCHMARK(BM_IsothermHeight);

static void BM_SurfaceTemperature(benchmark::State& state)
{
    const ITURClimate& climate = LoadedClimate();
    Site s;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(climate.SurfaceTemperature(s.lat, s.lon));
        s.Next();
    }
}
BENCHMARK(BM_SurfaceTemperature);

static void BM_RainRate001(benchmark::State& state)
{
    const ITURClimate& climate = LoadedClimate();
    Site s;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(climate.RainRate001(s.lat, s.lon));
        s.Next();
    }
}
BENCHMARK(BM_RainRate001);

static void BM_AtmosphericPressure(benchmark::State& state)
{
    wxLogNull quiet;
    const ITURClimate climate;
    double h = 0.0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(climate.AtmosphericPressure(35.0, h));
        h = h < 9.0 ? h + 0.01 : 0.0;
    }
}
BENCHMARK(BM_AtmosphericPressure);

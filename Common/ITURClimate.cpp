#include "ITURClimate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <wx/log.h>
#include <wx/string.h>

#include "GridFile.h"
#include "ITURTopo.h"
#include "NumericHelpers.h"
#include "Platform.h"

namespace
{

constexpr double kVapourStep = 1.125;

// Index of the node at or below a grid coordinate and the fraction of a step beyond it.
void SplitCoordinate(double coord, double step, int& index, double& fraction)
{
    const double t = coord / step;
    const double whole = std::floor(t);
    index = static_cast<int>(whole);
    fraction = t - whole;
}

// Longitude in degrees east of a grid's first column, within [0, 360) for any finite input.
double DegreesFromFirstColumn(double longitude, double firstColumn)
{
    double x = std::fmod(longitude - firstColumn, 360.0);
    if (x < 0.0)
        x += 360.0;
    if (x >= 360.0) // a tiny negative remainder plus 360 rounds to 360
        x -= 360.0;
    return x;
}

// Row coordinate in degrees of a grid whose row 0 lies at -90 (temperature, rain rate).
double DegreesFromSouthPole(double latitude)
{
    return std::min(180.0, std::max(0.0, latitude + 90.0));
}

template <typename Value>
Value ReadValue(const std::uint8_t* grid, std::size_t index)
{
    Value v;
    std::memcpy(&v, grid + index * sizeof(Value), sizeof v);
    return v;
}

// Bilinear value of a grid of rows x cols stored values at the row and column coordinates y and
// x (degrees from row 0 and column 0, within the grid). A coordinate on the last row or column
// is taken as the far side of the cell before it, so the four nodes never leave the grid.
template <typename Value>
double BilinearValue(const std::uint8_t* grid, int rows, int cols, double y, double x, double step)
{
    int r, c;
    double fr, fc;
    SplitCoordinate(y, step, r, fr);
    SplitCoordinate(x, step, c, fc);
    if (r >= rows - 1)
    {
        r = rows - 2;
        fr = 1.0;
    }
    if (c >= cols - 1)
    {
        c = cols - 2;
        fc = 1.0;
    }
    const std::size_t at = std::size_t(r) * cols + c;
    const double g00 = ReadValue<Value>(grid, at);
    const double g01 = ReadValue<Value>(grid, at + 1);
    const double g10 = ReadValue<Value>(grid, at + cols);
    const double g11 = ReadValue<Value>(grid, at + cols + 1);
    return (1.0 - fr) * (1.0 - fc) * g00 + (1.0 - fr) * fc * g01 + fr * (1.0 - fc) * g10 + fr * fc * g11;
}

bool Finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// Index of the largest probability level not above p (p already within the levels).
int LevelAtOrBelow(double p)
{
    for (int i = ITURClimate::kLevelCount - 1; i > 0; --i)
        if (double(ITURClimate::kLevels[i]) <= p)
            return i;
    return 0;
}

} // namespace

ITURClimate::ITURClimate()
{
    wxLogDebug("ITURClimate()");
}

void ITURClimate::LoadVapour()
{
    LoadVapourFrom(ResourceFile("WVapour2017.dat"));
}

void ITURClimate::LoadClimate()
{
    LoadClimateFrom(ResourceFile("Climate2018.dat"));
}

void ITURClimate::LoadVapourFrom(const wxString& path)
{
    wxLogDebug("LoadVapour()");
    vapourData.reset();
    vapourLoaded = false;
    auto buffer = std::make_unique_for_overwrite<float[]>(kVapourFileSize / sizeof(float));
    if (!ReadGridFile(path, buffer.get(), kVapourFileSize))
        return;
    LittleEndianToHost32(buffer.get(), kVapourFileSize / sizeof(float));
    vapourData = std::move(buffer);
    vapourLoaded = true;
}

void ITURClimate::LoadClimateFrom(const wxString& path)
{
    wxLogDebug("LoadClimate()");
    climateData.reset();
    climateLoaded = false;
    auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(kClimateFileSize);
    if (!ReadGridFile(path, buffer.get(), kClimateFileSize))
        return;
    // Isotherm and temperature grids are 16-bit, the rain-rate grid 32-bit; the trailing part
    // is read by nothing and stays as read.
    LittleEndianToHost16(buffer.get() + kIsothermOffset, (kRainOffset - kIsothermOffset) / 2);
    LittleEndianToHost32(buffer.get() + kRainOffset, std::size_t(kRainRows) * kRainCols);
    climateData = std::move(buffer);
    climateLoaded = true;
}

double ITURClimate::IsothermHeight(double latitude, double longitude) const
{
    if (!climateLoaded || !climateData || !Finite(latitude, longitude))
        return 0.0;
    const double y = std::max(0.0, 90.0 - latitude);
    if (y >= 180.0)
        return 2.88;
    const double x = DegreesFromFirstColumn(longitude, 0.0);
    return BilinearValue<std::int16_t>(climateData.get() + kIsothermOffset, kIsothermRows, kIsothermCols, y, x,
                                       1.5) /
           1000.0;
}

double ITURClimate::SurfaceTemperature(double latitude, double longitude) const
{
    if (!climateLoaded || !climateData || !Finite(latitude, longitude))
        return 0.0;
    const double y = DegreesFromSouthPole(latitude);
    if (y == 180.0)
        return 257.915;
    const double x = DegreesFromFirstColumn(longitude, -180.0);
    return BilinearValue<std::int16_t>(climateData.get() + kTemperatureOffset, kTemperatureRows, kTemperatureCols,
                                       y, x, 0.75) /
           10.0;
}

double ITURClimate::RainRate001(double latitude, double longitude) const
{
    if (!climateLoaded || !climateData || !Finite(latitude, longitude))
        return 0.0;
    const double y = DegreesFromSouthPole(latitude);
    if (y == 180.0)
        return 6.066;
    const double x = DegreesFromFirstColumn(longitude, -180.0);
    return BilinearValue<std::int32_t>(climateData.get() + kRainOffset, kRainRows, kRainCols, y, x, 0.125) /
           1000.0;
}

bool ITURClimate::VapourCell::SingleNode() const
{
    return row == kVapourRows - 1 || col == kVapourCols - 1 || (fr == 0.0 && fc == 0.0);
}

float ITURClimate::VapourNode(int grid, int row, int col) const
{
    return vapourData[grid * kVapourGridValues + std::size_t(row) * kVapourCols + col];
}

double ITURClimate::VapourGridValue(int level, const VapourCell& cell, double altitudeKm,
                                    const ITURTopo* terrain) const
{
    const bool scale = terrain != nullptr && terrain->loaded;
    auto node = [&](int row, int col) {
        const double rho = VapourNode(level, row, col);
        if (!scale)
            return rho;
        const double scaleHeight = VapourNode(kLevelCount + level, row, col);
        const double z = std::max(terrain->Height(90.0 - kVapourStep * row, kVapourStep * col), 0.0);
        return rho * std::exp(-(altitudeKm - z) / scaleHeight);
    };
    if (cell.SingleNode())
        return node(cell.row, cell.col);
    const double fr = cell.fr, fc = cell.fc;
    return (1.0 - fr) * (1.0 - fc) * node(cell.row, cell.col) + (1.0 - fr) * fc * node(cell.row, cell.col + 1) +
           fr * (1.0 - fc) * node(cell.row + 1, cell.col) + fr * fc * node(cell.row + 1, cell.col + 1);
}

double ITURClimate::CloudGridValue(int level, const VapourCell& cell) const
{
    const int grid = 2 * kLevelCount + level;
    if (cell.SingleNode())
        return VapourNode(grid, cell.row, cell.col);
    const double fr = cell.fr, fc = cell.fc;
    return (1.0 - fr) * (1.0 - fc) * VapourNode(grid, cell.row, cell.col) +
           (1.0 - fr) * fc * VapourNode(grid, cell.row, cell.col + 1) +
           fr * (1.0 - fc) * VapourNode(grid, cell.row + 1, cell.col) +
           fr * fc * VapourNode(grid, cell.row + 1, cell.col + 1);
}

namespace
{

// The level pair of p and the value of the grids between them in ln p (P.836-6 and P.840-7):
// gridValue(level) gives one level's value at the site.
template <typename GridValue>
double BetweenLevels(double p, GridValue gridValue)
{
    const float* levels = ITURClimate::kLevels;
    p = std::clamp(p, double(levels[0]), double(levels[ITURClimate::kLevelCount - 1]));
    const int i = LevelAtOrBelow(p);
    const double vi = gridValue(i);
    if (i == ITURClimate::kLevelCount - 1 || p == double(levels[i]))
        return vi;
    const double vn = gridValue(i + 1);
    const double below = std::log(double(levels[i]));
    const double above = std::log(double(levels[i + 1]));
    return vi + (std::log(p) - below) * (vn - vi) / (above - below);
}

} // namespace

double ITURClimate::WaterVapourDensity(double latitude, double longitude, double p, double altitudeKm,
                                       const ITURTopo* terrain) const
{
    if (!vapourLoaded || !vapourData || !Finite(latitude, longitude) || !std::isfinite(p))
        return 0.0;
    const bool scale = terrain != nullptr && terrain->loaded;
    if (scale && std::isnan(altitudeKm))
        return 0.0;
    const double y = std::max(0.0, 90.0 - latitude);
    if (y > 180.0)
        return 0.0;
    VapourCell cell;
    SplitCoordinate(y, kVapourStep, cell.row, cell.fr);
    SplitCoordinate(DegreesFromFirstColumn(longitude, 0.0), kVapourStep, cell.col, cell.fc);
    if (scale && altitudeKm < -99.0)
        altitudeKm = std::max(0.0, terrain->Height(latitude, longitude));
    return BetweenLevels(p, [&](int level) { return VapourGridValue(level, cell, altitudeKm, terrain); });
}

double ITURClimate::CloudLiquidWater(double latitude, double longitude, double p) const
{
    if (!vapourLoaded || !vapourData || !Finite(latitude, longitude) || !std::isfinite(p))
        return 0.0;
    const double y = std::max(0.0, 90.0 - latitude);
    if (y > 180.0)
        return 0.0;
    VapourCell cell;
    SplitCoordinate(y, kVapourStep, cell.row, cell.fr);
    SplitCoordinate(DegreesFromFirstColumn(longitude, 0.0), kVapourStep, cell.col, cell.fc);
    return BetweenLevels(p, [&](int level) { return CloudGridValue(level, cell); });
}

double ITURClimate::AtmosphericPressure(double latitude, double altitudeKm) const
{
    if (!Finite(latitude, altitudeKm))
        return 0.0;
    const double h = altitudeKm;
    const double phi = std::fabs(latitude);
    if (phi == 0.0 && h == 0.0)
        return 1013.25;
    if (h > 10.0)
        wxLogError("Warning:\nCurrent AtmosphericPressure function only valid for altitudes<10km.\n"
                   "Function was called for altitude %s km",
                   FixedShownOutside(h, 1, -HUGE_VAL, 10.0));
    if (phi <= 22.0)
        return 1012.0306 - 109.0338 * h + 3.6316 * h * h;
    if (phi <= 45.0)
        return 0.5 * ((1012.8186 - 111.5569 * h + 3.8646 * h * h) + (1018.8627 - 124.2954 * h + 4.8307 * h * h));
    return 0.5 * ((1008.0278 - 113.2494 * h + 3.9408 * h * h) + (1010.8828 - 122.2411 * h + 4.554 * h * h));
}

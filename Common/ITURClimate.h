#pragma once
// Site climate from the ITU-R digital maps, held in memory from two headerless little-endian
// grid files in the resources folder, each value by bilinear interpolation of the four
// surrounding nodes (ITU-R P.1144):
// - "WVapour2017.dat": surface water-vapour density (ITU-R P.836-6) with its scale height, and
//   reduced cloud liquid water (ITU-R P.840-7), each for 18 probability levels, interpolated
//   between levels in ln p; the density can be scaled to the site altitude with the terrain
//   heights of ITURTopo at the four nodes (P.836-6 Annex 2);
// - "Climate2018.dat": 0 degree C isotherm height (ITU-R P.839-4), annual mean surface
//   temperature (ITU-R P.1510-1) and the rain rate exceeded for 0.01 % of an average year
//   (ITU-R P.837-7);
// and the mean surface pressure of the ITU-R P.835 reference atmospheres, which needs no file.
//
// Tested accuracy against the ITU-R SG3 validation examples (set by the grids' storage):
// isotherm height within 0.5 m, temperature within 0.05 K (0.033 K seen), R0.01 within 0.1 %,
// cloud liquid water within 1e-6 kg/m2, water-vapour density with the terrain model within 4 %
// (1.9 % seen; the node altitudes come from ETOPO5 rather than the ITU-R P.1511 map).
//
// Every accessor that needs a file answers 0 while that file is not loaded, and for a latitude,
// longitude or probability that is not a finite number.

#include <cstddef>
#include <cstdint>
#include <memory>

class ITURTopo;
class wxString;

class ITURClimate
{
public:
    // "WVapour2017.dat": 54 grids of 161 x 321 floats; row 0 at +90, column 0 at longitude 0.
    static constexpr int kVapourRows = 161;
    static constexpr int kVapourCols = 321;
    static constexpr int kVapourGrids = 54;
    static constexpr std::size_t kVapourGridValues = std::size_t(kVapourRows) * kVapourCols;
    static constexpr std::size_t kVapourFileSize = kVapourGrids * kVapourGridValues * sizeof(float);

    // "Climate2018.dat": isotherm heights (int16, m), temperatures (int16, 0.1 K), R0.01
    // (int32, 0.001 mm/h), then 233,288 bytes that nothing reads.
    static constexpr int kIsothermRows = 121;
    static constexpr int kIsothermCols = 241;
    static constexpr int kTemperatureRows = 241;
    static constexpr int kTemperatureCols = 481;
    static constexpr int kRainRows = 1441;
    static constexpr int kRainCols = 2881;
    static constexpr std::size_t kIsothermOffset = 0;
    static constexpr std::size_t kTemperatureOffset = 58322;
    static constexpr std::size_t kRainOffset = 290164;
    static constexpr std::size_t kClimateFileSize = 17129536;

    // The probability levels (%) of the water-vapour and cloud grids, in grid order.
    static constexpr int kLevelCount = 18;
    static constexpr float kLevels[kLevelCount] = {0.1f, 0.2f, 0.3f, 0.5f, 1.0f,  2.0f,  3.0f,  5.0f,  10.0f,
                                                   20.0f, 30.0f, 50.0f, 60.0f, 70.0f, 80.0f, 90.0f, 95.0f, 99.0f};

    ITURClimate();
    virtual ~ITURClimate() = default;
    ITURClimate(const ITURClimate&) = delete;
    ITURClimate& operator=(const ITURClimate&) = delete;

    // Load "WVapour2017.dat" or "Climate2018.dat" from the resources folder; the flag tells the
    // outcome. A failed load leaves that file unloaded, also when it was loaded before.
    void LoadVapour();
    void LoadClimate();
    // The same from a file of the same layout at path.
    void LoadVapourFrom(const wxString& path);
    void LoadClimateFrom(const wxString& path);

    // Latitudes in degrees north, longitudes in degrees east (any value, taken modulo 360),
    // probabilities p in percent, altitudes in km above sea level.

    // Surface water-vapour density exceeded for p % (g/m3). With a loaded terrain model it is
    // scaled to altitudeKm (below -99: the terrain height at the site); without one the
    // altitude plays no part. South of -90 degrees: 0.
    double WaterVapourDensity(double latitude, double longitude, double p, double altitudeKm,
                              const ITURTopo* terrain) const;
    // Reduced cloud liquid water exceeded for p % (kg/m2). South of -90 degrees: 0.
    double CloudLiquidWater(double latitude, double longitude, double p) const;
    // 0 degree C isotherm height (km); add 0.36 km for the mean rain height.
    double IsothermHeight(double latitude, double longitude) const;
    // Annual mean surface temperature (K).
    double SurfaceTemperature(double latitude, double longitude) const;
    // Rain rate exceeded for 0.01 % of an average year (mm/h).
    double RainRate001(double latitude, double longitude) const;
    // Mean surface pressure (hPa) at altitudeKm; reads no file. Above 10 km the polynomials are
    // used as they are, with a logged warning.
    double AtmosphericPressure(double latitude, double altitudeKm) const;

    bool climateLoaded = false;
    bool vapourLoaded = false;
    std::unique_ptr<std::uint8_t[]> climateData;
    std::unique_ptr<float[]> vapourData;

private:
    // A position in the water-vapour grids: the node at or north-west of it and the fractions
    // of a step towards the next row and column.
    struct VapourCell
    {
        int row = 0;
        int col = 0;
        double fr = 0.0;
        double fc = 0.0;
        bool SingleNode() const;
    };

    double VapourGridValue(int level, const VapourCell& cell, double altitudeKm, const ITURTopo* terrain) const;
    double CloudGridValue(int level, const VapourCell& cell) const;
    float VapourNode(int grid, int row, int col) const;
};

#pragma once
// Terrain height above mean sea level at any latitude and longitude, from a 1/12 degree grid in
// the layout of ITU-R P.1511 ("ITURTopo2019.dat", built from ETOPO5), by the bicubic
// interpolation of ITU-R P.1144 on the 4 x 4 surrounding nodes.
//
// The file: 2164 rows x 4324 columns of little-endian signed 16-bit heights in metres, row
// after row, no header. Row r lies at latitude 90.125 - r/12 and column c at longitude
// -180.125 + c/12, one node of margin beyond each pole and beyond +-180 degrees.
//
// Tested accuracy: the interpolation is exact on synthetic grids (nodes come back as stored,
// planes are reproduced, results rounded to whole metres). Against the 15 ITU-R P.1511-3
// validation points the heights differ by up to about 250 m on land (tests allow 300 m; sea
// points read 0), because the grid comes from ETOPO5 and not from the ITU-R map.

#include <array>
#include <cstdint>
#include <memory>

class wxString;

// Cubic convolution kernel of ITU-R P.1144 (a = -0.5): 1 at 0, 0 at +-1 and +-2 and beyond.
double BicubicWeight(double x);

class ITURTopo
{
public:
    static constexpr int kRows = 2164;
    static constexpr int kCols = 4324;
    static constexpr std::size_t kFileSize = std::size_t(kRows) * kCols * sizeof(std::int16_t);
    using Row = std::array<std::int16_t, kCols>;

    ITURTopo();
    virtual ~ITURTopo() = default;
    ITURTopo(const ITURTopo&) = delete;
    ITURTopo& operator=(const ITURTopo&) = delete;

    // Loads "ITURTopo2019.dat" from the resources folder; returns `loaded`.
    bool LoadTopo();
    // The same from a file of the same layout at path.
    bool LoadTopoFrom(const wxString& path);

    // Terrain height in km, rounded half up to whole metres; 0 while not loaded and for a
    // latitude or longitude that is not a finite number. Latitudes beyond +-90 are taken as
    // +-90; any longitude is taken modulo 360.
    double Height(double latitude, double longitude) const;
    // The same before rounding: exactly 0 only where the nodes around are all 0 (the open sea),
    // while a coast on land can round to 0 m.
    double UnroundedHeight(double latitude, double longitude) const;

    bool loaded = false;
    // Heights in metres, heights[row][column]. 18.7 MB, so it lives on the heap and the object
    // may stand anywhere; allocated by the first load.
    std::unique_ptr<Row[]> heights;
};

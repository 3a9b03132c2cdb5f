#pragma once
// The GEO-arc window's look as the preferences file holds it, read without a window so that
// what a file may say is checked (and fuzzed) in one place: font descriptions, font height
// factors, colours (red + 256 green + 65536 blue) and the background.

#include <array>

#include <wx/string.h>

class wxConfigBase;

// The keys, in the order of the window's members they belong to (GeoArcPreferences.cpp).
inline constexpr std::array<const char*, 7> kGeoArcFontKeys = {
    "Font/Arc", "Font/Axes", "Font/Labels", "Font/Sats", "Font/Title", "Font/Info", "Font/HorLab",
};
inline constexpr std::array<const char*, 7> kGeoArcFactorKeys = {
    "Font/FHArc", "Font/FHAxes", "Font/FHLabels", "Font/FHSats", "Font/FHTitle", "Font/FHInfo", "Font/FHHorLab",
};
inline constexpr std::array<const char*, 11> kGeoArcColourKeys = {
    "Colours/Num",  "Colours/Hor",  "Colours/HorLab",  "Colours/Sat",         "Colours/Arc",           "Colours/Fore",
    "Colours/Back", "Colours/Track", "Colours/BackPolar", "Background/Back-Top", "Background/Back-Bottom",
};

// A font height factor is the font's pixel height in fiftieths of the canvas height: above 50
// no letter fits the canvas, and a huge one asks the font engine for a glyph of millions of
// pixels.
constexpr double kMaxFontFactor = 50.0;
bool IsUsableFontFactor(double factor);

struct GeoArcPreferenceValues
{
    std::array<wxString, 7> fonts{}; // native font descriptions; empty for none
    std::array<double, 7> factors{};
    std::array<long, 11> colours{};
    int backType = 1;
    int backLocation = 1;
    wxString backFilename;
};

// Reads config over values, which hold the window's current look on entry. A factor the file
// lacks or that is no usable factor keeps the current one; a background kind or area the
// window does not know becomes the default (1). False, and values untouched, when the file
// holds no arc font: the window never saved its look there.
bool ReadGeoArcPreferenceValues(wxConfigBase& config, GeoArcPreferenceValues& values);

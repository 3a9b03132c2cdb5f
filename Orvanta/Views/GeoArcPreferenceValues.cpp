/*
 * Reads the GEO-arc window's saved preferences from a config store into a values struct. Fonts,
 * size factors, colours and the background setting are read. Any key that is missing keeps the
 * value the caller put in.
 */
#include "GeoArcPreferenceValues.h"

#include <cmath>

#include <wx/confbase.h>

bool IsUsableFontFactor(double factor)
{
    return std::isfinite(factor) && factor > 0 && factor <= kMaxFontFactor;
}

bool ReadGeoArcPreferenceValues(wxConfigBase& config, GeoArcPreferenceValues& values)
{
    wxString text;
    config.Read(kGeoArcFontKeys[0], &text, wxString());
    // An empty first font entry counts as no saved preferences: false is returned and the values
    // are left unchanged.
    if (text.empty())
        return false;
    for (size_t i = 0; i < kGeoArcFontKeys.size(); ++i)
        config.Read(kGeoArcFontKeys[i], &values.fonts[i], wxString());
    for (size_t i = 0; i < kGeoArcFactorKeys.size(); ++i)
    {
        double value = values.factors[i];
        // A factor that fails to read, or is zero, negative, infinite or above kMaxFontFactor,
        // keeps its earlier value.
        if (config.Read(kGeoArcFactorKeys[i], &value) && IsUsableFontFactor(value))
            values.factors[i] = value;
    }
    for (size_t i = 0; i < kGeoArcColourKeys.size(); ++i)
        config.Read(kGeoArcColourKeys[i], &values.colours[i], values.colours[i]);
    long type = values.backType, location = values.backLocation;
    config.Read("Background/Back-Type", &type, type);
    config.Read("Background/Back-Location", &location, location);
    config.Read("Background/Back-Filename", &values.backFilename, values.backFilename);
    // The file may say anything: a kind or area the window does not know is the default.
    values.backType = (type >= 0 && type <= 3) ? static_cast<int>(type) : 1;
    values.backLocation = (location == 0 || location == 1) ? static_cast<int>(location) : 1;
    return true;
}

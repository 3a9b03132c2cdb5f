// The preferences file is a user's file like any other: the main window keeps its folders there
// and the GEO-arc window its fonts, font height factors, colours and background. Whatever the
// bytes, the file must parse, every entry must read as text and number, and the GEO-arc
// window's reading must leave only values it can draw with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "GeoArcPreferenceValues.h"
#include "PlotMapping.h"

namespace
{
// Every entry of every group, read the ways the windows read theirs.
void ReadEveryEntry(wxFileConfig& config, const wxString& group)
{
    config.SetPath(group.empty() ? wxString("/") : group);
    wxString name;
    long index = 0;
    for (bool more = config.GetFirstEntry(name, index); more; more = config.GetNextEntry(name, index))
    {
        wxString text;
        long number = 0;
        double real = 0;
        config.Read(name, &text);
        config.Read(name, &number);
        config.Read(name, &real);
    }
    wxArrayString groups;
    for (bool more = config.GetFirstGroup(name, index); more; more = config.GetNextGroup(name, index))
        groups.push_back(name);
    for (const wxString& child : groups)
    {
        ReadEveryEntry(config, group + "/" + child);
        config.SetPath(group.empty() ? wxString("/") : group);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    wxLogNull quiet;

    // As the program opens the file: the parser's own assertions on repeated groups and lines
    // without a key name stay quiet (they cost a symbolised stack trace each).
    wxMemoryInputStream input(data, size);
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    wxFileConfig config(input);
    wxSetAssertHandler(assertHandler);
    ReadEveryEntry(config, wxString());
    config.SetPath("/");

    GeoArcPreferenceValues values;
    values.factors.fill(1.25);
    if (ReadGeoArcPreferenceValues(config, values))
    {
        for (double factor : values.factors)
        {
            if (!IsUsableFontFactor(factor))
                std::abort();
            // The largest canvas a screen gives: the font stays within it.
            if (PlotMapping::ScaledFontPixels(4000, factor) > 4000)
                std::abort();
        }
        if (values.backType < 0 || values.backType > 3 || (values.backLocation != 0 && values.backLocation != 1))
            std::abort();
    }
    return 0;
}

// The GeoJSON reader takes any bytes; whatever it reads, the GeoJSON writer writes and the
// reader reads back.
#include <cstddef>
#include <cstdint>

#include <wx/init.h>
#include <wx/log.h>

#include "FuzzFiles.h"
#include "MapList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    static FuzzInputFile input("orvanta-fuzz-geojson");
    static const FuzzScratchFolder scratch;
    static const wxString output = scratch.File("out.geojson");
    wxLogNull quiet;

    MapList list;
    list.LoadGeoJSON(input.Write(data, size));
    if (!list.empty())
    {
        list.SaveGeoJSON(output, "//fuzz");
        MapList back;
        back.LoadGeoJSON(output);
    }
    return 0;
}

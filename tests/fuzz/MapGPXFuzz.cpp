// The GPX reader takes any bytes; whatever it reads, the KML and GeoJSON writers write.
#include <cstddef>
#include <cstdint>

#include <wx/init.h>
#include <wx/log.h>

#include "FuzzFiles.h"
#include "MapList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    static FuzzInputFile input("orvanta-fuzz-gpx");
    static const FuzzScratchFolder scratch;
    wxLogNull quiet;

    MapList list;
    list.LoadGPX(input.Write(data, size));
    if (!list.empty())
    {
        list.SaveKML(scratch.File("out.kml"), "");
        list.SaveGeoJSON(scratch.File("out.geojson"), "");
    }
    return 0;
}

// The KML reader takes any bytes; whatever it reads, the KML writer writes and the reader reads
// back.
#include <cstddef>
#include <cstdint>

#include <wx/init.h>
#include <wx/log.h>

#include "FuzzTempFile.h"
#include "MapList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    static FuzzTempFile input("orvanta-fuzz-kml");
    static FuzzTempFile output("orvanta-fuzz-kml-out");
    wxLogNull quiet;

    MapList list;
    list.LoadKML(input.Write(data, size));
    if (!list.empty())
    {
        list.SaveKML(output.Path(), "//fuzz\n");
        MapList back;
        back.LoadKML(output.Path());
    }
    return 0;
}

// The KML reader takes any bytes; whatever it reads, the KML writer writes and the reader reads
// back.
#include <cstddef>
#include <cstdint>

#include <wx/init.h>
#include <wx/log.h>

#include "FuzzFiles.h"
#include "MapList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    static FuzzInputFile input("orvanta-fuzz-kml");
    static const FuzzScratchFolder scratch;
    static const wxString output = scratch.File("out.kml");
    wxLogNull quiet;

    MapList list;
    list.LoadKML(input.Write(data, size));
    if (!list.empty())
    {
        list.SaveKML(output, "//fuzz\n");
        MapList back;
        back.LoadKML(output);
    }
    return 0;
}

// The map-list text reader takes any bytes; whatever it reads, the writer can write and the
// city list can be built from.
#include <cstddef>
#include <cstdint>

#include <wx/init.h>
#include <wx/log.h>

#include "CityList.h"
#include "FuzzFiles.h"
#include "MapList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    static FuzzInputFile input("orvanta-fuzz-maptext");
    static const FuzzScratchFolder scratch;
    static const wxString output = scratch.File("out.txt");
    wxLogNull quiet;

    MapList list;
    list.LoadText(input.Write(data, size));
    CityList cities;
    cities.FillFromMapList(list, true);
    cities.SortUnique();
    if (!list.empty())
    {
        list.SaveText(output, "//fuzz\n");
        MapList back;
        back.LoadText(output);
    }
    return 0;
}

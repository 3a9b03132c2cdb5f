// The city and location picker builds its list from any map file a user opens: KML, GPX or
// GeoJSON. Whatever the bytes, reading, building the city list in either mode and sorting it
// must end without a crash or a read out of bounds. The input is a format byte (its value
// modulo 3: KML, GPX, GeoJSON; its next bit the city mode) and the file's bytes.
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
    static FuzzInputFile input("orvanta-fuzz-citylist");
    wxLogNull quiet;

    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const wxString& path = input.Write(data + 1, size - 1);
    MapList list;
    switch (mode % 3)
    {
    case 0:
        list.LoadKML(path);
        break;
    case 1:
        list.LoadGPX(path);
        break;
    default:
        list.LoadGeoJSON(path);
        break;
    }
    CityList cities;
    cities.FillFromMapList(list, (mode & 4) != 0);
    cities.SortUnique();
    return 0;
}

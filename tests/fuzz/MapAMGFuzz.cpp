// The AMG list reader takes any bytes, records spread over lines and datum commands included.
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
    static FuzzInputFile input("orvanta-fuzz-mapamg");
    wxLogNull quiet;

    MapList list;
    list.LoadAMG(input.Write(data, size));
    CityList cities;
    cities.FillFromMapList(list, false);
    cities.SortUnique();
    return 0;
}

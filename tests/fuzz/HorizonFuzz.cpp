// The horizon file reader takes any bytes.
#include <cstddef>
#include <cstdint>

#include <wx/init.h>
#include <wx/log.h>

#include "FuzzFiles.h"
#include "HorizonList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    static FuzzInputFile input("orvanta-fuzz-horizon");
    wxLogNull quiet;

    HorizonList list;
    list.LoadFile(input.Write(data, size));
    return 0;
}

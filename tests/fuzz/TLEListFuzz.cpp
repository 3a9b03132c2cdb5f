// Element-set files are users' files: any bytes must load without a crash or a read out of
// bounds, and every set taken must go through the parser.
#include <cstddef>
#include <cstdint>

#include <wx/init.h>

#include "FuzzFiles.h"
#include "Norad.h"
#include "TLEList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    static FuzzInputFile input("orvanta-fuzz-tle");
    const wxString& path = input.Write(data, size);

    TLEList list;
    list.LoadFile(path, size % 2 == 0);
    for (const TLEData& set : list)
    {
        TLEList::GetDesignation(set);
        Norad model;
        model.SetTLE(set);
    }
    return 0;
}

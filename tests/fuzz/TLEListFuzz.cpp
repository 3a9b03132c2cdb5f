// Element-set files are users' files: any bytes must load without a crash or a read out of
// bounds, and every set taken must go through the parser.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "Norad.h"
#include "TLEList.h"

namespace
{
// One scratch file for the whole run, removed at its end.
struct ScratchFile
{
    wxString path = wxFileName::CreateTempFileName("tlefuzz");
    ~ScratchFile() { wxRemoveFile(path); }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    static const ScratchFile scratch;
    const wxString& path = scratch.path;
    FILE* file = std::fopen(path.fn_str(), "wb");
    if (file == nullptr)
        return 0;
    if (size > 0)
        std::fwrite(data, 1, size, file);
    std::fclose(file);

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

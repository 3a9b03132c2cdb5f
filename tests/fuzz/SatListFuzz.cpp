// Satellite-list files are users' files: any bytes must load without a crash or a read out of
// bounds. The same bytes are read as a list and, as a file named .tle, as element sets through
// the geostationary filter; what loads is written and read back.
#include <cstddef>
#include <cstdint>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include "SatList.h"

namespace
{
// Scratch files for the whole run, removed at its end.
struct ScratchFiles
{
    wxString base = wxFileName::CreateTempFileName("satlistfuzz");
    wxString list = base + ".csv";
    wxString tle = base + ".tle";
    wxString saved = base + "-saved.txt";
    ~ScratchFiles()
    {
        for (const wxString& path : {base, list, tle, saved})
            wxRemoveFile(path);
    }
};

void WriteFile(const wxString& path, const uint8_t* data, size_t size)
{
    wxFFile file(path, "wb");
    if (size > 0)
        file.Write(data, size);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    static const ScratchFiles scratch;
    wxLogNull quiet;

    // The low bit of the size picks the file type, so the corpus reaches both readers.
    const wxString& path = size % 2 == 0 ? scratch.list : scratch.tle;
    WriteFile(path, data, size);
    SatList list;
    if (list.LoadFile(path, size % 3 == 0 ? "a" : "") && !list.empty())
    {
        list.SaveFile(scratch.saved);
        SatList back;
        back.LoadFile(scratch.saved, "");
    }
    return 0;
}

// Satellite-list files are users' files: any bytes must load without a crash or a read out of
// bounds. The input is a mode byte and the file's bytes. The mode's low bit picks the reader: a
// list (0) or, as a file named .tle, element sets through the geostationary filter (1); its next
// bit sets a name filter for the element sets. What loads is written and read back.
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

    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const wxString& path = mode % 2 == 0 ? scratch.list : scratch.tle;
    WriteFile(path, data + 1, size - 1);
    SatList list;
    if (list.LoadFile(path, (mode & 2) != 0 ? "a" : "") && !list.empty())
    {
        list.SaveFile(scratch.saved);
        SatList back;
        back.LoadFile(scratch.saved, "");
    }
    return 0;
}

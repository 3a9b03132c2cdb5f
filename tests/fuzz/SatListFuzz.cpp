// Satellite-list files are users' files: any bytes must load without a crash or a read out of
// bounds. The input is a mode byte and the file's bytes. The mode's low bit picks the reader: a
// list (0) or, as a file named .tle, element sets through the geostationary filter (1); its next
// bit sets a name filter for the element sets. What loads is written and read back.
#include <cstddef>
#include <cstdint>

#include <wx/init.h>
#include <wx/log.h>

#include "FuzzFiles.h"
#include "SatList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    // The reader is picked by the file's extension, so the input needs a name of its own.
    static const FuzzScratchFolder scratch;
    wxLogNull quiet;

    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const wxString path = scratch.Write(mode % 2 == 0 ? "list.csv" : "list.tle", data + 1, size - 1);
    SatList list;
    if (list.LoadFile(path, (mode & 2) != 0 ? "a" : "") && !list.empty())
    {
        const wxString saved = scratch.File("saved.txt");
        list.SaveFile(saved);
        SatList back;
        back.LoadFile(saved, "");
    }
    return 0;
}

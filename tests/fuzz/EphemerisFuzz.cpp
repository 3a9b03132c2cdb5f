// The ephemeris reader takes any file a user points it at: whatever the bytes, it must end
// without a crash or a read out of bounds, and the position of whatever it read must be
// computable.
#include <cstddef>
#include <cstdint>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include "EphemDat.h"

namespace
{
// The reader takes a path, so the bytes go through one scratch file, removed at exit.
struct ScratchFile
{
    ScratchFile() : path(wxFileName::CreateTempFileName("orvanta-ephem-fuzz")) {}
    ~ScratchFile() { wxRemoveFile(path); }
    wxString path;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    static ScratchFile scratch;
    wxLogNull quiet;
    {
        wxFFile file(scratch.path, "wb");
        if (!file.IsOpened() || file.Write(data, size) != size || !file.Close())
            return 0;
    }
    EphemDat ephemeris;
    ephemeris.ReadFile(scratch.path);
    double lat = 0, lon = 0, radius = 0;
    ephemeris.GetPosition(ephemeris.checkHours / 24.0, &lat, &lon, &radius);
    EphemDat copy = ephemeris;
    copy.CheckPrediction();
    return 0;
}

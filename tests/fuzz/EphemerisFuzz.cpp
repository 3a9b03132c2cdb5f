// The ephemeris reader takes any file a user points it at: whatever the bytes, it must end
// without a crash or a read out of bounds, and the position of whatever it read must be
// computable, and the search for its track's farthest latitude must end.
#include <cstddef>
#include <cstdint>

#include <wx/init.h>
#include <wx/log.h>

#include "EphemDat.h"
#include "FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    static FuzzInputFile input("orvanta-fuzz-ephemeris");
    wxLogNull quiet;
    input.Write(data, size);
    EphemDat ephemeris;
    ephemeris.ReadFile(input.Path());
    double lat = 0, lon = 0, radius = 0;
    ephemeris.GetPosition(ephemeris.checkHours / 24.0, &lat, &lon, &radius);
    EphemDat copy = ephemeris;
    copy.CheckPrediction();
    copy.TrackExtremeLatitude();
    return 0;
}

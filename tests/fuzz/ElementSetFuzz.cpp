// Element lines come from users' files: any pair of lines must be refused or parsed and
// propagated without a crash or a read out of bounds. The input is line 1, a line feed and
// line 2.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <wx/init.h>

#include "Norad.h"
#include "Platform.h"
#include "SatOrbit.h"
#include "TLEList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    const wxString text = DecodeText(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find('\n');
    TLEData set;
    set.name = "fuzz";
    set.line1 = text.substr(0, split);
    set.line2 = split == wxString::npos ? wxString() : text.substr(split + 1);

    TLEList::GetDesignation(set);
    Norad::CheckLine(set.line1);
    Norad model;
    if (!model.SetTLE(set))
        return 0;

    // Both directions in time, and the orbit table with its statistics.
    int flag = 1;
    for (double t : {0.0, -1440.0, 720.0, 10080.0, 30.0})
    {
        if (model.deepSpace)
            model.SDP4(flag, t);
        else
            model.SGP4(flag, t);
    }
    SatOrbit orbit;
    if (orbit.CalcOrbit(model, 0, 1440, 60))
    {
        double mean, spread, latitude;
        orbit.GetLongitudeStats(mean, spread, latitude);
    }
    return 0;
}

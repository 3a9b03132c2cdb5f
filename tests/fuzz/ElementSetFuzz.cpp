// Element lines come from users' files: any pair of lines must be refused or parsed and
// propagated without a crash or a read out of bounds. The input is a mode byte, line 1, a line
// feed and line 2. With an odd mode byte, lines of 69 characters get their line numbers,
// matching catalogue numbers and checksums, so that any field contents reach the propagators.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <wx/init.h>

#include "Norad.h"
#include "Platform.h"
#include "SatOrbit.h"
#include "TLEList.h"

namespace
{
void SetChecksum(wxString& line)
{
    int sum = 0;
    for (size_t i = 0; i < 68; ++i)
    {
        const wxUniChar c = line[i];
        sum += c >= '0' && c <= '9' ? c.GetValue() - '0' : c == '-';
    }
    line[68] = wxUniChar('0' + sum % 10);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    if (size == 0)
        return 0;
    const bool repair = data[0] % 2 == 1;
    const wxString text = DecodeText(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t split = text.find('\n');
    TLEData set;
    set.name = "fuzz";
    set.line1 = text.substr(0, split);
    set.line2 = split == wxString::npos ? wxString() : text.substr(split + 1);
    if (repair && set.line1.length() == 69 && set.line2.length() == 69)
    {
        set.line1[0] = '1';
        set.line2[0] = '2';
        for (size_t i = 2; i < 7; ++i)
            set.line2[i] = set.line1[i];
        SetChecksum(set.line1);
        SetChecksum(set.line2);
    }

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

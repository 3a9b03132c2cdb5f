// The line-format readers are built from these token routines; any bytes must be taken
// without a crash or a read out of bounds.
#include <cstddef>
#include <cstdint>

#include <wx/init.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include "FileCommon.h"
#include "Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    const wxString text = DecodeText(reinterpret_cast<const char*>(data), size);

    wxString rest = text;
    while (!rest.empty())
    {
        const size_t before = rest.length();
        ReadIntToken(rest);
        ReadDoubleToken(rest, true);
        NextCSVField(rest, ',');
        HexByte(rest);
        wxString tag;
        if (NextXMLTag(rest, tag))
        {
            bool end = false, empty = false;
            XMLTagName(tag, &end, &empty);
        }
        if (rest.length() == before)
            rest.Remove(0, 1);
    }

    SplitLines(text);
    CSVQuote(text);
    HTMLEscape(text);
    MakeSafeFileName(text);
    wxString stripped = text;
    StripXMLTags(stripped);

    wxStringInputStream stream(text);
    wxTextInputStream input(stream);
    wxString buffer = text;
    for (int guard = 0; guard < 1000 && !ReadUntilMarker(buffer, input, "-->") && buffer.empty(); ++guard)
    {
    }
    return 0;
}

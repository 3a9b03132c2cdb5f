// Web replies come from servers the program does not control: any bytes must give a version
// search and an element-set file without a crash, and the saved text must be UTF-8 with one
// line feed per line and no carriage return.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/init.h>
#include <wx/log.h>

#include "CheckUpdates.h"
#include "TLEDownload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxInitializer wx;
    static wxLogNull quiet;
    const std::string reply(reinterpret_cast<const char*>(data), size);

    wxString version;
    if (CheckUpdates::FindVersion(reply, "Orvanta", version) && version.empty())
        std::abort();

    HoldsValidTLE(reply);
    const std::string text = TLEFileText(reply);
    if (text.find('\r') != std::string::npos)
        std::abort();
    if (!text.empty() && (text.back() != '\n' || wxString::FromUTF8(text.data(), text.size()).empty()))
        std::abort();
    return 0;
}

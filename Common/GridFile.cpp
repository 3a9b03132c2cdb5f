#include "GridFile.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/string.h>

#include "FileCommon.h"

bool ReadGridFile(const wxString& path, void* buffer, std::size_t size)
{
    if (!wxFileName::FileExists(path))
    {
        FileNotFoundMessage(path);
        return false;
    }
    wxFFile file;
    {
        // The library would log its own system error as well; the program's message says it.
        wxLogNull quiet;
        file.Open(path, "rb");
    }
    if (!file.IsOpened())
    {
        OpenFailedMessage(path);
        return false;
    }
    // Plain fread: wxFFile::Read would add a library message of its own on a read error.
    const std::size_t got = std::fread(buffer, 1, size, file.fp());
    if (got != size)
    {
        wxLogError("Error: incompatible file size\n%s\n", path);
        return false;
    }
    return true;
}

namespace
{

template <typename Word>
void SwapWords(void* data, std::size_t count)
{
    auto* bytes = static_cast<unsigned char*>(data);
    for (std::size_t i = 0; i < count; ++i, bytes += sizeof(Word))
    {
        Word w;
        std::memcpy(&w, bytes, sizeof w);
        if constexpr (sizeof(Word) == 2)
            w = static_cast<Word>((w >> 8) | (w << 8));
        else
            w = ((w & 0xFF000000u) >> 24) | ((w & 0x00FF0000u) >> 8) | ((w & 0x0000FF00u) << 8) |
                ((w & 0x000000FFu) << 24);
        std::memcpy(bytes, &w, sizeof w);
    }
}

} // namespace

void LittleEndianToHost16(void* data, std::size_t count)
{
    if constexpr (std::endian::native == std::endian::big)
        SwapWords<std::uint16_t>(data, count);
    else
        (void)data, (void)count;
}

void LittleEndianToHost32(void* data, std::size_t count)
{
    if constexpr (std::endian::native == std::endian::big)
        SwapWords<std::uint32_t>(data, count);
    else
        (void)data, (void)count;
}

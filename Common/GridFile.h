#pragma once
// Reading the program's headerless binary grid files (the ITU-R climate, water-vapour and
// terrain grids): the whole file in one read into the caller's buffer, then its little-endian
// values put into host order in place.

#include <cstddef>

class wxString;

// Reads the first `size` bytes of the file at path into buffer, in one read. A missing file,
// one that cannot be opened and one shorter than size are each logged at error level (file not
// found, open failed, "Error: incompatible file size") and give false. Bytes after the first
// `size` are not read, so a longer file is accepted.
bool ReadGridFile(const wxString& path, void* buffer, std::size_t size);

// Puts count little-endian 16-bit or 32-bit values at data into host order, in place; on a
// little-endian host there is nothing to do.
void LittleEndianToHost16(void* data, std::size_t count);
void LittleEndianToHost32(void* data, std::size_t count);

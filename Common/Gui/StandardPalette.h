#pragma once
// The 44 standard colours that the program's modules share, addressed by position. Three
// entries repeat others (27 = 10, 34 = 13, 39 = 38): files and settings store positions, so
// the table keeps every one.

#include <array>

#include <wx/colour.h>

constexpr size_t StandardPaletteSize = 44;
extern const std::array<wxColour, StandardPaletteSize> StandardPalette;

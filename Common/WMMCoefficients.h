#pragma once
// The World Magnetic Model coefficients built into the program: the published WMM-2025
// coefficient file (WMM.COF), line for line, so no file has to be found at run time.

#include <array>

#include <wx/string.h>

constexpr size_t kWMMCoefficientLineCount = 100;

// Entries 0 to 92 hold the file's lines (header, 90 coefficient records, two terminator
// lines of nines); the remaining entries are empty.
const std::array<wxString, kWMMCoefficientLineCount>& WMMCoefficientLines();

#pragma once
// Writing a fixture's bytes to a file in a test's folder; map fixture paths.

#include <string>

#include "TestSupport.h"

inline wxString WriteBytes(const TempFolder& folder, const wxString& name, const std::string& bytes)
{
    const wxString path = folder.File(name);
    WriteWholeFile(path, bytes);
    return path;
}

// Path of a fixture in tests/data/maps.
inline wxString MapFixture(const wxString& name)
{
    return wxFileName(TestDataFile("maps"), name).GetFullPath();
}

#pragma once
// Writing a fixture's bytes to a file and reading a written file back, byte for byte.

#include <fstream>
#include <iterator>
#include <string>

#include <wx/ffile.h>

#include "TestSupport.h"

inline wxString WriteBytes(const TempFolder& folder, const wxString& name, const std::string& bytes)
{
    const wxString path = folder.File(name);
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
    return path;
}

inline std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Path of a fixture in tests/data/maps.
inline wxString MapFixture(const wxString& name)
{
    return wxFileName(TestDataFile("maps"), name).GetFullPath();
}

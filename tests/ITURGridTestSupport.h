#pragma once
// Helpers of the ITU-R grid tests: writing grid files of the documented layouts, and reading
// the numeric rows of the ITU-R validation sheets.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/string.h>

#include "Platform.h"
#include "TestSupport.h"

// Bytes of a grid file, each value written little-endian whatever the host.
class GridBytes
{
public:
    explicit GridBytes(std::size_t size) : bytes_(size, 0) {}

    void PutInt16(std::size_t byteOffset, int value) { Put(byteOffset, static_cast<std::uint16_t>(value), 2); }
    void PutInt32(std::size_t byteOffset, std::int32_t value) { Put(byteOffset, static_cast<std::uint32_t>(value), 4); }
    void PutFloat(std::size_t byteOffset, float value)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        Put(byteOffset, bits, 4);
    }

    // Writes the first `size` bytes (all when size is larger), padding with zeros beyond.
    void Write(const wxString& path, std::size_t size) const
    {
        std::ofstream file(path.ToStdString(), std::ios::binary);
        if (size == 0)
            return; // an empty vector's data() may be null, which memcpy must not see
        std::vector<char> out(size, 0);
        std::copy_n(bytes_.begin(), std::min(size, bytes_.size()), out.begin());
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
    }
    void Write(const wxString& path) const { Write(path, bytes_.size()); }

private:
    void Put(std::size_t at, std::uint32_t value, int width)
    {
        for (int i = 0; i < width; ++i)
            bytes_.at(at + i) = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    std::vector<char> bytes_;
};

// Grid files written on first use into one temporary folder that goes with the cache, so that
// each test process writes only the large files its own tests load.
class GridFileCache
{
public:
    wxString File(const std::string& name, const std::function<GridBytes()>& make)
    {
        auto it = made_.find(name);
        if (it == made_.end())
        {
            const wxString path = folder_.File(name);
            make().Write(path);
            it = made_.emplace(name, path).first;
        }
        return it->second;
    }
    // A path in the folder where no file is made.
    wxString Absent(const std::string& name) const { return folder_.File(name); }

private:
    TempFolder folder_;
    std::map<std::string, wxString> made_;
};

// True when the data file is in the resources folder, where the build unpacks the shipped grids.
inline bool HaveResource(const wxString& name)
{
    return wxFileName::FileExists(ResourceFile(name));
}

// A shipped grid as a test's prerequisite (see Prerequisite): the build makes it from the ITU-R data.
inline bool GridPrerequisite(bool loaded, const std::string& file)
{
    return Prerequisite(loaded, file + " in the resources folder (the build makes it from the ITU-R data)");
}

// The rows of a validation sheet (tests/data/itur-validation/<folder>/<name>) as text fields.
// Heading rows come along and are told apart by NumberAt.
inline std::vector<std::vector<std::string>> ReadSheetRows(const wxString& folder, const wxString& name)
{
    wxFileName path = wxFileName::DirName(TestDataFile("itur-validation"));
    path.AppendDir(folder);
    path.SetFullName(name);
    std::ifstream in(path.GetFullPath().ToStdString());
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            fields.push_back(cell);
        rows.push_back(fields);
    }
    return rows;
}

// The number in field i of a sheet row; false when the field is missing, empty or not a number.
inline bool NumberAt(const std::vector<std::string>& row, std::size_t i, double& value)
{
    if (i >= row.size() || row[i].empty())
        return false;
    char* end = nullptr;
    value = std::strtod(row[i].c_str(), &end);
    return end != row[i].c_str() && *end == '\0';
}

#pragma once
// The readers of map lists and horizon profiles take a path: each fuzz input is written to one
// temporary file of the process, removed at exit.

#include <cstddef>
#include <cstdint>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

class FuzzTempFile
{
public:
    explicit FuzzTempFile(const char* prefix) : path_(wxFileName::CreateTempFileName(prefix)) {}
    ~FuzzTempFile() { wxRemoveFile(path_); }

    const wxString& Path() const { return path_; }

    const wxString& Write(const uint8_t* data, size_t size)
    {
        wxFFile file(path_, "wb");
        file.Write(data, size);
        return path_;
    }

private:
    wxString path_;
};

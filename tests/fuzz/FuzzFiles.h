#pragma once
// The readers take a path. Writing each fuzz input to a file on disc first held the targets to a
// few hundred inputs a second, so inputs go to a memory-backed file instead (memfd_create),
// which the readers open as /proc/self/fd/N: a regular file, as they require, that never
// touches a disc. What the writers write goes to a scratch folder in memory (/dev/shm) when the
// system has one: they replace files by renaming, which a memory file cannot take.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/string.h>

// One input file of the process, rewritten for every input.
class FuzzInputFile
{
public:
    explicit FuzzInputFile(const char* name)
        : fd_(memfd_create(name, MFD_CLOEXEC)), path_(wxString::Format("/proc/self/fd/%d", fd_))
    {
    }
    ~FuzzInputFile() { close(fd_); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    const wxString& Path() const { return path_; }

    const wxString& Write(const uint8_t* data, size_t size)
    {
        if (ftruncate(fd_, 0) == 0)
        {
            for (size_t at = 0; at < size;)
            {
                const ssize_t written = pwrite(fd_, data + at, size - at, static_cast<off_t>(at));
                if (written <= 0)
                    break;
                at += static_cast<size_t>(written);
            }
        }
        return path_;
    }

private:
    int fd_;
    wxString path_;
};

// Files with names of their own (an extension that picks a reader, a writer's output) in one
// scratch folder of the process, in memory when possible, removed at exit.
class FuzzScratchFolder
{
public:
    FuzzScratchFolder()
    {
        const std::string base = wxDirExists("/dev/shm") ? std::string("/dev/shm")
                                                         : std::string(wxFileName::GetTempDir().fn_str());
        std::string name = base + "/orvanta-fuzz-XXXXXX";
        if (mkdtemp(name.data()) != nullptr)
            path_ = wxString(name.c_str(), *wxConvFileName);
    }
    ~FuzzScratchFolder()
    {
        if (!path_.empty())
            wxFileName::Rmdir(path_, wxPATH_RMDIR_RECURSIVE);
    }
    FuzzScratchFolder(const FuzzScratchFolder&) = delete;
    FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;

    wxString File(const wxString& name) const { return path_ + "/" + name; }

    // Writes data as the file name and returns its path.
    wxString Write(const wxString& name, const uint8_t* data, size_t size) const
    {
        const wxString path = File(name);
        if (FILE* file = std::fopen(path.fn_str(), "wb"))
        {
            if (size > 0)
                std::fwrite(data, 1, size, file);
            std::fclose(file);
        }
        return path;
    }

private:
    wxString path_;
};

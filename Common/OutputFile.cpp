#include "OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

namespace
{

std::string FileSystemName(const wxString& path)
{
    const wxCharBuffer name = path.fn_str();
    return name.data() != nullptr ? std::string(name.data(), name.length()) : std::string();
}

// The process's file-creation mask, read without changing it (umask(2) can only be read by
// setting it, which races with other threads creating files).
mode_t CreationMask()
{
    if (FILE* status = std::fopen("/proc/self/status", "re"))
    {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status) != nullptr)
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    return 022;
}

// The new content must survive a crash once its name is in the folder.
void SyncFolderOf(const wxString& path)
{
    const wxString folder = wxFileName(path).GetPath();
    const int fd = ::open(FileSystemName(folder.empty() ? wxString(".") : folder).c_str(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

OutputFile::OutputFile(const wxString& path) : target_(path)
{
    std::string target = FileSystemName(path);
    if (target.empty() || wxFileName(path).GetFullName().empty())
        return;
    // A link to the user's file stays a link: the file it points to is the one replaced, in
    // its own folder.
    struct stat link{};
    if (::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
    {
        if (char* resolved = ::realpath(target.c_str(), nullptr))
        {
            target = resolved;
            std::free(resolved);
            target_ = wxString(target.c_str(), *wxConvFileName);
        }
    }
    struct stat info{};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return;
    if (exists && !S_ISREG(info.st_mode))
    {
        fd_ = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
        return;
    }
    // mkostemps creates the name with O_CREAT | O_EXCL: an existing name, a dangling link
    // included, is never opened, and another name is drawn instead.
    static const std::string suffix = ".part";
    std::string name = target + ".XXXXXX" + suffix;
    fd_ = ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd_ < 0)
        return;
    temporary_ = wxString(name.c_str(), *wxConvFileName);
    // A replaced file keeps its permissions; a new one gets those of any new file (mkostemps
    // makes it readable by its owner only).
    const mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~CreationMask());
    ::fchmod(fd_, mode);
}

OutputFile::~OutputFile()
{
    Discard();
}

bool OutputFile::Write(const void* data, size_t size)
{
    if (fd_ < 0 || error_)
    {
        error_ = true;
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    while (size > 0)
    {
        const ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            error_ = true;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool OutputFile::Commit()
{
    if (fd_ < 0)
        return false;
    bool ok = !error_;
    // A full disc may only show when the data goes out, at the sync or the close.
    if (!temporary_.empty())
        ok = ok && ::fsync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (temporary_.empty())
        return ok;
    // rename(2) replaces the target in one step; removing it first would leave a moment with
    // no file at all.
    ok = ok && ::rename(FileSystemName(temporary_).c_str(), FileSystemName(target_).c_str()) == 0;
    if (ok)
    {
        temporary_.clear();
        SyncFolderOf(target_);
    }
    else
        Discard();
    return ok;
}

void OutputFile::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(FileSystemName(temporary_).c_str());
    temporary_.clear();
}

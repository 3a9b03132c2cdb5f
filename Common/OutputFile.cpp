#include "OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

#include "FileCommon.h"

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
void SyncFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

// The name the bytes go to: path itself, or the file a link (or a chain of links) at path
// names, whether it exists or not. Empty for links that never end.
std::string FinalTarget(std::string path)
{
    for (int links = 0; links < 40; ++links)
    {
        struct stat info{};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string text(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
        if (length <= 0 || static_cast<size_t>(length) >= text.size())
            return std::string();
        text.resize(static_cast<size_t>(length));
        // A relative link is read from the folder that holds it.
        const size_t slash = path.rfind('/');
        path = text.front() == '/' || slash == std::string::npos ? text : path.substr(0, slash + 1) + text;
    }
    return std::string();
}

const std::string kTemporarySuffix = ".part";

// The temporary name beside target for mkostemps: the target's name with ".XXXXXX.part", the
// name cut short (never inside a UTF-8 letter) where that would pass the longest name the
// folder takes.
std::string TemporaryPattern(const std::string& target)
{
    static const std::string random = ".XXXXXX";
    return FitFileName(target, random.size() + kTemporarySuffix.size()) + random + kTemporarySuffix;
}

} // namespace

OutputFile::OutputFile(const wxString& path)
{
    if (path.empty() || wxFileName(path).GetFullName().empty())
        return;
    // A link to the user's file stays a link: the file it names is the one written, in its own
    // folder, also when it is not there yet.
    target_ = FinalTarget(FileSystemName(path));
    if (target_.empty())
        return;
    struct stat info{};
    const bool exists = ::stat(target_.c_str(), &info) == 0;
    if (exists && (S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)))
        return;
    if (exists && !S_ISREG(info.st_mode))
    {
        OpenInPlace();
        return;
    }
    // mkostemps creates the name with O_CREAT | O_EXCL: an existing name, a dangling link
    // included, is never opened, and another name is drawn instead.
    std::string name = TemporaryPattern(target_);
    fd_ = ::mkostemps(name.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC);
    if (fd_ < 0)
        return;
    temporary_ = name;
    if (exists)
    {
        // A file saved by another user (root, say) keeps its owner and group where the system
        // lets us give them; where it does not, the file becomes ours, as any new file would.
        if (::fchown(fd_, info.st_uid, info.st_gid) != 0)
            ::fchown(fd_, static_cast<uid_t>(-1), info.st_gid);
    }
    // A replaced file keeps its permissions (set after the owner, which may clear some); a new
    // one gets those of any new file (mkostemps makes it readable by its owner only).
    const mode_t mode = exists ? (info.st_mode & 07777) : (0666 & ~CreationMask());
    ::fchmod(fd_, mode);
}

void OutputFile::OpenInPlace()
{
    // Not waiting for a reader, should a pipe have taken the device's place since it was looked
    // at; once open, the device is written as any program would.
    fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0)
        return;
    struct stat info{};
    if (::fstat(fd_, &info) != 0 || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || S_ISDIR(info.st_mode))
    {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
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
    ok = ok && ::rename(temporary_.c_str(), target_.c_str()) == 0;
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
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

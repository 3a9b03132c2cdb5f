/*
 * Answers the program's questions to its host: folders derived from the executable's path, the
 * Windows-1252 converter, a deferred exit, and file reading, writing and viewing. Process-wide
 * function pointers let the application install busy-cursor hooks, and let tests install a
 * read-failure hook or a viewer launcher; those two setters return what they replaced so it can be
 * put back. ReadableFile opens once and shares its descriptor among copies, and ReadAt reads by
 * absolute offset. Writing goes through OutputFile, and viewing through an asynchronous xdg-open
 * whose exit status is checked after it ends.
 */
#include "Platform.h"

#include "OutputFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/process.h>
#include <wx/strconv.h>
#include <wx/utils.h>

#include "FileCommon.h"

wxString ProgramFolder()
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
}

wxString ResourcesFolder()
{
    wxFileName dir = wxFileName::DirName(ProgramFolder());
    dir.AppendDir("resources");
    return dir.GetPath();
}

wxString ResourceFile(const wxString& name)
{
    return wxFileName(ResourcesFolder(), name).GetFullPath();
}

wxString DocumentsFolder()
{
    return wxStandardPaths::Get().GetDocumentsDir();
}

wxUniChar PathSeparator()
{
    return wxFileName::GetPathSeparator();
}

wxString FileSystemRoot()
{
    return wxString(PathSeparator());
}

wxMBConv& SystemCodePage()
{
    // A function-local static, built on the first call and shared afterwards, so every caller
    // converts with the same object.
    static wxCSConv conv(wxFONTENCODING_CP1252);
    return conv;
}

void RequestApplicationExit()
{
    if (wxTheApp != nullptr)
        wxTheApp->CallAfter([] {
            if (wxTheApp != nullptr)
                wxTheApp->ExitMainLoop();
        });
}

namespace
{
void (*busyBegin)() = nullptr;
void (*busyEnd)() = nullptr;
} // namespace

void SetBusyCursorHooks(void (*begin)(), void (*end)())
{
    busyBegin = begin;
    busyEnd = end;
}

BusyCursorScope::BusyCursorScope() : end_(nullptr)
{
    // Both hooks are required: a begin with no matching end would leave the cursor busy.
    if (busyBegin != nullptr && busyEnd != nullptr)
    {
        busyBegin();
        end_ = busyEnd;
    }
}

BusyCursorScope::~BusyCursorScope()
{
    if (end_ != nullptr)
        end_();
}

namespace
{
ReadBlockHook readBlockHook = nullptr;
} // namespace

ReadBlockHook SetReadBlockHook(ReadBlockHook hook)
{
    const ReadBlockHook previous = readBlockHook;
    readBlockHook = hook;
    return previous;
}

FileReadResult ReadableFile::Open(const wxString& path)
{
    // Any earlier file is released first, so every failed open leaves Size at 0.
    fd_.reset();
    size_ = 0;
    // Non-blocking, so that opening a FIFO does not wait for a writer; reads of a regular file
    // are not affected.
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FileReadResult::kOpenFailed;
    // The descriptor is closed by this deleter when the last copy of the reader releases it, on
    // destruction or on a new Open.
    fd_ = std::shared_ptr<const int>(new int(fd), [](const int* p) {
        ::close(*p);
        delete p;
    });
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))
        return FileReadResult::kReadFailed;
    if (!S_ISREG(info.st_mode))
        return FileReadResult::kNotRegular;
    // The cap is 256 << 20 = 268,435,456 bytes; a negative size is refused along with larger ones.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > kMaxReadFileBytes)
        return FileReadResult::kTooLarge;
    size_ = static_cast<unsigned long long>(info.st_size);
    return FileReadResult::kComplete;
}

long long ReadableFile::ReadAt(unsigned long long offset, char* buffer, size_t count) const
{
    if (!fd_)
        return -1;
    if (readBlockHook != nullptr && !readBlockHook())
        return -1;
    size_t done = 0;
    while (done < count)
    {
        // Each retry reads at offset + done, so a short read resumes where it stopped; pread
        // leaves the file position that the copies share untouched.
        const ssize_t got = ::pread(*fd_, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // Zero bytes means the end of the file: the count so far is returned, fewer than asked
        // for.
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return static_cast<long long>(done);
}

FileWriteResult WriteFileBytes(const wxString& path, const std::string& bytes)
{
    OutputFile file(path);
    if (!file.IsOpen())
        return FileWriteResult::kOpenFailed;
    const bool written = file.Write(bytes.data(), bytes.size());
    // Commit is called first, so it runs even after a failed write and closes the file and removes
    // the temporary one.
    return file.Commit() && written ? FileWriteResult::kComplete : FileWriteResult::kWriteFailed;
}

bool AppendUtf8(std::string& bytes, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // Empty bytes for non-empty text mean the conversion failed; empty text appends nothing and
    // succeeds.
    if (utf8.length() == 0)
        return text.empty();
    bytes.append(utf8.data(), utf8.length());
    return true;
}

namespace
{
// xdg-open starts, then finds no application for the type or fails to run it: only its exit
// status tells, after the launch has long returned.
class ViewerProcess : public wxProcess
{
public:
    explicit ViewerProcess(const wxString& path) : path_(path) {}
    void OnTerminate(int, int status) override
    {
        // An opener that ends at once is reported from inside the launch, where the launch's
        // own errors are silenced: the message goes out after it.
        if (status != 0)
            wxTheApp->CallAfter([path = path_] { DefaultViewerFailMessage(path); });
        // The process object was made with new for this one launch and frees itself once the child
        // has ended.
        delete this;
    }

private:
    wxString path_;
};

bool LaunchXdgOpen(const wxString& path)
{
    wxString opener;
    wxPathList searchPath;
    searchPath.AddEnvList("PATH");
    // PATH is searched here, so a missing opener gives false before anything is started.
    opener = searchPath.FindAbsoluteValidPath("xdg-open");
    if (opener.empty())
        return false;
    // An absolute path, so that a name beginning with "-" is not taken for an option.
    const wxString file = wxFileName(path).GetAbsolutePath();
    const wchar_t* argv[] = {opener.wc_str(), file.wc_str(), nullptr};
    auto* process = new ViewerProcess(file);
    wxLogNull quiet;
    if (wxExecute(argv, wxEXEC_ASYNC, process) > 0)
        return true;
    // The launch failed, so no termination will come to free the process object: it is deleted
    // here.
    delete process;
    return false;
}

ViewerLauncher viewerLauncher = LaunchXdgOpen;
} // namespace

bool OpenInDefaultViewer(const wxString& path)
{
    return viewerLauncher(path);
}

ViewerLauncher SetViewerLauncher(ViewerLauncher launcher)
{
    ViewerLauncher previous = viewerLauncher;
    // A null launcher restores xdg-open rather than leaving nothing to call.
    viewerLauncher = launcher ? launcher : LaunchXdgOpen;
    return previous;
}

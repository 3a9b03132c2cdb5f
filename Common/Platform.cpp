#include "Platform.h"

#include "OutputFile.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/convauto.h>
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
    static wxCSConv conv(wxFONTENCODING_CP1252);
    return conv;
}

namespace
{
// FF FE or FE FF (UTF-16; the UTF-32 little-endian mark begins alike), or 00 00 FE FF.
bool HasWideByteOrderMark(const unsigned char* b, size_t length)
{
    if (length < 2)
        return false;
    if ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))
        return true;
    return length >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF;
}
} // namespace

wxString DecodeText(const char* bytes, size_t length)
{
    if (HasWideByteOrderMark(reinterpret_cast<const unsigned char*>(bytes), length))
    {
        wxConvAuto conv;
        return wxString(bytes, conv, length);
    }
    if (length >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
    {
        bytes += 3;
        length -= 3;
    }
    if (length == 0)
        return wxString();
    wxString text(bytes, wxConvUTF8, length);
    if (text.empty())
        text = wxString(bytes, SystemCodePage(), length);
    return text;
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

FileReadResult ReadFileBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    // The library's own system-error messages would repeat the program's.
    wxLogNull quiet;
    wxFFile file;
    if (!file.Open(path, "rb"))
        return FileReadResult::kOpenFailed;
    char buffer[65536];
    for (;;)
    {
        const size_t got = file.Read(buffer, sizeof buffer);
        bytes.append(buffer, got);
        if (got < sizeof buffer)
            return file.Error() ? FileReadResult::kReadFailed : FileReadResult::kComplete;
    }
}

FileWriteResult WriteFileBytes(const wxString& path, const std::string& bytes)
{
    OutputFile file(path);
    if (!file.IsOpen())
        return FileWriteResult::kOpenFailed;
    const bool written = file.Write(bytes.data(), bytes.size());
    return file.Commit() && written ? FileWriteResult::kComplete : FileWriteResult::kWriteFailed;
}

bool AppendUtf8(std::string& bytes, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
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
        if (status != 0)
        {
            DefaultViewerFailMessage(path_);
            // The message shows when the program next goes idle: now, not at the next mouse move.
            wxWakeUpIdle();
        }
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
    viewerLauncher = launcher ? launcher : LaunchXdgOpen;
    return previous;
}

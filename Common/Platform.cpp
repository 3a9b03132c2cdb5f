#include "Platform.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/strconv.h>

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

wxString DecodeText(const char* bytes, size_t length)
{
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

#include "FileCommon.h"

#include <sys/stat.h>
#include <unistd.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "ImageWildcard.h"
#include "Platform.h"

namespace
{

// Every normalisation but case folding and environment variables: expanding "$NAME" would
// turn a real file called "cost$HOME.csv" into a different path.
constexpr int PathNormalisation = wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE |
                                   wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT;

bool NormalisedName(const wxString& path, wxFileName& name)
{
    name.Assign(path, wxPATH_NATIVE);
    return name.Normalize(PathNormalisation);
}

void NotRegularFileMessage(const wxString& name)
{
    wxLogError("Error - Not a regular file (a device, a pipe or a socket):\n%s", name);
}

// The program writes to no pipe or socket (a pipe would wait for a reader for ever): when one
// stands at the name of a file that could not be written, that is the reason, and it is given
// instead. True when it was.
bool RefusedAsNotRegular(const wxString& name)
{
    struct stat info{};
    if (::stat(name.fn_str(), &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)))
        return false;
    NotRegularFileMessage(name);
    return true;
}

} // namespace

wxString GetFilePath(const wxString& path)
{
    wxFileName name;
    return NormalisedName(path, name) ? name.GetPath(wxPATH_GET_VOLUME) : wxString();
}

wxString GetFileFullName(const wxString& path)
{
    wxFileName name;
    return NormalisedName(path, name) ? name.GetFullName() : wxString();
}

wxString GetFileExt(const wxString& path)
{
    wxFileName name;
    return NormalisedName(path, name) ? name.GetExt() : wxString();
}

std::string FitFileName(const std::string& path, size_t reserved)
{
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, nameStart);
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t limit = longest > 0 ? static_cast<size_t>(longest) : 255;
    if (path.size() - nameStart + reserved <= limit)
        return path;
    size_t cut = limit > reserved ? limit - reserved : 0;
    while (cut > 0 && (static_cast<unsigned char>(path[nameStart + cut]) & 0xC0) == 0x80)
        --cut;
    return path.substr(0, nameStart + cut);
}

wxString FitFileName(const wxString& path, const wxString& ending)
{
    const wxCharBuffer name = path.fn_str();
    const wxCharBuffer end = ending.fn_str();
    if (name.data() == nullptr || end.data() == nullptr)
        return path + ending;
    const std::string fitted = FitFileName(std::string(name.data(), name.length()), end.length());
    return wxString(fitted.data(), *wxConvFileName, fitted.size()) + ending;
}

wxString StripExtension(const wxString& name, const wxString& suffix)
{
    const size_t lastSep = name.rfind(PathSeparator());
    const size_t lastDot = name.rfind('.');
    if (lastDot == wxString::npos || lastDot == 0 || (lastSep != wxString::npos && lastDot < lastSep))
        return name;

    wxString result;
    if (suffix.empty())
        result = name.substr(0, lastDot);
    else
    {
        const size_t at = name.find(suffix);
        if (at != wxString::npos && at > 0 && (lastSep == wxString::npos || at > lastSep))
            result = name.substr(0, at);
        else
            result = name;
    }
    TrimRightChars(result, ".");
    return result;
}

wxString FindExistingFolder(const wxString& folder)
{
    wxString result = folder;
    wxFileName dir;
    dir.AssignDir(folder);
    while (!result.empty() && !wxDirExists(dir.GetPath(wxPATH_GET_VOLUME)))
    {
        if (dir.GetDirCount() == 0)
            break;
        dir.RemoveLastDir();
        result = dir.GetPath(wxPATH_GET_VOLUME);
    }
    // The file-system root plays the part of a drive root and is never a start folder (also
    // when written as "/." or "//"). A relative folder has no root and means nothing to a dialog.
    if (result.empty() || !dir.IsAbsolute())
        return DocumentsFolder();
    wxFileName folded = wxFileName::DirName(result);
    folded.Normalize(wxPATH_NORM_DOTS);
    if (folded.GetDirCount() == 0)
        return DocumentsFolder();
    return result;
}

bool CanWriteFile(const wxFileName& file)
{
    if (!file.IsOk())
    {
        wxLogError("Error - invalid filename:\n%s\n", file.GetFullPath());
        return false;
    }
    // A bare name lies in the current folder.
    wxFileName target = file;
    if (target.GetDirCount() == 0 && !target.IsAbsolute())
        target.MakeAbsolute();
    if (!target.DirExists())
    {
        wxLogError("Error - folder does not exist:\n%s\n", file.GetFullPath());
        return false;
    }
    if (!target.IsDirWritable())
    {
        wxLogError("Error - no write permission on this folder:\n%s\n", file.GetFullPath());
        return false;
    }
    if (target.FileExists() && !target.IsFileWritable())
    {
        wxLogError("Error - File is in use, or you do not have write permission:\n%s\n",
                   file.GetFullPath());
        return false;
    }
    return true;
}

void OpenFailedMessage(const wxString& name)
{
    if (!RefusedAsNotRegular(name))
        wxLogError("Error - Failed to open file:\n%s", name);
}

void FileRefusedMessage(const wxString& message, const wxString& name)
{
    wxLogError("%s\n%s\n", message, name);
}

void FileNotFoundMessage(const wxString& name)
{
    wxLogError("Error - File not found:\n%s", name);
}

void FileWriteErrorMessage(const wxString& name)
{
    if (!RefusedAsNotRegular(name))
        wxLogError("Error Writing to File:\n%s", name);
}

void FileReadErrorMessage(const wxString& name)
{
    wxLogError("Error Reading from File:\n%s", name);
}

void DefaultViewerFailMessage(const wxString& name)
{
    wxLogError("Failed to open file in default viewer:\n%s", name);
}

void ShowWrittenFile(const wxString& path)
{
    if (!path.empty() && wxFileName::FileExists(path) && !OpenInDefaultViewer(path))
        DefaultViewerFailMessage(wxFileName(path).GetAbsolutePath());
}

namespace
{
FileFormat FormatOfExtension(const wxString& ext)
{
    struct Entry
    {
        const char* ext;
        FileFormat format;
    };
    static const Entry kFormats[] = {{"", FileFormat::kText},       {"txt", FileFormat::kText},
                                     {"csv", FileFormat::kCSV},     {"htm", FileFormat::kHTML},
                                     {"html", FileFormat::kHTML},   {"pdf", FileFormat::kPDF},
                                     {"kml", FileFormat::kKML},     {"json", FileFormat::kGeoJSON},
                                     {"geojson", FileFormat::kGeoJSON}, {"maplist", FileFormat::kMapList}};
    for (const Entry& entry : kFormats)
        if (ext == entry.ext)
            return entry.format;
    return FileFormat::kUnknown;
}

// The picture types the program reads, each with the name a file dialog shows and its spellings;
// a picture is written only under the first.
struct PictureType
{
    ImageFormat format;
    const char* description;
    const char* spellings[2];
};
constexpr PictureType kPictureTypes[] = {
    {ImageFormat::kPNG, "PNG - Portable Network Graphics", {"png", nullptr}},
    {ImageFormat::kJPEG, "JPG - JPEG Format", {"jpg", "jpeg"}},
    {ImageFormat::kBMP, "BMP - Windows Bitmap", {"bmp", nullptr}},
    {ImageFormat::kTIFF, "TIF - Tagged Image File Format", {"tif", "tiff"}},
    {ImageFormat::kTGA, "TGA - Truevision Targa", {"tga", nullptr}},
};

// ext in lower case, without its dot.
ImageFormat ImageFormatOfExtension(const wxString& ext, bool reading)
{
    for (const PictureType& type : kPictureTypes)
        for (int i = 0; i < (reading ? 2 : 1); ++i)
            if (type.spellings[i] && ext == type.spellings[i])
                return type.format;
    return ImageFormat::kNone;
}
} // namespace

FileFormat FileFormatOf(const wxString& path)
{
    return FormatOfExtension(GetFileExt(path).Lower());
}

ImageFormat ImageFormatOf(const wxString& path, bool reading)
{
    return ImageFormatOfExtension(GetFileExt(path).Lower(), reading);
}

wxString ImageReadWildcard()
{
    wxString all, each;
    for (const PictureType& type : kPictureTypes)
    {
        wxString patterns;
        for (const char* spelling : type.spellings)
            if (spelling)
            {
                // File dialogs may match case-sensitively (GTK's does): a camera's "IMG.JPG"
                // must be offered too.
                const wxString ext(spelling);
                patterns << (patterns.empty() ? "" : ";") << "*." << ext << ";*." << ext.Upper();
            }
        all << (all.empty() ? "" : ";") << patterns;
        each << "|" << type.description << "|" << patterns;
    }
    return "All Image Files|" + all + each + "||";
}

bool IsKnownFileExtension(const wxString& ext)
{
    const wxString lower = ext.Lower();
    if (lower.empty())
        return false;
    if (FormatOfExtension(lower) != FileFormat::kUnknown)
        return true;
    if (ImageFormatOfExtension(lower, true) != ImageFormat::kNone)
        return true;
    // The other types the program reads or writes: element sets, map lists.
    static const char* const kOthers[] = {"tle", "gpx", "amg"};
    for (const char* other : kOthers)
        if (lower == other)
            return true;
    return false;
}

void UnsupportedFormatMessage(const wxString& path, const wxString& offered)
{
    wxLogError("The file was not written: its type cannot be written here.\n%s\nChoose a name ending in %s.", path,
               offered);
}

void InsufficientMemoryMessage(const wxString& name)
{
    wxLogError("Insufficient memory to read file:\n%s", name);
}

bool CheckFileRead(FileReadResult result, const wxString& name)
{
    switch (result)
    {
    case FileReadResult::kComplete:
        return true;
    case FileReadResult::kOpenFailed:
        OpenFailedMessage(name);
        break;
    case FileReadResult::kReadFailed:
        FileReadErrorMessage(name);
        break;
    case FileReadResult::kNotRegular:
        NotRegularFileMessage(name);
        break;
    case FileReadResult::kTooLarge:
        wxLogError("Error - File too large to read (over %d MB):\n%s", kMaxReadFileMegabytes, name);
        break;
    }
    return false;
}

bool SaveFileBytes(const wxString& path, const std::string& bytes)
{
    return CheckFileWrite(WriteFileBytes(path, bytes), path);
}

bool CheckFileWrite(FileWriteResult result, const wxString& path)
{
    switch (result)
    {
    case FileWriteResult::kOpenFailed:
        OpenFailedMessage(path);
        return false;
    case FileWriteResult::kWriteFailed:
        FileWriteErrorMessage(path);
        return false;
    case FileWriteResult::kComplete:
        break;
    }
    return true;
}

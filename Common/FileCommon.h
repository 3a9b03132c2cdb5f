#pragma once
// The common file module: taking paths apart, finding a folder for a file dialog to start in,
// checking that an output file can be written, the program's file error messages, and the
// small text routines its line formats are read and written with. Free functions, no state.
// The file dialogs, FontFromText and ColourToText need the GUI library: see FileCommonGui.h.

#include <cstddef>
#include <string>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxFileName;
enum class FileReadResult;
enum class FileWriteResult;
class wxTextInputStream;

// Path pieces of the normalised path (dots folded, "~" expanded, made absolute against the
// current folder). Environment variables are not expanded: a "$" in a file name stays.
wxString GetFilePath(const wxString& path);     // folder, no closing separator
wxString GetFileFullName(const wxString& path); // name and extension
wxString GetFileExt(const wxString& path);      // extension without the dot, case kept

// path with its file name cut at the end, never inside a UTF-8 letter, so that the name and
// reserved more bytes fit the longest name its folder takes (255 bytes where the system does not
// say). The bytes are those of the file system (UTF-8).
std::string FitFileName(const std::string& path, size_t reserved);
// The same for a path and the ending added to it: the cut path followed by ending.
wxString FitFileName(const wxString& path, const wxString& ending);

// name without its extension, or cut before the first occurrence of suffix (case-sensitive)
// when suffix is not empty; trailing dots are removed. Works on the text as passed.
wxString StripExtension(const wxString& name, const wxString& suffix);

// The nearest existing folder of folder, or the user's documents folder when that would be
// the file-system root, or folder is empty or relative.
wxString FindExistingFolder(const wxString& folder);

// True when file may be written; every refusal is logged at error level with its reason.
bool CanWriteFile(const wxFileName& file);

// File error messages, each logged once at error level with the file name. A file that could not
// be opened or written because a pipe or a socket stands at its name, which the program never
// writes, is refused as a file that is not regular instead, in the words of CheckFileRead.
void OpenFailedMessage(const wxString& name);
void FileNotFoundMessage(const wxString& name);
void FileWriteErrorMessage(const wxString& name);
void FileReadErrorMessage(const wxString& name);
void DefaultViewerFailMessage(const wxString& name);
// A read that ran out of memory (a command caught std::bad_alloc).
void InsufficientMemoryMessage(const wxString& name);
// A reader's refusal of a file: message, then the file's name on a line of its own.
void FileRefusedMessage(const wxString& message, const wxString& name);

// True when result says the file was read; otherwise logs why not, once: OpenFailedMessage,
// FileReadErrorMessage, or the refusal of a device or pipe, or of a file larger than the
// program reads (kMaxReadFileBytes).
bool CheckFileRead(FileReadResult result, const wxString& name);

// Opens a file just written in the default viewer when path is not empty and the file exists;
// a viewer that cannot be started, or that fails, is reported with DefaultViewerFailMessage.
void ShowWrittenFile(const wxString& path);

// The kinds of file the program writes, as the extension of a file's name asks for them.
enum class FileFormat
{
    kUnknown,
    kText,    // "txt", or no extension
    kCSV,     // "csv"
    kHTML,    // "htm" or "html"
    kPDF,     // "pdf"
    kKML,     // "kml"
    kGeoJSON, // "json" or "geojson"
    kMapList, // "maplist"
};
// The format the extension of path names, compared without regard to case.
FileFormat FileFormatOf(const wxString& path);
// Whether ext (without its dot, any case) names a type of file the program reads or writes. Any
// other text after a name's last dot ("Washington, D.C.", "report.v2") belongs to the name.
bool IsKnownFileExtension(const wxString& ext);
// The picture types, by the extension of a path (any case). Pictures are written only under the
// first spelling of their type ("jpg", "tif"); reading also takes the others ("jpeg", "tiff").
enum class ImageFormat
{
    kNone,
    kPNG,
    kJPEG,
    kBMP,
    kTIFF,
    kTGA,
};
ImageFormat ImageFormatOf(const wxString& path, bool reading);
// Logs at error level that path was not written because its type is none that this writer
// produces; offered names the endings it can write (".pdf or .htm").
void UnsupportedFormatMessage(const wxString& path, const wxString& offered);

// Text routines. The token readers take what they read off the front of text; the caller
// calls again on what is left. None of them reports anything: text that does not fit gives
// zeros, empty fields or false.
void TrimLeftChars(wxString& text, const wxString& set);
void TrimRightChars(wxString& text, const wxString& set);
int ReadIntToken(wxString& text);
double ReadDoubleToken(wxString& text, bool skipSeparator);
// As above; whole tells whether text started with a number standing on its own, neither missing
// (read as 0) nor the front of a word such as "12abc".
double ReadDoubleToken(wxString& text, bool skipSeparator, bool& whole);
// ReadDoubleToken, and whether text started with a number at all: "undefined", "no" and an
// empty text read as 0 there. Not-a-number and infinities are numbers here, for the caller's
// range check to refuse.
bool ReadNumberToken(wxString& text, bool skipSeparator, double& value);
wxString NextCSVField(wxString& text, wxChar separator);
wxArrayString SplitLines(const wxString& text);
// The tab-separated cells of a report row; a tab at the end opens no further cell.
wxArrayString SplitTabbedCells(const wxString& text);
wxString CSVQuote(const wxString& text);
// text as a message quotes it: whole up to maxLength characters, else its first maxLength and
// "\u2026", so that a line of a file, however long, cannot make a message wider than the screen.
constexpr size_t kMaxQuotedChars = 60;
wxString QuotedExcerpt(const wxString& text, size_t maxLength = kMaxQuotedChars);
// A label as the pickers' lists and the plots show it: cut the same way at kMaxShownLabelChars.
// Measuring and drawing a label of megabytes (one line of a file) would hold a window up for
// minutes.
constexpr size_t kMaxShownLabelChars = 200;
wxString ShownLabel(const wxString& text);
// Each line end in text a blank, in place: LF, VT, FF, CR, CR LF (one blank), NEL, LS and PS.
// The line formats end their lines at LF and CR only; the others may still be inside a name.
void BlankLineEnds(wxString& text);
// text on one line: the line ends at its ends dropped, each one inside it a blank (as
// BlankLineEnds); blanks and tabs stay. A name typed or read is written to a line-based file so,
// and reads back alike.
wxString TextOnOneLine(const wxString& text);
// A name read from a file (a KML or GPX element's decoded text, a GeoJSON name) as one line, for
// a label: the white space and line ends around it dropped, and each line end inside it a blank
// (as BlankLineEnds), so that a label never wraps a field or splits a report line.
wxString TextAsLabel(const wxString& text);
wxString HTMLEscape(const wxString& text);
wxString MakeSafeFileName(const wxString& name);
int HexByte(wxString& text);
bool NextXMLTag(wxString& text, wxString& tag);
wxString XMLTagName(const wxString& tag, bool* endTag, bool* emptyTag);
void StripXMLTags(wxString& text);
bool ReadUntilMarker(wxString& text, wxTextInputStream& input, const wxString& marker);

// True when result says the file at path was written whole; otherwise logs why not: a failure
// to open it with OpenFailedMessage, a failed write, flush or close with FileWriteErrorMessage.
bool CheckFileWrite(FileWriteResult result, const wxString& path);

// Writes bytes as the whole content of the file at path, failures reported by CheckFileWrite.
// True when every byte reached the file.
bool SaveFileBytes(const wxString& path, const std::string& bytes);

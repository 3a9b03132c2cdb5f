#pragma once
// The one place for what the program takes from its host system: where its files lie,
// the path conventions and the 8-bit code page that text files fall back to.

#include <memory>
#include <string>

#include <wx/string.h>

class wxMBConv;

// Folder of the running executable (the help book lies there).
wxString ProgramFolder();

// The data files' folder: "resources" beside the executable, in the build tree and in an
// installed tree alike.
wxString ResourcesFolder();

// Full path of a file in the resources folder.
wxString ResourceFile(const wxString& name);

// The user's documents folder, where file dialogs start when nothing better is known.
wxString DocumentsFolder();

// The separator between folder names, and the root that a path with no parent ends in.
wxUniChar PathSeparator();
wxString FileSystemRoot();

// The "system code page" of text files that are not UTF-8: Windows-1252, which also maps
// the bytes 0x80..0x9F to printable characters, so no byte is ever lost.
wxMBConv& SystemCodePage();

// Text of a file read in one piece: UTF-16 or UTF-32 when it starts with their byte-order mark,
// UTF-8 (with or without its mark) when the bytes are valid UTF-8, otherwise the system code page.
// Defined with TextLineReader, which decodes files block by block by the same rules.
wxString DecodeText(const char* bytes, size_t length);

// The largest file the program reads. No list, element-set, map or ephemeris file comes near
// it; it keeps a file chosen by mistake (a disc image, a video) from taking all the memory.
constexpr int kMaxReadFileMegabytes = 256;
constexpr unsigned long long kMaxReadFileBytes = static_cast<unsigned long long>(kMaxReadFileMegabytes) << 20;

enum class FileReadResult
{
    kComplete,
    kOpenFailed,
    kReadFailed, // opened, but its bytes could not be read (a folder, a device error)
    kNotRegular, // a device, a pipe or a socket: it may never end
    kTooLarge,   // more than kMaxReadFileBytes
};

// A regular file opened for reading at any offset. Copies share the open file and each reads
// where it wants, so a reader copied to scan the file again leaves the original where it was.
class ReadableFile
{
public:
    // Opens path without waiting for a writer (a FIFO); refuses what is not a regular file and
    // files above kMaxReadFileBytes.
    FileReadResult Open(const wxString& path);
    unsigned long long Size() const { return size_; }
    // Up to count bytes from offset into buffer: the number read, fewer at the end of the file,
    // -1 on a read error.
    long long ReadAt(unsigned long long offset, char* buffer, size_t count) const;

private:
    std::shared_ptr<const int> fd_;
    unsigned long long size_ = 0;
};

// Tests put here what a block read is to meet first (an allocation that fails, or a disc error:
// false makes the read fail as one would); returns the hook it replaced. Null, the default,
// does nothing.
using ReadBlockHook = bool (*)();
ReadBlockHook SetReadBlockHook(ReadBlockHook hook);

// Asks the application to end once the current event has been handled, as a posted quit
// message does; without an application object it does nothing.
void RequestApplicationExit();

// The busy cursor. The core library has no windows, so the application registers how to show
// and hide it (wxBeginBusyCursor with its own cursor, wxEndBusyCursor); until then, and in
// programs without windows, a BusyCursorScope does nothing.
void SetBusyCursorHooks(void (*begin)(), void (*end)());

// Shows the busy cursor for its lifetime, so every way out of a command ends it.
class BusyCursorScope
{
public:
    BusyCursorScope();
    ~BusyCursorScope();
    BusyCursorScope(const BusyCursorScope&) = delete;
    BusyCursorScope& operator=(const BusyCursorScope&) = delete;

private:
    // The end hook in force when the cursor was shown: the one that matches its begin.
    void (*end_)();
};

// Writes bytes as the whole new content of path through an OutputFile: the old file stays as it
// was unless every byte reached the disc. Logs nothing.
enum class FileWriteResult
{
    kComplete,
    kOpenFailed,
    kWriteFailed,
};
FileWriteResult WriteFileBytes(const wxString& path, const std::string& bytes);

// The UTF-8 byte-order mark that the program's list and CSV files start with.
inline const std::string Utf8ByteOrderMark = "\xEF\xBB\xBF";

// Text as UTF-8 bytes; false when some character cannot be converted, which callers count as a
// failed write rather than let text vanish from the file.
bool AppendUtf8(std::string& bytes, const wxString& text);

// Opens a written file in the desktop's default application for its type (the browser for
// HTML) through xdg-open, started with an argument vector and never through a shell. False when
// the opener cannot be started; when it starts but ends with a failure (no application for the
// type), DefaultViewerFailMessage says so once it has ended.
bool OpenInDefaultViewer(const wxString& path);
// Tests put a recorder in place of the launch; returns the launcher it replaced.
using ViewerLauncher = bool (*)(const wxString& path);
ViewerLauncher SetViewerLauncher(ViewerLauncher launcher);

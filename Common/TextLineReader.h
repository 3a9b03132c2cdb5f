#pragma once
// A text file read the way the program reads every line format: decoded as UTF-16 or UTF-32 when
// it starts with their byte-order mark, else as UTF-8 (with or without its mark) when the whole
// file is valid UTF-8, else in the system code page; a file that is text in none of them (a
// picture, a program) gives no lines. Handed out line by line, LF, CR LF and CR all ending a
// line. A last line without a line end is a line like any other, and a NUL byte is
// an ordinary character, not the end of the file.
//
// The file is read in blocks: once to settle the encoding, then again as lines are taken, so the
// memory held is a block and the current line, never the whole file. Only regular files of at
// most kMaxReadFileBytes are read (a FIFO or a device may never end).

#include <string>
#include <vector>

#include <wx/string.h>

#include "Platform.h"

class TextLineReader
{
public:
    // Why a file gives no lines, as ReadableFile tells it (CheckFileRead in the common file
    // module logs each in the program's words).
    using Status = FileReadResult;
    static constexpr Status kOk = FileReadResult::kComplete;
    static constexpr Status kOpenFailed = FileReadResult::kOpenFailed; // could not be opened
    static constexpr Status kReadFailed = FileReadResult::kReadFailed; // a folder, a device error
    static constexpr Status kNotRegular = FileReadResult::kNotRegular; // a device, a pipe, a socket
    static constexpr Status kTooLarge = FileReadResult::kTooLarge;     // over kMaxReadFileBytes

    // Bytes read and decoded at a time: large enough that reading costs little per byte, small
    // enough that the block, its decoded text (4 bytes a character) and the text not yet handed
    // out stay well under a megabyte together, next to a list of a few megabytes.
    static constexpr size_t kBlockBytes = 64 << 10;

    // Opens the file and settles its encoding; reports nothing, see GetStatus.
    explicit TextLineReader(const wxString& path);

    // Lines of text already in memory (the same splitting, for tests and fuzzing).
    static TextLineReader FromText(const wxString& text);

    // kReadFailed also when a block could not be read after lines were taken.
    Status GetStatus() const { return status_; }

    // Takes the next line, without its line end, into line. False, with line empty, when the
    // text is exhausted, or when a block failed to read: the part of a line before the failed
    // block is not handed out as if it were the whole line.
    bool NextLine(wxString& line);

    // The next line, or an empty text when none is left.
    wxString ReadLine();

    // True when every line has been taken.
    bool AtEnd() const { return pos_ >= text_.length() && next_ >= end_; }

    // For tests: the characters the search for line ends has looked at so far. Each is looked at
    // once (a CR at a block's end twice), so reading stays linear in the length of a line.
    unsigned long long CharactersSearched() const { return searched_; }

    // How a file's bytes become text.
    enum class Encoding
    {
        kUtf8,
        kCodePage,
        kUtf16LE,
        kUtf16BE,
        kUtf32LE,
        kUtf32BE,
        kNone, // bytes that convert neither in the encoding their mark names nor (without a
               // mark) as UTF-8 or in the code page: no text, as the library gives
    };

private:
    TextLineReader() = default;

    // Decodes the next block onto the text; false when nothing more is left.
    bool ReadBlock();

    ReadableFile file_;
    Encoding encoding_ = Encoding::kUtf8;
    unsigned long long next_ = 0; // the next byte to decode
    unsigned long long end_ = 0;  // the end of the bytes to decode
    wxString text_;               // decoded text not yet handed out, from pos_
    size_t pos_ = 0;
    // Where the search for the current line's end goes on: the text from pos_ to here holds no
    // line end, so a line of many blocks is searched once, not again at each block.
    size_t scanned_ = 0;
    unsigned long long searched_ = 0;
    // Kept from block to block: fresh buffers of megabytes each time cost more than the reading.
    std::string block_;
    std::wstring wide_;
    Status status_ = kOk;
};

// All lines of a text, split as TextLineReader does.
std::vector<wxString> SplitTextLines(const wxString& text);

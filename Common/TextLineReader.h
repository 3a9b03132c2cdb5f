#pragma once
// A text file read the way the program reads every line format: the whole file decoded at once
// by DecodeText (UTF-8 with or without a byte-order mark, else the system code page), then
// handed out line by line, LF, CR LF and CR all ending a line. A last line without a line end is
// a line like any other, and a NUL byte is an ordinary character, not the end of the file.

#include <vector>

#include <wx/string.h>

class TextLineReader
{
public:
    enum Status
    {
        kOk,
        kOpenFailed, // the file could not be opened
        kReadFailed, // it opened, but reading its bytes failed (a folder, a device error)
    };

    // Reads and decodes the whole file; reports nothing, see GetStatus.
    explicit TextLineReader(const wxString& path);

    // Lines of text already in memory (the same splitting, for tests and fuzzing).
    static TextLineReader FromText(const wxString& text);

    Status GetStatus() const { return status_; }

    // Takes the next line, without its line end, into line. False, with line empty, when the
    // text is exhausted.
    bool NextLine(wxString& line);

    // The next line, or an empty text when none is left.
    wxString ReadLine();

    // True when every line has been taken.
    bool AtEnd() const { return pos_ >= text_.length(); }

private:
    TextLineReader() = default;

    wxString text_;
    size_t pos_ = 0;
    Status status_ = kOk;
};

// All lines of a text, split as TextLineReader does.
std::vector<wxString> SplitTextLines(const wxString& text);

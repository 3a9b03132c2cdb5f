#pragma once
// The line-by-line tag scanner of the GPX and KML readers: the current line of a text file and
// a position in it, with the cuts those readers make (the next tag, the text up to the next
// tag, a token, a skip to a marker on this or a later line). It works by position rather than
// by cutting text off the front of the line, so a file written on one long line reads in time
// proportional to its length.

#include <wx/string.h>

#include "TextLineReader.h"

class TagScanner
{
public:
    // Scans the lines input has not handed out yet (a copy: rescanning needs only a fresh one).
    explicit TagScanner(const TextLineReader& input) : input_(input) {}

    // Skips white space on the current line; true when nothing is left of it.
    bool SkipSpace();
    // Skips white space and reads lines until one has text left; false when the input ends
    // first. This is where an element's text is looked for.
    bool NextText();
    // Takes the next line whole; false when the input has ended.
    bool NextLine();

    // At a complete tag ("<" here and a ">" later on the line): takes it, "<" to ">".
    bool TakeTag(wxString& tag);
    // The rest of the line up to the next "<" (all of it when there is none), left in place.
    wxString TextBeforeTag() const;
    // Takes what TextBeforeTag gives.
    wxString TakeTextBeforeTag();
    // Takes the text up to the next white space or "<": one coordinate tuple or number.
    wxString TakeToken();
    // Drops the text up to the next "<" (to the end of the line when there is none).
    void DropToTag();
    // Takes count characters.
    wxString Take(size_t count);
    void DropLine() { pos_ = line_.length(); }

    // Skips text and lines until marker, which the position is then at; false, with the line
    // used up, when the input ends first.
    bool SkipToMarker(const wxString& marker);

    bool StartsWith(const wxString& text) const { return line_.compare(pos_, text.length(), text) == 0; }
    // Offset of text from the position, or wxString::npos.
    size_t Find(const wxString& text) const;
    wxString Rest() const { return line_.substr(pos_); }
    // Whether the lines were read to the end of the input; see TextLineReader::GetStatus.
    TextLineReader::Status GetStatus() const { return input_.GetStatus(); }

private:
    TextLineReader input_;
    wxString line_;
    size_t pos_ = 0;
};

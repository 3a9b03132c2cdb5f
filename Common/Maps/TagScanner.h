#pragma once
// The line-by-line tag scanner of the GPX and KML readers: the current line of a text file and
// a position in it, with the cuts those readers make (the next tag past any comment or CDATA
// section, the text up to the next tag, a token). It works by position rather than
// by cutting text off the front of the line, and searches each line once, also for a tag that
// goes on over several lines, so a file reads in time proportional to its length.

#include <wx/string.h>

#include "TextLineReader.h"

class TagScanner
{
public:
    // Scans the lines input has not handed out yet (a copy: rescanning needs only a fresh one).
    explicit TagScanner(const TextLineReader& input) : input_(input) {}

    // Skips white space on the current line; true when nothing is left of it.
    bool SkipSpace();
    // Skips white space, line ends and comments until text or markup other than a comment is
    // left; false when the input ends first. This is where an element's text is looked for: a
    // comment is no part of it, wherever it stands.
    bool NextText();
    // At "<!--": passes over the comment through its "-->", however many lines it runs over;
    // false when not at one. An unclosed comment uses up the input.
    bool SkipComment();
    // Takes the next line whole; false when the input has ended.
    bool NextLine();

    // Takes the next tag, dropping the text before it and passing over comments and CDATA
    // sections whole, however many lines they run over (what they hold is no markup). False when
    // the input ends first.
    bool NextTag(wxString& tag);
    // At a tag ("<" here): takes it, "<" to the ">" that ends it, which may lie on a later line
    // (other programs write a tag's attributes one a line); the lines are joined with a blank, as
    // XML takes a line end between attributes. A ">" inside a quoted attribute value does not end
    // an element's tag.
    // False when not at "<", or, with the input used up, when no ">" follows; the line the tag
    // began on and its text there are then kept (see UnclosedTagLine).
    bool TakeTag(wxString& tag);
    // At "<![CDATA[": takes the section's text as written, from its first character that is not
    // white space (on a later line when the opener ends its line) up to the "]]>", over any
    // number of lines, joined with "\n"; all that is left when no "]]>" follows. The section is
    // passed over through its "]]>". False when the input ends before any text.
    bool TakeCData(wxString& text);
    // Takes the text of the element whose start tag was just taken: the white space, line ends
    // and comments before it passed over, then a CDATA section (section set; see TakeCData) or
    // the text up to the next tag (see TakeTextBeforeTag), escapes not decoded. False, with text
    // empty, when the input ends before any text.
    bool TakeElementText(wxString& text, bool& section);
    // The rest of the line up to the next "<" (all of it when there is none), left in place.
    wxString TextBeforeTag() const;
    // Takes the text up to the next "<" that opens no comment, over any number of lines, joined
    // with "\n", passing over the comments in it (also one that runs on over lines).
    wxString TakeTextBeforeTag();
    // Takes the text up to the next white space or "<": one coordinate tuple or number.
    wxString TakeToken();
    // Drops the text up to the next "<" (to the end of the line when there is none).
    void DropToTag();
    // Takes count characters.
    wxString Take(size_t count);
    void DropLine() { pos_ = line_.length(); }

    bool StartsWith(const wxString& text) const { return line_.compare(pos_, text.length(), text) == 0; }
    // Offset of text from the position, or wxString::npos.
    size_t Find(const wxString& text) const;
    wxString Rest() const { return line_.substr(pos_); }
    // Whether the lines were read to the end of the input; see TextLineReader::GetStatus.
    TextLineReader::Status GetStatus() const { return input_.GetStatus(); }
    // The number of the line, from 1, on which a tag began that the input ended inside; 0 when
    // none did. UnclosedTagText is that tag's text on its first line.
    size_t UnclosedTagLine() const { return unclosedTagLine_; }
    const wxString& UnclosedTagText() const { return unclosedTagText_; }

private:
    // Skips text and lines through the end of marker; false, with the line used up, when the
    // input ends first.
    bool SkipPast(const wxString& marker);
    // Skips white space and reads lines until one has text left; false when the input ends first.
    bool NextNonSpace();

    TextLineReader input_;
    wxString line_;
    size_t pos_ = 0;
    size_t lineNumber_ = 0;
    size_t unclosedTagLine_ = 0;
    wxString unclosedTagText_;
};

// text with the XML escapes in it decoded: the five predefined entities and character references
// (decimal "&#233;" and hexadecimal "&#xE9;"). An "&" that starts none of them, or a reference
// to a character XML cannot hold, stays as written.
wxString DecodeXMLText(const wxString& text);

// The value of the attribute name (matched with case) of an element's start tag, in single or
// double quotes, as written (escapes are not decoded); false when the tag has no such attribute.
bool ReadXMLAttribute(const wxString& tag, const wxString& name, wxString& value);

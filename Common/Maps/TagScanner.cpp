/*
 * Pulls tags, text and attributes out of XML-like input read line by line, without building a
 * tree. TagScanner holds the current line (line_), a position in it (pos_) and a count of lines
 * read (lineNumber_), and reads further lines from input_ whenever a tag, comment, CDATA section
 * or text runs past a line end. NextTag returns each tag whole and skips blanks, comments, CDATA
 * sections and text between tags; TakeElementText reads the text that follows a tag. The free
 * functions decode entity and character references and read one attribute value from a tag string.
 * When input ends inside such a construct the scanner calls DropLine, and for a tag it also
 * records the line and first-line text where the tag began.
 */
#include "TagScanner.h"

#include <algorithm>

namespace
{

bool IsSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The longest escape looked for after an "&", ";" included: "#x10FFFF;" with a few leading
// zeros. A bound, so that a text of many "&" and no ";" is not searched again from each.
constexpr size_t kMaxEscapeChars = 16;

// The character a character reference ("#233", "#xE9") names; 0 when it names none XML holds.
wxUint32 ReferencedChar(const wxString& reference)
{
    // The reference still holds its leading "#", so a second character of x or X means hex; for
    // example "#xE9" reads digits from index 2, giving 0xE9 = 233.
    const bool hex = reference.length() > 1 && (reference[1] == 'x' || reference[1] == 'X');
    const size_t first = hex ? 2 : 1;
    if (reference.length() <= first)
        return 0;
    wxUint32 code = 0;
    for (size_t i = first; i < reference.length(); ++i)
    {
        const wxUniChar c = reference[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return 0;
        code = code * (hex ? 16 : 10) + static_cast<wxUint32>(digit);
        // Checked after every digit, so a long run of digits stops before the value can overflow:
        // anything up to 0x10FFFF times 16 still fits in 32 bits.
        if (code > 0x10FFFF)
            return 0;
    }
    // This leaves out control characters, surrogates and 0xFFFE and 0xFFFF. A 0 result also stands
    // for "none", which works because NUL is no XML character.
    const bool xmlChar = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                         (code >= 0xE000 && code <= 0xFFFD) || code >= 0x10000;
    return xmlChar ? code : 0;
}

// The character the escape between "&" and ";" stands for; 0 when it is none.
wxUint32 EscapedChar(const wxString& escape)
{
    // Names are matched case-sensitively, and any other name gives 0, so its "&" is kept as
    // written.
    if (escape == wxS("amp"))
        return '&';
    if (escape == wxS("lt"))
        return '<';
    if (escape == wxS("gt"))
        return '>';
    if (escape == wxS("quot"))
        return '"';
    if (escape == wxS("apos"))
        return '\'';
    if (escape.StartsWith(wxS("#")))
        return ReferencedChar(escape);
    return 0;
}

} // namespace

wxString DecodeXMLText(const wxString& text)
{
    size_t amp = text.find('&');
    if (amp == wxString::npos)
        return text;
    wxString decoded;
    decoded.reserve(text.length());
    size_t pos = 0;
    while (amp != wxString::npos)
    {
        decoded.append(text, pos, amp - pos);
        pos = amp + 1;
        // The search for ";" stops at kMaxEscapeChars or at the next "&". In "&&amp;" the first
        // "&" stays literal and the second decodes, and in "a &amp b" there is no ";", so the
        // whole text comes back unchanged.
        const size_t limit = std::min(text.length(), pos + kMaxEscapeChars);
        size_t semicolon = pos;
        while (semicolon < limit && text[semicolon] != ';' && text[semicolon] != '&')
            ++semicolon;
        const wxUint32 c = semicolon < limit && text[semicolon] == ';'
                               ? EscapedChar(text.substr(pos, semicolon - pos))
                               : 0;
        if (c != 0)
        {
            // For "x&lt;y": "x" is copied, EscapedChar("lt") gives '<', pos moves past the ";",
            // then "y" is appended, giving "x<y".
            decoded += wxUniChar(c);
            pos = semicolon + 1;
        }
        else
            decoded += '&';
        amp = text.find('&', pos);
    }
    decoded.append(text, pos, wxString::npos);
    return decoded;
}

// Expects the tag to start with "<" and the element name. The raw, undecoded value is returned.
// The result is false when a pair is malformed before the name is met, or when the scan reaches
// "/" or ">" without finding it.
bool ReadXMLAttribute(const wxString& tag, const wxString& name, wxString& value)
{
    const size_t length = tag.length();
    const auto skipSpace = [&](size_t i) {
        while (i < length && IsSpace(tag[i]))
            ++i;
        return i;
    };
    // Past "<" and the element's name; then name="value" pairs, blanks allowed around the "=".
    size_t i = 1;
    while (i < length && !IsSpace(tag[i]) && tag[i] != '/' && tag[i] != '>')
        ++i;
    for (;;)
    {
        i = skipSpace(i);
        const size_t nameStart = i;
        while (i < length && !IsSpace(tag[i]) && tag[i] != '=' && tag[i] != '/' && tag[i] != '>')
            ++i;
        const size_t nameEnd = i;
        i = skipSpace(i);
        if (nameEnd == nameStart || i >= length || tag[i] != '=')
            return false;
        i = skipSpace(i + 1);
        if (i >= length || (tag[i] != '"' && tag[i] != '\''))
            return false;
        // The value ends at the next quote of the same kind, so the other kind of quote may appear
        // inside it.
        const size_t close = tag.find(tag[i], i + 1);
        if (close == wxString::npos)
            return false;
        if (tag.compare(nameStart, nameEnd - nameStart, name) == 0 && nameEnd - nameStart == name.length())
        {
            value = tag.substr(i + 1, close - i - 1);
            return true;
        }
        i = close + 1;
    }
}

bool TagScanner::SkipSpace()
{
    const size_t length = line_.length();
    while (pos_ < length && IsSpace(line_[pos_]))
        ++pos_;
    // True when the current line has nothing left from pos_.
    return pos_ >= length;
}

bool TagScanner::NextNonSpace()
{
    while (SkipSpace())
    {
        // Reads line after line until it finds a non-blank character; this returns false only at
        // the end of input.
        if (!NextLine())
            return false;
    }
    return true;
}

bool TagScanner::NextText()
{
    for (;;)
    {
        if (!NextNonSpace())
            return false;
        if (!SkipComment())
            return true;
    }
}

bool TagScanner::SkipComment()
{
    static const wxString opener = wxS("<!--");
    if (!StartsWith(opener))
        return false;
    pos_ += opener.length();
    // SkipPast may read many lines; an unclosed comment uses up the rest of the input, yet this
    // still returns true.
    SkipPast(wxS("-->"));
    return true;
}

bool TagScanner::NextLine()
{
    // pos_ is reset first, so a position from the old line never indexes the new one.
    pos_ = 0;
    if (!input_.NextLine(line_))
        return false;
    ++lineNumber_;
    return true;
}

bool TagScanner::NextTag(wxString& tag)
{
    static const wxString cdataOpener = wxS("<![CDATA[");
    for (;;)
    {
        if (SkipSpace())
        {
            // Every tag of a last line without a line end is taken too.
            if (!NextLine())
                return false;
        }
        else if (SkipComment())
            continue;
        else if (StartsWith(cdataOpener))
        {
            pos_ += cdataOpener.length();
            // A CDATA section is skipped whole because its text may hold "<". An unclosed section
            // ends the scan.
            if (!SkipPast(wxS("]]>")))
                return false;
        }
        else if (TakeTag(tag))
            return true;
        else
        {
            // Text between tags (a tag that never closes has used up the input).
            DropToTag();
        }
    }
}

bool TagScanner::TakeTag(wxString& tag)
{
    // Cleared so that a false return leaves the tag empty.
    tag.clear();
    if (pos_ >= line_.length() || line_[pos_] != '<')
        return false;
    // Quotes matter in an element's tag only: a declaration's or processing instruction's text
    // may hold a lone apostrophe.
    const bool element = pos_ + 1 >= line_.length() || (line_[pos_ + 1] != '!' && line_[pos_ + 1] != '?');
    // This sits outside the lambda, so a value whose quote opens on one line is still open while
    // the next line is searched. In <a t="x> then y">, the first ">" lies inside the quotes and
    // does not end the tag.
    wxUniChar quote = 0; // the quote of the attribute value being read, kept from line to line
    // The end of the tag on the current line from from, or npos.
    const auto findEnd = [&](size_t from) {
        if (!element)
            return line_.find('>', from);
        const size_t length = line_.length();
        for (size_t i = from; i < length; ++i)
        {
            const wxUniChar c = line_[i];
            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                return i;
        }
        return wxString::npos;
    };
    size_t close = findEnd(pos_ + 1);
    if (close != wxString::npos)
    {
        tag = line_.substr(pos_, close + 1 - pos_);
        pos_ = close + 1;
        return true;
    }
    // The tag goes on over the next lines; each is searched once, however many there are.
    tag = line_.substr(pos_);
    // Kept so that an unclosed tag is reported at the line where it began, with only that line's
    // text.
    const size_t startLine = lineNumber_;
    const size_t firstLength = tag.length();
    for (;;)
    {
        if (!NextLine())
        {
            unclosedTagLine_ = startLine;
            unclosedTagText_ = tag.Left(firstLength);
            tag.clear();
            DropLine();
            return false;
        }
        // A line break inside a tag becomes a blank, which ReadXMLAttribute treats as the space
        // between pairs.
        tag += ' ';
        close = findEnd(0);
        if (close != wxString::npos)
        {
            tag.append(line_, 0, close + 1);
            pos_ = close + 1;
            return true;
        }
        tag += line_;
    }
}

bool TagScanner::TakeCData(wxString& text)
{
    text.clear();
    static const wxString opener = wxS("<![CDATA[");
    if (!StartsWith(opener))
        return false;
    pos_ += opener.length();
    // What the section holds is text, also what looks like a comment.
    if (!NextNonSpace())
        return false;
    for (;;)
    {
        // Find counts from pos_, so Take(end) takes just the content, and adding 3 steps past
        // "]]>".
        const size_t end = Find(wxS("]]>"));
        if (end != wxString::npos)
        {
            text += Take(end);
            pos_ += 3;
            return true;
        }
        text += Rest();
        if (!NextLine())
        {
            DropLine();
            // An unclosed section still returns true, with its text gathered up to the end of
            // input and lines joined by "\n".
            return true;
        }
        text += '\n';
    }
}

bool TagScanner::TakeElementText(wxString& text, bool& section)
{
    text.clear();
    section = false;
    // Comments before the text are skipped. The result is false only when input ends first;
    // section reports whether the text came from CDATA.
    if (!NextText())
        return false;
    section = StartsWith(wxS("<![CDATA["));
    if (section)
        return TakeCData(text);
    text = TakeTextBeforeTag();
    return true;
}

wxString TagScanner::TextBeforeTag() const
{
    // Leaves pos_ unchanged and looks only at the current line.
    const size_t open = line_.find('<', pos_);
    return line_.substr(pos_, open == wxString::npos ? wxString::npos : open - pos_);
}

wxString TagScanner::TakeTextBeforeTag()
{
    wxString text;
    for (;;)
    {
        const size_t open = line_.find('<', pos_);
        if (open == wxString::npos)
        {
            text.append(line_, pos_, wxString::npos);
            if (!NextLine())
            {
                DropLine();
                return text;
            }
            text += '\n';
            continue;
        }
        text.append(line_, pos_, open - pos_);
        pos_ = open;
        // Comments inside the text are dropped and reading goes on. It stops at the first "<" that
        // does not open a comment and leaves pos_ on it.
        if (!SkipComment())
            return text;
    }
}

wxString TagScanner::TakeToken()
{
    const size_t length = line_.length();
    size_t end = pos_;
    // The token is empty when pos_ already stands at a blank or "<".
    while (end < length && !IsSpace(line_[end]) && line_[end] != '<')
        ++end;
    const wxString token = line_.substr(pos_, end - pos_);
    pos_ = end;
    return token;
}

void TagScanner::DropToTag()
{
    const size_t open = line_.find('<', pos_);
    // Stays on the current line: with no "<" left, pos_ goes to the line end.
    pos_ = open == wxString::npos ? line_.length() : open;
}

wxString TagScanner::Take(size_t count)
{
    // substr stops at the line end, and pos_ moves by the length actually taken, so it never
    // passes the end of the line.
    const wxString text = line_.substr(pos_, count);
    pos_ += text.length();
    return text;
}

bool TagScanner::SkipPast(const wxString& marker)
{
    for (;;)
    {
        const size_t at = line_.find(marker, pos_);
        if (at != wxString::npos)
        {
            pos_ = at + marker.length();
            return true;
        }
        // Keeps reading lines until the marker turns up. If input ends first, DropLine is called
        // and the result is false.
        if (!NextLine())
        {
            DropLine();
            return false;
        }
    }
}

size_t TagScanner::Find(const wxString& text) const
{
    const size_t at = line_.find(text, pos_);
    // The offset is counted from pos_, not from the start of the line.
    return at == wxString::npos ? wxString::npos : at - pos_;
}

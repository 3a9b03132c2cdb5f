// The text half of the common file module: tokens, CSV fields, quoting and escaping, safe
// file names and a tag scanner for the XML-like formats read line by line.
#include "FileCommon.h"

#include <climits>
#include <clocale>
#include <cwchar>
#include <string>

#include <wx/filename.h>
#include <wx/stream.h>
#include <wx/txtstrm.h>

namespace
{

// Takes one field off text from pos on, leaving pos after the field and its separator.
// SplitLines walks a whole file with it, so nothing is erased from the front on the way.
wxString TakeCSVField(const wxString& text, size_t& pos, wxChar separator)
{
    wxString field;
    bool quoted = false;
    wxUniChar previous = ' ';
    const size_t length = text.length();
    while (pos < length)
    {
        const wxUniChar c = text[pos++];
        if (c == '"')
        {
            const bool wasQuoted = quoted;
            quoted = !quoted;
            // A doubled quote inside a quoted part stands for one quote.
            if (!wasQuoted && previous == '"')
                field += '"';
            previous = c;
            if (separator == '"' && wasQuoted)
                break;
            continue;
        }
        if (c == separator && !quoted)
            break;
        field += c;
        previous = c;
    }
    return field;
}

// Numbers in the program's files always use a decimal point, whatever the user's locale.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// What is left after a number that used `used` characters of text: nothing when at most a
// separator remains, else the rest with or without its first character.
void DropNumber(wxString& text, size_t used, bool skipSeparator)
{
    if (text.length() - used < 2)
        text.clear();
    else
        text.erase(0, skipSeparator ? used + 1 : used);
}

int HexDigit(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

bool IsTagNameEnd(wxUniChar c)
{
    return c == ' ' || c == '>' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

void TrimLeftChars(wxString& text, const wxString& set)
{
    if (set.empty())
        return;
    const size_t first = text.find_first_not_of(set);
    text.erase(0, first == wxString::npos ? text.length() : first);
}

void TrimRightChars(wxString& text, const wxString& set)
{
    if (set.empty())
        return;
    const size_t last = text.find_last_not_of(set);
    text.erase(last == wxString::npos ? 0 : last + 1);
}

int ReadIntToken(wxString& text)
{
    TrimLeftChars(text, " \t");
    const std::wstring wide = text.ToStdWstring();
    wchar_t* end = nullptr;
    long value = std::wcstol(wide.c_str(), &end, 10);
    // Clamp as a 32-bit long would, rather than wrap.
    if (value > INT_MAX)
        value = INT_MAX;
    else if (value < INT_MIN)
        value = INT_MIN;
    DropNumber(text, end - wide.c_str(), true);
    return static_cast<int>(value);
}

namespace
{
// The number at the front of text (blanks skipped), dropped from it; read tells whether there was
// one at all, runsOn whether a letter, digit or dot follows it at once ("12abc", "1.5.2").
double TakeLeadingDouble(wxString& text, bool skipSeparator, bool& read, bool& runsOn)
{
    TrimLeftChars(text, " \t");
    const std::wstring wide = text.ToStdWstring();
    wchar_t* end = nullptr;
    const double value = wcstod_l(wide.c_str(), &end, CLocale());
    const wchar_t next = *end;
    read = end != wide.c_str();
    runsOn = (next >= L'0' && next <= L'9') || (next >= L'a' && next <= L'z') || (next >= L'A' && next <= L'Z') ||
             next == L'.';
    DropNumber(text, end - wide.c_str(), skipSeparator);
    return value;
}
} // namespace

double ReadDoubleToken(wxString& text, bool skipSeparator, bool& whole)
{
    bool read = false, runsOn = false;
    const double value = TakeLeadingDouble(text, skipSeparator, read, runsOn);
    // "12abc" and "1.5.2" are words that start with digits, not numbers.
    whole = read && !runsOn;
    return value;
}

double ReadDoubleToken(wxString& text, bool skipSeparator)
{
    bool whole = false;
    return ReadDoubleToken(text, skipSeparator, whole);
}

bool ReadNumberToken(wxString& text, bool skipSeparator, double& value)
{
    bool read = false, runsOn = false;
    value = TakeLeadingDouble(text, skipSeparator, read, runsOn);
    return read;
}

wxString NextCSVField(wxString& text, wxChar separator)
{
    size_t pos = 0;
    wxString field = TakeCSVField(text, pos, separator);
    text.erase(0, pos);
    return field;
}

wxArrayString SplitTabbedCells(const wxString& text)
{
    wxArrayString cells;
    size_t pos = 0;
    while (true)
    {
        const size_t tab = text.find('\t', pos);
        if (tab == wxString::npos)
        {
            if (pos < text.length())
                cells.push_back(text.substr(pos));
            return cells;
        }
        cells.push_back(text.substr(pos, tab - pos));
        pos = tab + 1;
    }
}

wxArrayString SplitLines(const wxString& text)
{
    wxArrayString lines;
    size_t pos = 0;
    while (pos < text.length())
        lines.Add(TakeCSVField(text, pos, '\n'));
    return lines;
}

wxString CSVQuote(const wxString& text)
{
    wxString quoted = text;
    quoted.Replace("\r\n", "\n");
    quoted.Replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

wxString QuotedExcerpt(const wxString& text, size_t maxLength)
{
    if (text.length() <= maxLength)
        return text;
    return text.Left(maxLength) + wxString::FromUTF8("\u2026");
}

wxString ShownLabel(const wxString& text)
{
    return QuotedExcerpt(text, kMaxShownLabelChars);
}

// XML 1.0 holds tab, line end, carriage return and the characters from U+0020 on, except the
// surrogates and U+FFFE, U+FFFF.
static bool IsXmlChar(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v < 0xD800) || (v >= 0xE000 && v < 0xFFFE) ||
           (v >= 0x10000 && v <= 0x10FFFF);
}

wxString HTMLEscape(const wxString& text)
{
    // A control character (one came in an element-set name) is dropped: the PDF writer's markup
    // cannot hold it, and one such name would cost the user the whole document.
    wxString escaped;
    escaped.reserve(text.length());
    for (wxUniChar c : text)
        if (IsXmlChar(c))
            escaped += c;
    escaped.Replace("&", "&amp;");
    escaped.Replace("&amp;amp;", "&amp;");
    // Text from users' files goes into the reports: markup in it must show as text.
    escaped.Replace("<", "&lt;");
    escaped.Replace(">", "&gt;");
    escaped.Replace("\"", "&quot;");
    return escaped;
}

wxString MakeSafeFileName(const wxString& name)
{
    const wxString forbidden = "/\\:*?\"<>|" + wxFileName::GetForbiddenChars();
    wxString safe;
    for (wxUniChar c : name)
    {
        if (c.GetValue() >= 128)
            c = '_';
        else if (forbidden.find(c) != wxString::npos)
            c = '-';
        else if (c == ' ')
            c = '_';
        if (c.GetValue() <= 32 || c.GetValue() >= 127)
            continue;
        safe += c;
    }
    TrimLeftChars(safe, "_-");
    TrimRightChars(safe, "_-");
    if (safe.length() > 200)
        safe.Truncate(200);
    // "." and ".." name a folder, not a file: leave such a name to the caller's default.
    if (safe.find_first_not_of('.') == wxString::npos)
        safe.clear();
    return safe;
}

int HexByte(wxString& text)
{
    TrimLeftChars(text, " \t");
    if (text.length() < 2)
        return 0;
    const int value = 16 * HexDigit(text[0]) + HexDigit(text[1]);
    text.erase(0, 2);
    return value;
}

bool NextXMLTag(wxString& text, wxString& tag)
{
    tag.clear();
    text.Trim(false);
    if (!text.StartsWith("<"))
        return false;
    const size_t close = text.find('>');
    if (close == wxString::npos)
        return false;
    tag = text.substr(0, close + 1);
    text.erase(0, close + 1);
    return true;
}

wxString XMLTagName(const wxString& tag, bool* endTag, bool* emptyTag)
{
    bool end = false;
    bool empty = false;
    wxString name;
    if (!tag.StartsWith("<"))
        empty = true;
    else
    {
        wxString body = tag.substr(1);
        body.Trim(false);
        size_t nameEnd = 0;
        while (nameEnd < body.length() && !IsTagNameEnd(body[nameEnd]))
            ++nameEnd;
        name = body.substr(0, nameEnd);
        if (name.StartsWith("/"))
        {
            end = true;
            name.erase(0, 1);
        }
        else
        {
            const wxUniChar beforeLast = body.length() >= 2 ? body[body.length() - 2] : wxUniChar(0);
            empty = name.StartsWith("!") || beforeLast == '/' || (name.StartsWith("?") && beforeLast == '?');
        }
    }
    if (endTag)
        *endTag = end;
    if (emptyTag)
        *emptyTag = empty;
    return name.Lower();
}

namespace
{
// Every line end Unicode names: LF, VT, FF, CR, NEL, LS and PS. A text view or a report breaks
// the line at each of them, as at LF.
const wxString& LineEnds()
{
    static const wxString ends = wxString::FromUTF8("\n\v\f\r\u0085\u2028\u2029");
    return ends;
}
} // namespace

void BlankLineEnds(wxString& text)
{
    const wxString& ends = LineEnds();
    size_t at = text.find_first_of(ends);
    if (at == wxString::npos)
        return;
    const size_t length = text.length();
    size_t kept = at;
    for (; at < length; ++at)
    {
        const wxUniChar c = text[at];
        if (c == '\r' && at + 1 < length && text[at + 1] == '\n')
            continue; // one line end, one blank
        text[kept++] = ends.find(c) != wxString::npos ? wxUniChar(' ') : c;
    }
    text.Truncate(kept);
}

wxString TextOnOneLine(const wxString& text)
{
    const wxString& ends = LineEnds();
    const size_t first = text.find_first_not_of(ends);
    if (first == wxString::npos)
        return wxString();
    wxString line = text.substr(first, text.find_last_not_of(ends) - first + 1);
    BlankLineEnds(line);
    return line;
}

wxString TextAsLabel(const wxString& text)
{
    wxString label = TextOnOneLine(text);
    TrimLeftChars(label, wxS(" \t"));
    TrimRightChars(label, wxS(" \t"));
    return label;
}

void StripXMLTags(wxString& text)
{
    wxString kept;
    size_t pos = 0;
    while (pos < text.length())
    {
        const size_t open = text.find('<', pos);
        if (open == wxString::npos)
        {
            kept += text.substr(pos);
            break;
        }
        kept += text.substr(pos, open - pos);
        const size_t close = text.find('>', open);
        if (close == wxString::npos)
            break;
        pos = close + 1;
    }
    text = kept;
}

bool ReadUntilMarker(wxString& text, wxTextInputStream& input, const wxString& marker)
{
    const wxInputStream& stream = input.GetInputStream();
    bool exhausted = stream.Eof() || !stream.IsOk();
    for (;;)
    {
        const size_t at = text.find(marker);
        if (at != wxString::npos)
        {
            text.erase(0, at);
            return exhausted;
        }
        text.clear();
        if (exhausted)
            return true;
        text = input.ReadLine();
        exhausted = stream.Eof() || !stream.IsOk();
    }
}

#include "TLEList.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/log.h>

#include "FileCommon.h"
#include "Platform.h"

namespace
{

const wxString BlanksAndTabs = " \t";

// A UTF-16 or UTF-32 byte-order mark (FF FE or FE FF, the UTF-32 ones begin alike or with 00 00):
// such files go through the library's automatic detection; everything else is UTF-8 or the
// system code page, decided for the whole file.
bool HasWideByteOrderMark(const std::string& bytes)
{
    if (bytes.size() < 2)
        return false;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF))
        return true;
    return bytes.size() >= 4 && b0 == 0 && b1 == 0 && static_cast<unsigned char>(bytes[2]) == 0xFE &&
           static_cast<unsigned char>(bytes[3]) == 0xFF;
}

wxString DecodeFile(const std::string& bytes)
{
    if (HasWideByteOrderMark(bytes))
    {
        wxConvAuto conv;
        return wxString(bytes.data(), conv, bytes.size());
    }
    return DecodeText(bytes.data(), bytes.size());
}

// Lines ended by LF, CR LF or CR. A last line without a line end is a line too: a file cut
// after its last element line must not lose its last set.
std::vector<wxString> SplitTextLines(const wxString& text)
{
    std::vector<wxString> lines;
    wxString line;
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar c = *it;
        if (c == '\n' || c == '\r')
        {
            lines.push_back(line);
            line.clear();
            auto next = it;
            if (c == '\r' && ++next != text.end() && *next == '\n')
                it = next;
        }
        else
            line += c;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

wxString Trimmed(wxString line)
{
    TrimLeftChars(line, BlanksAndTabs);
    TrimRightChars(line, BlanksAndTabs);
    return line;
}

bool IsElementLine(const wxString& line, wxUniChar number)
{
    return line.length() > 68 && line[0] == number;
}

// Up to count characters from column first (counted from 1); fewer or none past the end.
wxString Columns(const wxString& line, size_t first, size_t count)
{
    return first - 1 < line.length() ? line.Mid(first - 1, count) : wxString();
}

// Writes text as UTF-8. Text that cannot be converted counts as a failed write rather than
// vanishing from the file.
bool WriteUtf8(wxFFile& file, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (utf8.length() == 0)
        return text.empty();
    return file.Write(utf8.data(), utf8.length()) == utf8.length();
}

enum class ReadResult
{
    NotOpened,
    Complete,
    ReadError
};

// The whole file as bytes. On a read error the bytes read before it are kept.
ReadResult ReadAllBytes(const wxString& path, std::string& bytes)
{
    bytes.clear();
    // The library's own messages would repeat the program's.
    wxLogNull quiet;
    wxFFile file;
    if (!file.Open(path, "rb"))
        return ReadResult::NotOpened;
    char buffer[65536];
    for (;;)
    {
        const size_t got = file.Read(buffer, sizeof buffer);
        bytes.append(buffer, got);
        if (got < sizeof buffer)
            return file.Error() ? ReadResult::ReadError : ReadResult::Complete;
    }
}

} // namespace

bool LessByTLEName(const TLEData& a, const TLEData& b)
{
    return a.name.CmpNoCase(b.name) < 0;
}

void TLEList::Add(TLEData set)
{
    push_back(std::move(set));
}

void TLEList::Clear()
{
    clear();
    name.clear();
}

bool TLEList::LoadFile(const wxString& path, bool sortByName)
{
    Clear();
    std::string bytes;
    const ReadResult read = ReadAllBytes(path, bytes);
    if (read == ReadResult::NotOpened)
    {
        OpenFailedMessage(path);
        return false;
    }
    name = path;

    const std::vector<wxString> lines = SplitTextLines(DecodeFile(bytes));
    size_t next = 0;
    while (next < lines.size())
    {
        const wxString setName = Trimmed(lines[next++]);
        if (setName.empty())
            continue;
        // A line that fails the outline check is not part of a set; reading goes on with the
        // line after it as the next name line.
        if (next == lines.size())
            break;
        const wxString line1 = Trimmed(lines[next++]);
        if (!IsElementLine(line1, '1'))
            continue;
        if (next == lines.size())
            break;
        const wxString line2 = Trimmed(lines[next++]);
        if (!IsElementLine(line2, '2'))
            continue;
        Add({setName, line1, line2});
    }

    if (sortByName && !empty())
        sort(LessByTLEName);
    return !lines.empty() && read == ReadResult::Complete;
}

bool TLEList::SaveFile(const wxString& path, const wxString& filter)
{
    bool opened = false;
    bool written = false;
    {
        // The library's own messages would repeat the program's.
        wxLogNull quiet;
        wxFFile file;
        opened = file.Open(path, "w");
        if (opened)
        {
            written = file.Write("\xEF\xBB\xBF", 3) == 3;
            for (const TLEData& set : *this)
            {
                if (!written)
                    break;
                if (filter.empty() || set.name.find(filter) != wxString::npos)
                    written = WriteUtf8(file, set.name + "\n" + set.line1 + "\n" + set.line2 + "\n");
            }
            // The buffered last lines reach the disk only at the flush and the close: a full
            // disk shows there, not at the writes.
            written = written && !file.Error() && file.Flush();
            written = file.Close() && written;
        }
    }
    if (!opened)
    {
        OpenFailedMessage(path);
        return false;
    }
    if (!written)
    {
        FileWriteErrorMessage(path);
        return false;
    }
    name = path;
    return true;
}

wxString TLEList::ProposedSaveName(const wxString& defaultName) const
{
    wxString proposed = defaultName.empty() ? StripExtension(name, wxString()) : MakeSafeFileName(defaultName);
    if (proposed.empty())
        proposed = "SatelliteTLEList";
    return proposed;
}

wxString TLEList::GetDesignation(TLEData set)
{
    const wxString year = Columns(set.line1, 10, 2);
    const wxString rest = Columns(set.line1, 12, 6);
    const long yy = std::wcstol(year.wc_str(), nullptr, 10);
    wxString designation = wxString::Format(yy <= 50 ? "20%s-%s" : "19%s-%s", year, rest);
    TrimRightChars(designation, BlanksAndTabs);
    return designation;
}

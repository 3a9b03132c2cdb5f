#include "TLEList.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <wx/log.h>

#include "FileCommon.h"
#include "Platform.h"
#include "TextLineReader.h"

namespace
{

const wxString BlanksAndTabs = " \t";


// Blanks and tabs removed from both ends, in place: the library's strings are copied, never moved.
void Trim(wxString& line)
{
    TrimLeftChars(line, BlanksAndTabs);
    TrimRightChars(line, BlanksAndTabs);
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
    TextLineReader input(path);
    const FileReadResult opened = input.GetStatus();
    if (opened == FileReadResult::kOpenFailed)
    {
        OpenFailedMessage(path);
        return false;
    }
    // A device, a pipe and a file beyond the limit are refused in so many words; a folder gives
    // no bytes and reads as an empty file.
    if (opened == FileReadResult::kNotRegular || opened == FileReadResult::kTooLarge)
        return CheckFileRead(opened, path);
    name = path;

    bool anyLine = false;
    wxString setName, line1, line2;
    while (input.NextLine(setName))
    {
        anyLine = true;
        Trim(setName);
        if (setName.empty())
            continue;
        // A line that fails the outline check is not part of a set; reading goes on with the
        // line after it as the next name line.
        if (!input.NextLine(line1))
            break;
        Trim(line1);
        if (!IsElementLine(line1, '1'))
            continue;
        if (!input.NextLine(line2))
            break;
        Trim(line2);
        if (!IsElementLine(line2, '2'))
            continue;
        // The lines are handed over rather than copied twice more (into the set, then the list).
        TLEData& set = emplace_back();
        set.name.swap(setName);
        set.line1.swap(line1);
        set.line2.swap(line2);
    }

    if (sortByName && !empty())
        sort(LessByTLEName);
    return anyLine && input.GetStatus() == FileReadResult::kComplete;
}

bool TLEList::SaveFile(const wxString& path, const wxString& filter)
{
    std::string bytes = Utf8ByteOrderMark;
    bool converted = true;
    for (const TLEData& set : *this)
        if (filter.empty() || set.name.find(filter) != wxString::npos)
            converted = AppendUtf8(bytes, set.name + "\n" + set.line1 + "\n" + set.line2 + "\n") && converted;
    if (!converted)
    {
        FileWriteErrorMessage(path);
        return false;
    }
    if (!SaveFileBytes(path, bytes))
        return false;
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

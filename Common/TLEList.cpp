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

// Up to count characters from column first (counted from 1); fewer or none past the end.
wxString Columns(const wxString& line, size_t first, size_t count)
{
    return first - 1 < line.length() ? line.Mid(first - 1, count) : wxString();
}

// The next line that is not empty once trimmed, trimmed; false at the end of the input.
bool NextNonEmptyLine(TextLineReader& input, wxString& line)
{
    while (input.NextLine(line))
    {
        Trim(line);
        if (!line.empty())
            return true;
    }
    return false;
}

} // namespace

bool IsElementLine(const wxString& line, wxUniChar number)
{
    return line.length() > 68 && line[0] == number;
}

void NoElementSetsMessage(const wxString& path)
{
    wxLogError("No element sets found in file:\n%s\nEach set needs a name line followed by its two element "
               "lines,\n69 characters each, beginning with \"1 \" and \"2 \".",
               path);
}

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

bool TLEList::LoadFile(const wxString& path, bool sortByName, bool reportNoSets)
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
    // A line that fails as line 1 or line 2 is looked at again as the next set's name, so a
    // header line, an empty line or a broken set costs no more than itself.
    bool nameHeld = false;
    wxString setName, line1, line2;
    while (nameHeld || input.NextLine(setName))
    {
        nameHeld = false;
        anyLine = true;
        // Lines end at LF and CR; any other line end in a name is a blank, as in a map label.
        BlankLineEnds(setName);
        Trim(setName);
        // An element line is never a name: taking one would pair a set's line 2 with the next
        // set's lines in a file of sets without names.
        if (setName.empty() || IsElementLine(setName, '1') || IsElementLine(setName, '2'))
            continue;
        // Empty lines inside a set (after its name, after its line 1) are passed over.
        if (!NextNonEmptyLine(input, line1))
            break;
        if (!IsElementLine(line1, '1'))
        {
            setName.swap(line1);
            nameHeld = true;
            continue;
        }
        if (!NextNonEmptyLine(input, line2))
            break;
        if (!IsElementLine(line2, '2'))
        {
            setName.swap(line2);
            nameHeld = true;
            continue;
        }
        // The lines are handed over rather than copied twice more (into the set, then the list).
        TLEData& set = emplace_back();
        set.name.swap(setName);
        set.line1.swap(line1);
        set.line2.swap(line2);
    }

    const bool readWhole = input.GetStatus() == FileReadResult::kComplete;
    if (empty() && readWhole && reportNoSets)
        NoElementSetsMessage(path);
    if (sortByName && !empty())
        sort(LessByTLEName);
    return anyLine && readWhole;
}

bool TLEList::SaveFile(const wxString& path, const wxString& filter)
{
    // No byte-order mark: other programs' element-set readers take it as part of the first name,
    // or refuse the file.
    std::string bytes;
    bool converted = true;
    // A name is one line: a line end in it would part the name from the set's element lines.
    for (const TLEData& set : *this)
        if (filter.empty() || set.name.find(filter) != wxString::npos)
            converted =
                AppendUtf8(bytes, TextOnOneLine(set.name) + "\n" + set.line1 + "\n" + set.line2 + "\n") && converted;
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

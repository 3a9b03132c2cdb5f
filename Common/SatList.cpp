#include "SatList.h"

#include <cmath>
#include <string>

#include <wx/log.h>

#include "EphemList.h"
#include "FileCommon.h"
#include "Norad.h"
#include "NumericHelpers.h"
#include "Platform.h"
#include "SatOrbit.h"
#include "TLEList.h"
#include "TextLineReader.h"

namespace
{

const wxString Separators = "\t ,";

bool NameMatches(const wxString& name, const wxString& filter)
{
    return filter.empty() || name.Lower().find(filter) != wxString::npos;
}

} // namespace

void SatList::Add(SatPoint point)
{
    push_back(std::move(point));
}

bool SatList::LoadFile(const wxString& path, const wxString& filter)
{
    clear();
    if (GetFileExt(path).Lower() == "tle")
        return LoadTLEFile(path, filter);

    TextLineReader input(path);
    const FileReadResult opened = input.GetStatus();
    if (opened == FileReadResult::kOpenFailed)
    {
        OpenFailedMessage(path);
        return false;
    }
    // A device, a pipe and a file beyond the limit are refused in so many words; a folder fails
    // quietly, as a file that gives no bytes.
    if (opened == FileReadResult::kNotRegular || opened == FileReadResult::kTooLarge)
        return CheckFileRead(opened, path);
    name = GetFileFullName(path);
    if (opened != FileReadResult::kComplete)
        return false;

    // A file of element sets is read as one whatever its name: the usual three-line files are
    // handed out as .txt, and as a list each of their lines would become a satellite.
    TLEList sets;
    if (sets.LoadFile(path, false, false) && !sets.empty())
    {
        AddFromTLEList(&sets, false, filter);
        return true;
    }

    wxString line;
    bool afterLine1 = false;
    // Every line is read, also a last one without a line end: files written by hand or cut
    // short would otherwise lose their last satellite.
    while (input.NextLine(line))
    {
        // Lines end at LF and CR; any other line end is a blank here, as in a map label.
        BlankLineEnds(line);
        TrimLeftChars(line, Separators);
        TrimRightChars(line, Separators);
        if (line.empty())
            continue;
        // Element sets without their name lines are no satellites at 1 and 2 E either: they
        // are said to lack what a set needs.
        if (afterLine1 && IsElementLine(line, '2'))
        {
            clear();
            NoElementSetsMessage(path);
            return false;
        }
        afterLine1 = IsElementLine(line, '1');
        // A line that does not begin with a number (a heading, a word, bytes of another kind of
        // file) is refused whole rather than read as a satellite at 0 named after its rest.
        // (Only its front is kept for the message: a line may be megabytes long.)
        const wxString front = line.Left(kMaxQuotedChars + 1);
        double longitude = 0;
        if (!ReadNumberToken(line, true, longitude))
        {
            // A heading such as "Name,Latitude,Longitude", or the first line of a KML or HTML
            // file, holds no longitude at all: that is said, not a range.
            wxLogError("Invalid file format.\n\nNo longitude at the start of this line:\n%s\nTerminating file load.\n",
                       QuotedExcerpt(front));
            clear();
            return false;
        }
        TrimLeftChars(line, Separators);
        // The number reader takes "nan" (also the front of a word such as "Nancy"); a
        // longitude that is no number would upset every sort and plot of the list.
        if (!(std::fabs(longitude) <= kMaxSatLongitudeDeg))
        {
            wxLogError("Invalid file format.\n\nLongitude value out of range.     \n%s\nTerminating file load.\n",
                       QuotedExcerpt(line));
            clear();
            return false;
        }
        // The name is handed over rather than copied: a line may be megabytes long.
        wxString satName;
        if (line.StartsWith("\""))
            satName = NextCSVField(line, ',');
        else
            satName.swap(line);
        if (NameMatches(satName, filter))
        {
            SatPoint& point = emplace_back();
            point.longitude = longitude;
            point.name.swap(satName);
        }
    }
    // A block that failed to read after the first lines fails the load like any read error.
    if (input.GetStatus() != FileReadResult::kComplete)
    {
        clear();
        return false;
    }
    return true;
}

bool SatList::LoadTLEFile(const wxString& path, const wxString& filter)
{
    clear();
    TLEList sets;
    if (!sets.LoadFile(path, false))
        return false;
    name = GetFileFullName(path);
    AddFromTLEList(&sets, false, filter);
    return true;
}

void SatList::AddFromTLEList(const TLEList* sets, bool append, wxString filter)
{
    filter.MakeLower();
    if (!append)
        clear();
    if (sets == nullptr || sets->empty())
        return;
    Norad model;
    SatOrbit orbit;
    for (const TLEData& set : *sets)
    {
        if (!NameMatches(set.name, filter))
            continue;
        double mean = 0, maxLatitude = 0;
        if (model.SetTLE(set) &&
            orbit.TakeGeostationaryDay(model, mean, maxLatitude) == SatOrbit::GeoDay::kGeostationary)
            Add({mean, set.name});
    }
}

void SatList::AddFromEphemList(const EphemList* list, wxString filter)
{
    if (list == nullptr)
        return;
    filter.MakeLower();
    for (const EphemDat& ephemeris : *list)
    {
        if (ephemeris.valid && NameMatches(ephemeris.name, filter))
            Add({ephemeris.nominalLongitude, ephemeris.name});
    }
}

bool SatList::SaveFile(const wxString& path) const
{
    const bool csv = GetFileExt(path).Lower() == "csv";
    std::string bytes = Utf8ByteOrderMark;
    bool converted = true;
    for (const SatPoint& point : *this)
    {
        const wxString longitude = FormatNumber(RoundHalfUp(point.longitude, 2), 2);
        // One line a satellite, read back with the name it had: a line end in a name would start
        // a line without a longitude.
        const wxString name = TextOnOneLine(point.name);
        // Joined rather than formatted: "%s" would end the name at a NUL character, and the
        // closing quote with it.
        const wxString text = longitude + (csv ? "," + CSVQuote(name) : "\t" + name) + "\n";
        converted = AppendUtf8(bytes, text) && converted;
    }
    bytes += "\n";
    if (!converted)
    {
        FileWriteErrorMessage(path);
        return false;
    }
    return SaveFileBytes(path, bytes);
}

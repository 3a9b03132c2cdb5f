// KML 2.2 read with a tag scanner of its own rather than an XML parser: Placemarks with their
// Points, LineStrings and LinearRings (polygon boundaries included), names, altitude modes and
// the colours of their styles. Everything else is passed over, its children still scanned.
#include "MapList.h"

#include <cmath>
#include <limits>

#include <wx/log.h>

#include "FileCommon.h"
#include "KMLStyleList.h"
#include "TagScanner.h"
#include "TextLineReader.h"

namespace
{

// One pass over the file. The first collects the styles, the second adds the points, so that
// a Placemark may use a style defined after it.
class KMLReader
{
public:
    KMLReader(MapList& list, KMLStyleList& styles)
        : list_(list), styles_(styles), lineColour_(list.defaultColour), labelColour_(list.defaultColour),
          polyColour_(list.defaultColour)
    {
        point_.colour = list.defaultColour;
        point_.type = kMapPoints;
    }

    // False when the reading failed.
    bool Scan(const TextLineReader& input, int pass);

    bool kmlSeen = false;
    bool tagSeen = false; // the file holds markup of any kind

private:
    void StartElement(const wxString& name, const wxString& tag);
    void EndElement(const wxString& name);
    // The element's text, looked for from the scanner's position over the next lines. At the
    // end of the input it is empty; failing then is each element's own choice.
    bool ElementText() { return scan_->NextText(); }
    void ReadPointTuple();
    void ReadLineTuples();
    // The next tuple: a token, with the blanks after its commas passed over.
    wxString TakeTuple();
    // Reads lon,lat[,altitude] from tuple; false, with the reading failed, off the globe.
    bool ReadTuple(wxString tuple, bool keepAltitude);
    void ReadName();
    wxString ReadStyleId(const wxString& tag) const;
    void KeepStyle();
    void Fail() { failed_ = true; }

    MapList& list_;
    KMLStyleList& styles_;
    TagScanner* scan_ = nullptr;
    int pass_ = 0;

    bool inPlacemark_ = false;
    bool inPoint_ = false;
    bool inLine_ = false;
    bool inStyleMap_ = false;
    bool keyNormal_ = false; // the StyleMap's last key was "normal"
    bool defining_ = false;  // a shared Style, outside any Placemark and StyleMap
    bool inLineStyle_ = false;
    bool inLabelStyle_ = false;
    bool inPolyStyle_ = false;
    bool altitudeGiven_ = false; // the last altitudeMode was absolute or relativeToGround
    bool failed_ = false;

    wxColour lineColour_;
    wxColour labelColour_;
    wxColour polyColour_;
    MapPoint point_; // the template every point read is copied from
    wxString name_;  // the Placemark's name, which every Point of it carries
    wxString pendingId_;
    wxString pendingRef_;
};

bool KMLReader::Scan(const TextLineReader& input, int pass)
{
    TagScanner scan(input);
    scan_ = &scan;
    pass_ = pass;
    // Where the file left off stays behind: an unclosed Placemark of the first pass must not
    // take points before the first Placemark of the second. The working colours carry over.
    inPlacemark_ = inPoint_ = inLine_ = inStyleMap_ = keyNormal_ = defining_ = false;
    inLineStyle_ = inLabelStyle_ = inPolyStyle_ = altitudeGiven_ = false;
    pendingId_.clear();
    pendingRef_.clear();
    list_.altitudeMode = 0;

    wxString tag;
    while (!failed_ && !list_.PointLimitReached() && scan.NextTag(tag))
    {
        tagSeen = true;
        bool endTag = false;
        bool emptyTag = false;
        const wxString name = XMLTagName(tag, &endTag, &emptyTag);
        if (name.empty())
            Fail();
        else if (endTag)
            EndElement(name);
        else
        {
            StartElement(name, tag);
            if (emptyTag && !failed_)
                EndElement(name);
        }
    }
    scan_ = nullptr;
    // A block that failed to read after the first tags were taken.
    if (!failed_ && !CheckFileRead(scan.GetStatus(), list_.fileName))
        Fail();
    // Cut short, or a quote that never closes: what the tag held is lost, and what followed.
    if (!failed_ && scan.UnclosedTagLine() != 0)
    {
        MapList::LogEndInsideTag(scan.UnclosedTagLine(), scan.UnclosedTagText());
        Fail();
    }
    return !failed_;
}

void KMLReader::StartElement(const wxString& name, const wxString& tag)
{
    if (name == wxS("kml"))
        kmlSeen = true;
    else if (name == wxS("placemark"))
    {
        list_.AddBreak();
        inPlacemark_ = true;
        point_.type = kMapPoints;
        point_.latitude = 0.0;
        point_.longitude = 0.0;
        point_.altitude = kNoAltitude;
        point_.altitudeMode = 0;
        point_.label.clear();
        name_.clear();
        lineColour_ = labelColour_ = polyColour_ = list_.defaultColour;
        altitudeGiven_ = false;
    }
    else if (name == wxS("point"))
    {
        list_.AddBreak();
        inPoint_ = true;
        point_.type = kMapPoints;
        point_.latitude = 0.0;
        point_.longitude = 0.0;
        point_.altitude = kNoAltitude;
        point_.altitudeMode = 0;
    }
    else if (name == wxS("linestring") || name == wxS("linearring"))
    {
        inLine_ = true;
        point_.type = kMapRun;
        point_.latitude = 0.0;
        point_.longitude = 0.0;
    }
    else if (name == wxS("coordinates"))
    {
        if (inPlacemark_ && inPoint_)
            ReadPointTuple();
        else if (inPlacemark_ && inLine_)
            ReadLineTuples();
    }
    else if (name == wxS("altitudemode"))
    {
        // Only this element's own text: a later element on the line does not count.
        const wxString text = ElementText() ? scan_->TextBeforeTag() : wxString();
        list_.altitudeMode = 0;
        altitudeGiven_ = false;
        if (text.find(wxS("absolute")) != wxString::npos)
            altitudeGiven_ = true;
        else if (text.find(wxS("relativeToGround")) != wxString::npos)
        {
            altitudeGiven_ = true;
            list_.altitudeMode = 1;
        }
    }
    else if (name == wxS("name"))
    {
        if (inPlacemark_)
            ReadName();
    }
    else if (name == wxS("style"))
    {
        pendingId_.clear();
        pendingRef_.clear();
        defining_ = !inPlacemark_ && !inStyleMap_;
        if (defining_)
            pendingId_ = ReadStyleId(tag);
    }
    else if (name == wxS("stylemap"))
    {
        inStyleMap_ = true;
        keyNormal_ = false;
        pendingRef_.clear();
        pendingId_ = ReadStyleId(tag);
    }
    else if (name == wxS("key"))
    {
        if (inStyleMap_)
        {
            const wxString text = ElementText() ? scan_->TextBeforeTag() : wxString();
            keyNormal_ = text.find(wxS("normal")) != wxString::npos;
        }
    }
    else if (name == wxS("styleurl"))
    {
        if (inStyleMap_ && !keyNormal_)
            return; // a "highlight" pair
        pendingRef_.clear();
        keyNormal_ = false;
        if (!ElementText())
            return Fail();
        const wxString text = scan_->TextBeforeTag();
        // A reference to another file or a web address has no '#' first and is ignored.
        if (!text.StartsWith(wxS("#")))
            return;
        const size_t end = text.find_first_of(wxS("\t "), 1);
        pendingRef_ = text.substr(1, end == wxString::npos ? wxString::npos : end - 1);
        KMLStyle style;
        if (inPlacemark_ && pass_ == 1 && styles_.Find(pendingRef_, style))
        {
            labelColour_ = style.labelColour;
            lineColour_ = style.lineColour;
            polyColour_ = style.polyColour;
        }
    }
    else if (name == wxS("linestyle"))
        inLineStyle_ = true;
    else if (name == wxS("labelstyle"))
        inLabelStyle_ = true;
    else if (name == wxS("polystyle"))
        inPolyStyle_ = true;
    else if (name == wxS("color"))
    {
        if (!ElementText())
            return Fail();
        wxString text = scan_->TextBeforeTag();
        const int alpha = HexByte(text);
        const int blue = HexByte(text);
        const int green = HexByte(text);
        const int red = HexByte(text);
        const wxColour colour(red, green, blue, alpha);
        if (inLineStyle_)
            lineColour_ = colour;
        else if (inLabelStyle_)
            labelColour_ = colour;
        else if (inPolyStyle_)
            polyColour_ = colour;
    }
}

void KMLReader::EndElement(const wxString& name)
{
    if (name == wxS("placemark"))
    {
        inPlacemark_ = false;
        list_.AddBreak();
        altitudeGiven_ = false;
        list_.altitudeMode = 0;
        pendingRef_.clear();
    }
    else if (name == wxS("point"))
    {
        inPoint_ = false;
        list_.AddBreak();
    }
    else if (name == wxS("linestring") || name == wxS("linearring"))
    {
        inLine_ = false;
        list_.AddBreak();
    }
    else if (name == wxS("style"))
    {
        if (defining_)
            KeepStyle();
        defining_ = inLineStyle_ = inLabelStyle_ = inPolyStyle_ = false;
        if (!inStyleMap_)
        {
            pendingId_.clear();
            pendingRef_.clear();
        }
    }
    else if (name == wxS("stylemap"))
    {
        KeepStyle();
        pendingId_.clear();
        pendingRef_.clear();
        keyNormal_ = false;
        inStyleMap_ = false;
    }
    else if (name == wxS("linestyle"))
        inLineStyle_ = false;
    else if (name == wxS("labelstyle"))
        inLabelStyle_ = false;
    else if (name == wxS("polystyle"))
        inPolyStyle_ = false;
}

void KMLReader::KeepStyle()
{
    // The second pass meets the same definitions again; they are already kept.
    if (pass_ != 0 || pendingId_.empty())
        return;
    KMLStyle style;
    style.id = pendingId_;
    style.styleUrl = pendingRef_;
    style.lineColour = lineColour_;
    style.labelColour = labelColour_;
    style.polyColour = polyColour_;
    styles_.push_back(style);
}

wxString KMLReader::ReadStyleId(const wxString& tag) const
{
    wxString id;
    ReadXMLAttribute(tag, wxS("id"), id);
    return id;
}

bool KMLReader::ReadTuple(wxString tuple, bool keepAltitude)
{
    const wxString whole = tuple;
    // A coordinate that is no number ("no,no", a missing latitude) is off the globe.
    const double noNumber = std::numeric_limits<double>::quiet_NaN();
    if (!ReadNumberToken(tuple, true, point_.longitude))
        point_.longitude = noNumber;
    if (!ReadNumberToken(tuple, false, point_.latitude))
        point_.latitude = noNumber;
    point_.altitude = kNoAltitude;
    point_.altitudeMode = 0;
    if (tuple.StartsWith(wxS(",")))
    {
        tuple.erase(0, 1);
        const double altitude = ReadDoubleToken(tuple, false);
        if (keepAltitude)
        {
            point_.altitude = std::isfinite(altitude) ? altitude : kNoAltitude;
            point_.altitudeMode = list_.altitudeMode;
        }
    }
    if (!MapList::IsOnGlobe(point_.latitude, point_.longitude))
    {
        MapList::LogOffGlobe(whole);
        Fail();
        return false;
    }
    return true;
}

wxString KMLReader::TakeTuple()
{
    // Files written by hand put blanks after the commas ("151.2, -33.8, 10"); the number
    // reader skips them, so the tuple goes on after them rather than ending at the comma.
    wxString tuple = scan_->TakeToken();
    while (tuple.EndsWith(wxS(",")) && !scan_->SkipSpace() && !scan_->StartsWith(wxS("<")))
        tuple += scan_->TakeToken();
    return tuple;
}

void KMLReader::ReadPointTuple()
{
    if (!ElementText())
        return Fail();
    // Only the first tuple of a Point counts; the rest is left to the scanner.
    if (!ReadTuple(TakeTuple(), altitudeGiven_))
        return;
    point_.colour = labelColour_;
    point_.type = kMapPoints;
    if (pass_ == 1)
    {
        // A line before it in the same MultiGeometry has emptied the template's label.
        MapPoint point = point_;
        point.label = name_;
        list_.AddPoint(point);
    }
}

void KMLReader::ReadLineTuples()
{
    // Tuples separated by blanks, tabs or line ends, over any number of lines, up to the next tag.
    while (ElementText() && !scan_->StartsWith(wxS("<")))
    {
        if (!ReadTuple(TakeTuple(), altitudeGiven_))
            return;
        point_.colour = lineColour_;
        point_.type = kMapRun;
        if (pass_ == 1)
        {
            list_.AddPoint(point_);
            // Only the first point of a Placemark's lines carries its name.
            point_.label.clear();
        }
    }
}

void KMLReader::ReadName()
{
    wxString name;
    bool section = false;
    if (!scan_->TakeElementText(name, section))
        return Fail();
    if (section)
    {
        // Globe viewers show a CDATA name as HTML: its markup is dropped, its escapes decoded.
        StripXMLTags(name);
        name.Replace(wxS("&nbsp;"), wxS(" "));
    }
    name_ = TextAsLabel(DecodeXMLText(name));
    point_.label = name_;
}

} // namespace

bool MapList::LoadKML(const wxString& path)
{
    StartReading(path);
    const TextLineReader input(path);
    if (!CheckFileRead(input.GetStatus(), path))
        return false;

    KMLStyleList styles;
    KMLReader reader(*this, styles);
    bool ok = reader.Scan(input, 0);
    AddBreak();
    if (ok)
    {
        ok = reader.Scan(input, 1);
        AddBreak();
    }
    // A piece of a KML file (its Placemarks without the document around them) or a file of
    // another kind is said so; an empty one gives no points, as any list that is empty.
    if (ok && !reader.kmlSeen && reader.tagSeen)
        wxLogError("Invalid file format.\n\nThe file is not a KML document: it has no kml element.\n%s\n"
                   "Terminating file load.\n",
                   path);
    return FinishReading(!ok || !reader.kmlSeen);
}

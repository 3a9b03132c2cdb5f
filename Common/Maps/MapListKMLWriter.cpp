// KML 2.2 output: a Placemark with a Point for every plotted point, then a Placemark with a
// LineString for every run (a Point for a run of one point), each named after its label and drawn
// in its colour, with a LookAt over the list's first point. Built as an XML document and written
// in one piece.
#include "MapList.h"

#include <iterator>
#include <string>

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/xml/xml.h>

#include "FileCommon.h"
#include "NumericHelpers.h"
#include "Platform.h"
#include "SeamCrossing.h"

namespace
{
// Collects the document in one string. A memory stream grows its buffer by the size of each
// write, so the whole document was copied again for every tag written.
class StringOutputBytes : public wxOutputStream
{
public:
    std::string bytes;

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        bytes.append(static_cast<const char*>(buffer), size);
        return size;
    }
};


const char* const kKMLNamespace = "http://www.opengis.net/kml/2.2";

// Characters XML 1.0 does not allow in a document: a control character in a label read from
// some file would make every strict reader refuse the whole file.
wxString XMLText(const wxString& text)
{
    wxString clean;
    clean.reserve(text.length());
    for (const wxUniChar c : text)
    {
        const wxUint32 v = c.GetValue();
        if (v == '\t' || v == '\n' || v == '\r' || (v >= 0x20 && v <= 0xD7FF) || (v >= 0xE000 && v <= 0xFFFD) ||
            (v >= 0x10000 && v <= 0x10FFFF))
            clean += c;
    }
    return clean;
}

wxXmlNode* AddElement(wxXmlNode* parent, const wxString& name)
{
    wxXmlNode* node = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    parent->AddChild(node);
    return node;
}

wxXmlNode* AddTextElement(wxXmlNode* parent, const wxString& name, const wxString& text)
{
    wxXmlNode* node = AddElement(parent, name);
    node->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), XMLText(text)));
    return node;
}

wxString AltitudeModeText(const MapPoint& point)
{
    if (point.altitude <= kNoAltitude)
        return "clampToGround";
    return point.altitudeMode == 1 ? "relativeToGround" : "absolute";
}

// KML longitudes go from 180 W to 180 E, however the list holds them (a satellite picked as 97 W
// may be held as 263 E); strict readers refuse a file with one beyond.
double KMLLongitude(double longitude)
{
    return IntoTurn(longitude, 180.0);
}

wxString Tuple(const MapPoint& point)
{
    return wxString::Format("%f,%f,%f\n", KMLLongitude(point.longitude), point.latitude,
                            point.altitude <= kNoAltitude ? 0.0 : point.altitude);
}

// The text of an XML comment: no "--" may stand inside one and it may not end with "-".
wxString CommentText(wxString comment)
{
    comment.Replace("//", "");
    comment.Replace("-->", "");
    while (comment.Replace("--", "-"))
        ;
    comment = XMLText(comment);
    if (comment.EndsWith("-"))
        comment += " ";
    return comment;
}

// The point the LookAt looks at: the first, or the centre after a circle's radius marker; none
// when the list starts with a break or a marker without a centre.
const MapPoint* LookAtPoint(const MapList& list)
{
    auto it = list.begin();
    if (it != list.end() && it->type == kMapCircle)
        ++it;
    if (it == list.end() || it->type == kMapBreak)
        return nullptr;
    return &*it;
}

// The run being written: its "coordinates" element and its tuples, set as the element's text
// when the run ends (appending to the text node point by point would copy it every time).
struct OpenRun
{
    wxXmlNode* coordinates = nullptr;
    wxString tuples;

    void Close()
    {
        if (coordinates)
            coordinates->GetChildren()->SetContent(tuples);
        coordinates = nullptr;
        tuples.clear();
    }
};

} // namespace

wxString ColourToKMLText(const wxColour& colour)
{
    if (!colour.IsOk())
        return "ff000000"; // an unset colour is drawn black
    return wxString::Format("%02x%02x%02x%02x", colour.Alpha(), colour.Blue(), colour.Green(), colour.Red());
}

namespace
{

// A Placemark for point, not yet in the document; coordinates is set to its "coordinates".
wxXmlNode* MakeKMLPlacemark(const MapPoint& point, bool isLine, wxXmlNode*& coordinates)
{
    wxXmlNode* placemark = new wxXmlNode(wxXML_ELEMENT_NODE, "Placemark");
    // Written as the readers take a name, so that it comes back alike: a vertical tab or a form
    // feed, which XML cannot hold, is a blank as the other line ends are.
    const wxString name = TextOnOneLine(point.label);
    if (!name.empty())
        AddTextElement(placemark, "name", name);
    wxXmlNode* style = AddElement(placemark, "Style");
    if (!name.empty())
    {
        wxXmlNode* labelStyle = AddElement(style, "LabelStyle");
        AddTextElement(labelStyle, "color", ColourToKMLText(point.colour));
        AddTextElement(labelStyle, "colorMode", "normal");
        AddTextElement(labelStyle, "scale", "2");
    }
    if (isLine)
    {
        wxXmlNode* lineStyle = AddElement(style, "LineStyle");
        AddTextElement(lineStyle, "color", ColourToKMLText(point.colour));
        AddTextElement(lineStyle, "width", "2");
    }
    wxXmlNode* geometry = AddElement(placemark, isLine ? "LineString" : "Point");
    if (isLine)
        AddTextElement(geometry, "tessellate", "1");
    AddTextElement(geometry, "altitudeMode", AltitudeModeText(point));
    coordinates = AddTextElement(geometry, "coordinates", Tuple(point));
    return placemark;
}

// Appends Placemarks to the document in constant time: AddChild walks all children first.
class PlacemarkAppender
{
public:
    PlacemarkAppender(wxXmlNode* document, wxXmlNode* last) : document_(document), last_(last) {}

    wxXmlNode* Append(const MapPoint& point, bool isLine)
    {
        wxXmlNode* coordinates = nullptr;
        wxXmlNode* placemark = MakeKMLPlacemark(point, isLine, coordinates);
        document_->InsertChildAfter(placemark, last_);
        last_ = placemark;
        return coordinates;
    }

private:
    wxXmlNode* document_;
    wxXmlNode* last_;
};

} // namespace

wxXmlNode* MapList::AddKMLPlacemark(wxXmlNode* document, const MapPoint& point, bool isLine)
{
    wxXmlNode* coordinates = nullptr;
    document->AddChild(MakeKMLPlacemark(point, isLine, coordinates));
    return coordinates;
}

void MapList::SaveKML(const wxString& path, const wxString& comment)
{
    if (empty())
    {
        wxLogError("Found no data to save!  ");
        return;
    }
    if (path.empty())
        return;

    wxXmlDocument document;
    document.SetFileType(wxTextFileType_Dos);
    wxXmlNode* root = new wxXmlNode(wxXML_ELEMENT_NODE, "kml");
    root->AddAttribute("xmlns", kKMLNamespace);
    document.SetRoot(root);
    const wxString note = CommentText(comment);
    if (!note.empty())
        document.AppendToProlog(new wxXmlNode(wxXML_COMMENT_NODE, wxString(), note));

    wxXmlNode* body = AddElement(root, "Document");
    wxXmlNode* lookAt = AddElement(body, "LookAt");
    const MapPoint* target = LookAtPoint(*this);
    // In the order the KML 2.2 schema gives, which validators hold a file to.
    AddTextElement(lookAt, "longitude", FormatNumber(target ? KMLLongitude(target->longitude) : 0.0, 6));
    AddTextElement(lookAt, "latitude", FormatNumber(target ? target->latitude : 0.0, 6));
    AddTextElement(lookAt, "altitude", "0");
    AddTextElement(lookAt, "heading", "0");
    AddTextElement(lookAt, "tilt", "0");
    AddTextElement(lookAt, "range", "5000000");
    AddTextElement(lookAt, "altitudeMode", "clampToGround");

    PlacemarkAppender placemarks(body, lookAt);
    for (const MapPoint& point : *this)
        if (point.type == kMapPoints)
            placemarks.Append(point, false);

    // A run takes its name, colours and altitude mode from its first point; the later points
    // add only their tuples.
    OpenRun run;
    for (auto it = begin(); it != end(); ++it)
    {
        if (it->type == kMapBreak)
        {
            run.Close();
            continue;
        }
        if (run.coordinates)
        {
            run.tuples += Tuple(*it);
            continue;
        }
        auto first = it;
        if (first->type == kMapCircle)
        {
            // The radius marker and the centre are no part of the outline. A marker without a
            // centre and an outline point after it writes nothing.
            const auto centre = std::next(first);
            if (centre == end() || centre->type == kMapBreak)
                continue;
            const auto outline = std::next(centre);
            if (outline == end() || outline->type == kMapBreak)
                continue;
            first = outline;
        }
        const auto next = std::next(first);
        if (next == end() || next->type == kMapBreak)
        {
            // A run of one point has no line to draw; as a Point it keeps its place and label
            // (a plotted point has its Point already).
            if (first == it && first->type != kMapPoints)
                placemarks.Append(*first, false);
            continue;
        }
        it = first;
        run.coordinates = placemarks.Append(*it, true);
        run.tuples = Tuple(*it);
    }
    run.Close();

    StringOutputBytes output;
    const bool saved = document.Save(output, 2);
    // Opening, writing, flushing and closing failures are all reported as a failed write.
    if (!saved || WriteFileBytes(path, output.bytes) != FileWriteResult::kComplete)
    {
        FileWriteErrorMessage(path);
        return;
    }
    fileName = path;
}

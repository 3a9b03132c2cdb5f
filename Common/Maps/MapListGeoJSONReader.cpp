// GeoJSON input (RFC 7946 object types): a FeatureCollection, a Feature or a bare geometry.
// Lines and polygon rings become runs, Points and MultiPoints plotted points, each geometry
// followed by a break; colours and labels come from the geometry or from the feature around
// it. Reading stops at the first error.
#include "MapList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <json/value.h>
#include <json/writer.h>
#include <wx/log.h>
#include <wx/stream.h>

#include "FileCommon.h"
#include "Platform.h"
#include "wxJSONFile.h"

namespace
{

// GeometryCollections inside GeometryCollections: RFC 7946 advises against any nesting, and
// each level is one more call deep.
constexpr int kMaxCollectionDepth = 32;

const Json::Value* Member(const Json::Value& object, const char* name)
{
    if (!object.isObject())
        return nullptr;
    return object.find(name, name + std::strlen(name));
}

// The text of a member: a string's characters (UTF-8, else the system code page), nothing for
// null, and the compact JSON text of any other value.
wxString JSONText(const Json::Value& value)
{
    if (value.isNull())
        return wxString();
    std::string bytes;
    if (value.isString())
        bytes = value.asString();
    else
    {
        Json::StreamWriterBuilder compact;
        compact["indentation"] = "";
        bytes = Json::writeString(compact, value);
    }
    return DecodeText(bytes.data(), bytes.size());
}

wxString MemberText(const Json::Value& object, const char* name)
{
    const Json::Value* member = Member(object, name);
    return member ? JSONText(*member) : wxString();
}

wxColour ColourMember(const Json::Value& properties, const char* name)
{
    const wxString text = MemberText(properties, name);
    wxColour colour;
    if (!text.empty())
        colour.Set(text);
    return colour;
}

// A member's text as a label: cut before "/n", markup removed, the common entities decoded.
wxString TextOfLabel(wxString label)
{
    const size_t cut = label.find("/n");
    if (cut != wxString::npos)
        label.Truncate(cut);
    StripXMLTags(label);
    label.Replace("&amp;", "&");
    label.Replace("&nbsp;", " ");
    label.Replace("&lt;", "<");
    label.Replace("&gt;", ">");
    return TextAsLabel(label);
}

// The first member that still has text as a label: files converted from KML write an empty KML
// name as "\n" beside the description.
wxString LabelMember(const Json::Value& object)
{
    for (const char* name : {"name", "title", "description"})
    {
        const wxString label = TextOfLabel(MemberText(object, name));
        if (!label.empty())
            return label;
    }
    return wxString();
}

// The file that was checked, read through the handle the check opened, up to the size it found:
// a name swapped for a pipe, or a file grown past the limit, since then is not read.
class CheckedFileStream : public wxInputStream
{
public:
    explicit CheckedFileStream(const ReadableFile& file) : file_(file) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t want = static_cast<size_t>(std::min<unsigned long long>(size, file_.Size() - at_));
        const long long got = want == 0 ? 0 : file_.ReadAt(at_, static_cast<char*>(buffer), want);
        if (got <= 0)
        {
            m_lasterror = got < 0 ? wxSTREAM_READ_ERROR : wxSTREAM_EOF;
            return 0;
        }
        at_ += static_cast<unsigned long long>(got);
        return static_cast<size_t>(got);
    }

private:
    ReadableFile file_;
    unsigned long long at_ = 0;
};

// Whether the file holds nothing but the blanks JSON allows between values, after the byte-order
// mark the reader takes, or no byte at all: such a file is empty, as an empty file of any other
// format is, not a document cut short. A read error is left to the parse, which says so.
bool HoldsOnlyBlanks(const ReadableFile& file)
{
    char buffer[4096];
    for (unsigned long long at = 0; at < file.Size();)
    {
        const size_t want = static_cast<size_t>(std::min<unsigned long long>(sizeof buffer, file.Size() - at));
        const long long got = file.ReadAt(at, buffer, want);
        if (got <= 0)
            return false;
        const size_t mark = at == 0 ? wxJSONFile::ByteOrderMarkLength(buffer, static_cast<size_t>(got)) : 0;
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
        if (!std::all_of(buffer + mark, buffer + got, blank))
            return false;
        at += static_cast<unsigned long long>(got);
    }
    return true;
}

// A position's coordinate: a number within [-limit, limit]. jsoncpp reads 1e999 as infinity.
bool ReadCoordinate(const Json::Value& value, double limit, double& coordinate)
{
    if (!value.isNumeric())
        return false;
    coordinate = value.asDouble();
    return std::fabs(coordinate) <= limit;
}

} // namespace

int GeoJSONTypeIndex(const wxString& name)
{
    for (int i = 0; i < 9; ++i)
        if (name == GeoJSONTypeNames[i])
            return i;
    return -1;
}

wxColour ReadGeoJSONColour(const Json::Value& object)
{
    const Json::Value* properties = Member(object, "properties");
    if (!properties)
        return wxColour();
    // A "stroke" that names no colour leaves the choice to "color".
    const wxColour stroke = ColourMember(*properties, "stroke");
    if (stroke.IsOk())
        return stroke;
    return ColourMember(*properties, "color");
}

wxString ReadGeoJSONLabel(const Json::Value& object)
{
    wxString label = LabelMember(object);
    if (label.empty())
        if (const Json::Value* properties = Member(object, "properties"))
            label = LabelMember(*properties);
    return label;
}

bool MapList::LoadGeoJSON(const wxString& path)
{
    StartReading(path);
    // A device or a pipe may never end, and a file beyond the limit would only exhaust the
    // memory. A file that cannot be opened gets the system's message alone, as the library's
    // file stream gives it.
    ReadableFile file;
    const FileReadResult checked = file.Open(path);
    if (checked == FileReadResult::kOpenFailed)
    {
        wxLogSysError("can't open file '%s'", path);
        return false;
    }
    if (!CheckFileRead(checked, path))
        return false;
    // Said by the caller, as a file of any format that gives no point.
    if (HoldsOnlyBlanks(file))
        return false;
    CheckedFileStream input(file);
    Json::Value root;
    if (!wxJSONFile::LoadFromFile(input, root, path))
        return false;
    if (!root.isObject())
    {
        FileRefusedMessage("Invalid JSON file.", fileName);
        return false;
    }
    const Json::Value* type = Member(root, "type");
    if (!type)
    {
        FileRefusedMessage("Invalid GeoJSON file: GeoJSON object missing \"type\" member.", fileName);
        return false;
    }
    const wxString typeText = JSONText(*type);
    const int index = GeoJSONTypeIndex(typeText);
    if (index < 0)
    {
        FileRefusedMessage("Invalid GeoJSON file: GeoJSON object has invalid type.\n" + QuotedExcerpt(typeText),
                           fileName);
        return false;
    }
    if (index == 7)
        return LoadFeature(root);
    if (index == 8)
    {
        const Json::Value* features = Member(root, "features");
        if (!features)
        {
            FileRefusedMessage("Invalid GeoJSON file: FeatureCollection object missing \"features\" member.", fileName);
            return false;
        }
        if (!features->isArray())
        {
            FileRefusedMessage("Invalid GeoJSON file: \"features\" member is not array.", fileName);
            return false;
        }
        for (const Json::Value& feature : *features)
            if (!LoadFeature(feature))
                return false;
        return true;
    }
    return LoadGeometry(root, defaultColour, wxString());
}

bool MapList::LoadFeature(const Json::Value& feature)
{
    if (!feature.isObject())
    {
        FileRefusedMessage("Invalid JSON file.", fileName);
        return false;
    }
    const Json::Value* type = Member(feature, "type");
    if (!type)
    {
        FileRefusedMessage("Invalid GeoJSON file: GeoJSON object missing \"type\" member.", fileName);
        return false;
    }
    const wxString typeText = JSONText(*type);
    if (typeText != "Feature")
    {
        FileRefusedMessage("Invalid GeoJSON file: Expected a feature object not " + QuotedExcerpt(typeText) + ".",
                           fileName);
        return false;
    }
    const Json::Value* geometry = Member(feature, "geometry");
    if (!geometry)
    {
        FileRefusedMessage("Invalid GeoJSON file: Feature object missing \"geometry\" member.", fileName);
        return false;
    }
    // A feature without a location.
    if (geometry->isNull())
        return true;
    wxColour colour = ReadGeoJSONColour(feature);
    if (!colour.IsOk())
        colour = defaultColour;
    const bool result = LoadGeometry(*geometry, colour, ReadGeoJSONLabel(feature));
    AddBreak();
    return result;
}

bool MapList::LoadGeometry(const Json::Value& geometry, const wxColour& colour, const wxString& label, int depth)
{
    if (!geometry.isObject())
    {
        FileRefusedMessage("Invalid JSON file.", fileName);
        return false;
    }
    const Json::Value* type = Member(geometry, "type");
    if (!type)
    {
        FileRefusedMessage("Invalid GeoJSON file: GeoJSON object missing \"type\" member.", fileName);
        return false;
    }
    const wxString typeText = JSONText(*type);
    const int index = GeoJSONTypeIndex(typeText);
    if (index < 0 || index > 6)
    {
        FileRefusedMessage("Invalid GeoJSON file: Geometry object has invalid type.\n" + QuotedExcerpt(typeText),
                           fileName);
        return false;
    }

    const char* member = index == 6 ? "geometries" : "coordinates";
    const Json::Value* items = Member(geometry, member);
    if (!items)
    {
        FileRefusedMessage(index == 6 ? "Invalid GeoJSON file: GeometryCollection object missing \"geometries\" member."
                                      : "Invalid GeoJSON file: Geometry object missing \"coordinates\" member.",
                           fileName);
        return false;
    }
    if (!items->isArray())
    {
        FileRefusedMessage(index == 6 ? "Invalid GeoJSON file: \"geometries\" member is not array."
                                      : "Invalid GeoJSON file: \"coordinates\" member is not array.",
                           fileName);
        return false;
    }
    if (items->empty())
        return true;

    const wxColour own = ReadGeoJSONColour(geometry);
    const wxColour resolvedColour = own.IsOk() ? own : colour;
    wxString resolvedLabel = ReadGeoJSONLabel(geometry);
    if (resolvedLabel.empty())
        resolvedLabel = label;

    if (index != 6)
    {
        const bool result = LoadCoordinates(*items, index, resolvedColour, resolvedLabel);
        AddBreak();
        return result;
    }
    if (depth >= kMaxCollectionDepth)
    {
        FileRefusedMessage("Invalid GeoJSON file: GeometryCollection objects nested too deeply.", fileName);
        return false;
    }
    for (const Json::Value& item : *items)
    {
        const bool result = LoadGeometry(item, resolvedColour, resolvedLabel, depth + 1);
        AddBreak();
        if (!result)
            return false;
    }
    return true;
}

bool MapList::LoadCoordinates(const Json::Value& coordinates, int typeIndex, const wxColour& colour,
                              const wxString& label)
{
    if (coordinates.isNull())
        return true;
    if (!coordinates.isArray())
        return false;
    if (typeIndex < -1 || typeIndex > 5)
        return true;

    if (typeIndex <= 0)
    {
        // One position. Off the globe counts as badly formed: no such site reaches the models.
        MapPoint point;
        if (coordinates.size() < 2 || !ReadCoordinate(coordinates[0], 360.0, point.longitude) ||
            !ReadCoordinate(coordinates[1], 90.0, point.latitude))
        {
            FileRefusedMessage("Invalid GeoJSON file: invalid Point coordinates format.", fileName);
            return false;
        }
        if (coordinates.size() > 2 && coordinates[2].isNumeric() && std::isfinite(coordinates[2].asDouble()))
            point.altitude = coordinates[2].asDouble();
        point.type = typeIndex == 0 ? kMapPoints : kMapRun;
        point.label = label;
        point.colour = colour;
        point.altitudeMode = 0; // GeoJSON altitudes are above sea level
        AddPoint(point);
        if (PointLimitReached())
        {
            LogTooManyPoints();
            return false;
        }
        return true;
    }

    // What each element is read as, what follows it, and the message for one that is no array.
    int elementType = 0;
    bool breakAfterElement = true;
    const char* message = "Invalid GeoJSON file: invalid MultiPoint coordinates format.";
    if (typeIndex == 2)
    {
        elementType = -1;
        breakAfterElement = false;
        message = "Invalid GeoJSON file: invalid LineString coordinates format.";
    }
    else if (typeIndex == 3 || typeIndex == 4)
    {
        elementType = 2;
        message = "Invalid GeoJSON file: invalid MultiLineString coordinates format.";
    }
    else if (typeIndex == 5)
    {
        elementType = 4;
        message = "Invalid GeoJSON file: invalid MultiLineString coordinates format.";
    }

    // Only the geometry's first point carries the label.
    wxString elementLabel = label;
    bool result = true;
    for (const Json::Value& element : coordinates)
    {
        if (!element.isArray())
        {
            FileRefusedMessage(message, fileName);
            result = false;
            break;
        }
        if (!element.empty())
        {
            result = LoadCoordinates(element, elementType, colour, elementLabel);
            if (breakAfterElement)
                AddBreak();
        }
        elementLabel.clear();
        if (!result)
            break;
    }
    if (typeIndex == 2)
        AddBreak();
    return result;
}

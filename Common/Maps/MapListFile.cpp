// The one way into and out of map-list files: the reader or writer is chosen by the file's
// extension in any letter case, so a list saved as "contours.KML" reads back as KML.
#include "MapList.h"

#include <wx/log.h>

#include "FileCommon.h"
#include "LoadErrorWatch.h"

bool MapList::LoadFile(const wxString& path, const wxString& noPointsHeadline)
{
    currentColour = defaultColour;
    const LoadErrorWatch watch;
    const wxString ext = GetFileExt(path).Lower();
    bool loaded = false;
    if (ext == "amg")
        loaded = LoadAMG(path);
    else if (ext == "gpx")
        loaded = LoadGPX(path);
    else if (ext == "kml")
        loaded = LoadKML(path);
    else if (ext == "json" || ext == "geojson")
        loaded = LoadGeoJSON(path);
    else
        loaded = LoadText(path);
    if (loaded && !empty())
        return true;
    // The readers pass over what they do not read (a track of an extension, a comment), so an
    // empty result is said here, once for every format; a reader's own error says more.
    if (!watch.ErrorLogged())
        wxLogError("%s\n%s\n", noPointsHeadline, path);
    return false;
}

bool MapList::Writes(const wxString& path)
{
    switch (FileFormatOf(path))
    {
    case FileFormat::kKML:
    case FileFormat::kGeoJSON:
    case FileFormat::kMapList:
    case FileFormat::kText:
    case FileFormat::kCSV: return true;
    default: return false;
    }
}

void MapList::SaveData(const wxString& path, const wxString& comment)
{
    if (empty())
    {
        wxLogError("Found no data to save!  ");
        return;
    }
    if (path.empty())
        return;
    switch (FileFormatOf(path))
    {
    case FileFormat::kKML: SaveKML(path, comment); break;
    case FileFormat::kGeoJSON: SaveGeoJSON(path, comment); break;
    case FileFormat::kMapList:
    case FileFormat::kText:
    case FileFormat::kCSV: SaveText(path, comment); break;
    default: UnsupportedFormatMessage(path, ".maplist, .txt, .csv, .kml, .json or .geojson");
    }
}

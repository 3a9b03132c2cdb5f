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
        FileRefusedMessage(noPointsHeadline, path);
    return false;
}

namespace
{

using Writer = void (MapList::*)(const wxString& path, const wxString& comment);

// The writer of path's type, or none: what SaveData writes and what Writes says it writes.
Writer WriterFor(const wxString& path)
{
    switch (FileFormatOf(path))
    {
    case FileFormat::kKML: return &MapList::SaveKML;
    case FileFormat::kGeoJSON: return &MapList::SaveGeoJSON;
    case FileFormat::kMapList:
    case FileFormat::kText:
    case FileFormat::kCSV: return &MapList::SaveText;
    default: return nullptr;
    }
}

} // namespace

bool MapList::Writes(const wxString& path)
{
    return WriterFor(path) != nullptr;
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
    if (const Writer write = WriterFor(path))
        (this->*write)(path, comment);
    else
        UnsupportedFormatMessage(path, ".maplist, .txt, .csv, .kml, .json or .geojson");
}

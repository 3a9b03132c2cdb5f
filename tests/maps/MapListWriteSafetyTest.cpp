// The map list writers replace the user's file whole or not at all, in every format.

#include <gtest/gtest.h>

#include "FileReplaceChecks.h"
#include "MapList.h"

TEST(MapListWriteSafety, EveryFormatKeepsTheOldFileUnlessTheNewOneIsComplete)
{
    MapList list;
    for (int i = 0; i < 400; ++i)
    {
        MapPoint point;
        point.latitude = -40 + i * 0.2;
        point.longitude = 140 + i * 0.05;
        point.type = kMapPoints;
        point.label = wxString::Format("Station %d", i);
        list.AddPoint(point);
    }
    const struct
    {
        const char* name;
        void (MapList::*save)(const wxString& path, const wxString& comment);
    } writers[] = {
        {"sites.txt", &MapList::SaveText},
        {"sites.kml", &MapList::SaveKML},
        {"sites.geojson", &MapList::SaveGeoJSON},
    };
    for (const auto& writer : writers)
        ExpectSafeReplace(writer.name, [&](const wxString& path) { (list.*writer.save)(path, "written by a test"); });
}

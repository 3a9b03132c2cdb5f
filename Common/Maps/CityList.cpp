#include "CityList.h"

#include "FileCommon.h"
#include "MapList.h"

bool LessByCity(const CityPoint& a, const CityPoint& b)
{
    return a.city.CmpNoCase(b.city) < 0;
}

void CityList::FillFromMapList(const MapList& source, bool cityMode)
{
    for (auto it = source.begin(); it != source.end(); ++it)
    {
        const MapPoint& point = *it;
        // Also false for a latitude that is not a number, and for the breaks at -999.
        if (!(point.latitude >= -90.0) || point.label.empty())
            continue;

        CityPoint entry;
        entry.latitude = point.latitude;
        entry.longitude = point.longitude;
        entry.altitude = SeaLevelAltitude(point);
        const size_t comma = cityMode ? point.label.rfind(',') : wxString::npos;
        if (comma == wxString::npos)
            entry.city = point.label;
        else
        {
            entry.city = point.label.substr(0, comma);
            entry.country = point.label.substr(comma + 1);
            TrimLeftChars(entry.country, ",\t ");
        }
        push_back(std::move(entry));

        // The rest of a circle (its outline, up to the closing break) adds no further entries.
        if (point.type == kMapCircle)
            while (std::next(it) != source.end() && it->type != kMapBreak)
                ++it;
    }
}

void CityList::SortUnique()
{
    if (empty())
        return;
    sort(LessByCity); // std::list::sort is a stable merge sort
    auto reference = begin();
    for (auto it = std::next(reference); it != end();)
    {
        if (it->latitude == reference->latitude && it->longitude == reference->longitude &&
            it->city == reference->city && it->country == reference->country &&
            it->altitude == reference->altitude)
            it = erase(it);
        else
            reference = it++;
    }
}

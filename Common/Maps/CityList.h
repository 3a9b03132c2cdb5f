#pragma once
// The named places of the city and location picker, taken from a map list: one entry per
// labelled point (a labelled circle gives one, at its centre). In city mode the label
// "city, country" is split at its last comma. Sorted by city without regard to case; an entry
// equal in every field to its neighbour is dropped.

#include <list>

#include <wx/string.h>

class MapList;

struct CityPoint
{
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = -9999.0; // metres above sea level; -9999 for none
    wxString city;
    wxString country;
};

// Case-insensitive order of the cities.
bool LessByCity(const CityPoint& a, const CityPoint& b);

class CityList : public std::list<CityPoint>
{
public:
    virtual ~CityList() = default;

    // Appends the labelled points of source; the list is not emptied first.
    void FillFromMapList(const MapList& source, bool cityMode);
    // Stable sort by LessByCity, then drops each entry equal in all fields to the one kept before it.
    void SortUnique();
};

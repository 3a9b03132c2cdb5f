#include "GeoAzElList.h"

#include "GeoArcCalc.h"
#include "SatList.h"

bool GeoAzElList::AddSatellite(double satLonDeg, double inclinationDeg, const wxString& name, double latDeg,
                               double lonDeg, double heightKm)
{
    GeoArcCalc calc;
    calc.SetSite(latDeg, lonDeg, heightKm);
    calc.SetSatellite(0, satLonDeg);
    GeoAzElPoint point;
    calc.CalcAzEl(&point.azimuth, &point.elevation);
    if (!(point.elevation > 0))
        return false;
    if (inclinationDeg != 0)
    {
        calc.SetSatellite(inclinationDeg, satLonDeg);
        calc.CalcAzEl(&point.azimuthPlus, &point.elevationPlus);
        calc.SetSatellite(-inclinationDeg, satLonDeg);
        calc.CalcAzEl(&point.azimuthMinus, &point.elevationMinus);
    }
    else
    {
        point.azimuthPlus = point.azimuthMinus = point.azimuth;
        point.elevationPlus = point.elevationMinus = point.elevation;
    }
    point.longitudeEast = satLonDeg;
    point.inclination = inclinationDeg;
    point.name = name;
    entries.push_back(point);
    return true;
}

void GeoAzElList::BuildArc(double latDeg, double lonDeg, double heightKm, double inclinationDeg)
{
    Clear();
    for (int longitude = 0; longitude < 360; ++longitude)
        AddSatellite(longitude, inclinationDeg, wxString(), latDeg, lonDeg, heightKm);
}

bool GeoAzElList::BuildFromSatList(const SatList* list, const wxString& filter, double latDeg, double lonDeg,
                                   double heightKm, double inclinationDeg)
{
    entries.clear();
    if (!list || list->empty())
        return false;
    labelsFile = list->name;
    bool added = false;
    for (const SatPoint& sat : *list)
    {
        if (filter.empty() || sat.name.Lower().Contains(filter))
            added = AddSatellite(sat.longitude, inclinationDeg, sat.name, latDeg, lonDeg, heightKm) || added;
    }
    return added;
}

void GeoAzElList::Clear()
{
    entries.clear();
    labelsFile.clear();
}

/*
 * Lists the geostationary satellites visible from one site, with the azimuth and elevation of
 * each. It can take one satellite per whole degree of the arc, or the satellites of a named list,
 * an element set list or an ephemeris list. Every builder goes through AddSatellite, which uses
 * GeoArcCalc to point at the satellite's longitude and, for an inclined orbit, at both latitude
 * extremes, and which drops satellites that are not above the horizon. labelsFile keeps the name
 * of the satellite list only while the entries all come from that list, and every other builder or
 * merge clears it.
 */
#include "GeoAzElList.h"

#include <cmath>

#include "Constants.h"
#include "EphemList.h"
#include "GeoArcCalc.h"
#include "Norad.h"
#include "NumericHelpers.h"
#include "SatList.h"
#include "SatOrbit.h"
#include "TLEList.h"

namespace
{
// Longitude rounded to 0.1 degree, kept in 0..360: 359.97 is listed at 0.0.
double ListedLongitude(double longitude)
{
    double rounded = RoundHalfUp(longitude, 1);
    if (rounded >= 360.0)
        rounded -= 360.0;
    return rounded;
}
} // namespace

// Sorts names without regard to letter case.
bool LessByName(const GeoAzElPoint& a, const GeoAzElPoint& b)
{
    return a.name.CmpNoCase(b.name) < 0;
}

bool LessByLongitude(const GeoAzElPoint& a, const GeoAzElPoint& b)
{
    return a.longitudeEast < b.longitudeEast;
}

// The satellite is first placed at inclination 0. Only then are the extremes added at plus and
// minus the inclination, where the orbit reaches its highest and lowest latitude. With a zero
// inclination the three positions are the same. The result is false, and nothing is added, when
// the elevation is not above 0; a NaN elevation fails that test too.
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

// Clear also empties labelsFile. The arc runs over whole degrees 0..359 without names, and degrees
// below the horizon are left out.
void GeoAzElList::BuildArc(double latDeg, double lonDeg, double heightKm, double inclinationDeg)
{
    Clear();
    for (int longitude = 0; longitude < 360; ++longitude)
        AddSatellite(longitude, inclinationDeg, wxString(), latDeg, lonDeg, heightKm);
}

bool GeoAzElList::BuildFromSatList(const SatList* list, const wxString& filter, double latDeg, double lonDeg,
                                   double heightKm, double inclinationDeg)
{
    // The entries are cleared before the empty check, so an empty or missing list leaves the
    // result empty. labelsFile is kept in that case.
    entries.clear();
    if (!list || list->empty())
        return false;
    labelsFile = list->name;
    bool added = false;
    for (const SatPoint& sat : *list)
    {
        // The name is lower-cased but the filter is not, so the filter must already be in lower
        // case. The call is placed before || added so that every matching satellite is still added
        // after the first one.
        if (filter.empty() || sat.name.Lower().Contains(filter))
            added = AddSatellite(sat.longitude, inclinationDeg, sat.name, latDeg, lonDeg, heightKm) || added;
    }
    return added;
}

bool GeoAzElList::BuildFromTLEList(const TLEList& sets, double latDeg, double lonDeg, double heightKm)
{
    entries.clear();
    Norad model;
    SatOrbit orbit;
    bool added = false;
    for (const TLEData& set : sets)
    {
        double mean = 0, maxLatitude = 0;
        // Element sets that fail to load, or whose day is not judged geostationary, are skipped.
        // The mean longitude is listed to 0.1 degree and the largest latitude, used as the
        // inclination, is listed to 3 decimals.
        if (!model.SetTLE(set) ||
            orbit.TakeGeostationaryDay(model, mean, maxLatitude) != SatOrbit::GeoDay::kGeostationary)
            continue;
        added = AddSatellite(ListedLongitude(mean), RoundHalfUp(maxLatitude, 3), model.name, latDeg, lonDeg,
                             heightKm) ||
                added;
    }
    labelsFile.clear();
    return added;
}

bool GeoAzElList::BuildFromEphemList(const EphemList& ephemerides, double latDeg, double lonDeg, double heightKm)
{
    entries.clear();
    bool added = false;
    for (const EphemDat& ephemeris : ephemerides)
    {
        // Invalid ephemerides are skipped. The others get the same rounding as element sets.
        if (!ephemeris.valid)
            continue;
        added = AddSatellite(ListedLongitude(ephemeris.nominalLongitude), RoundHalfUp(ephemeris.Inclination(), 3),
                             ephemeris.name, latDeg, lonDeg, heightKm) ||
                added;
    }
    labelsFile.clear();
    return added;
}

void GeoAzElList::Add(const GeoAzElPoint& point)
{
    entries.push_back(point);
}

// other is taken by value so its entries can be moved into this list instead of copied. The merged
// list no longer comes from one labels file.
void GeoAzElList::Append(GeoAzElList other)
{
    entries.splice(entries.end(), other.entries);
    labelsFile.clear();
}

void GeoAzElList::Clear()
{
    entries.clear();
    labelsFile.clear();
}

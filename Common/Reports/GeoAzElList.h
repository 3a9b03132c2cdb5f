#pragma once
// Pointing angles of geostationary positions seen from one site: every whole-degree longitude
// of the visible arc, or the satellites of a list, each with its nominal azimuth and elevation
// and those with the satellite displaced north and south by the orbit inclination. The
// geometry is GeoArcCalc's (WGS-84 site, ITU-R P.834 refraction); this decides which positions
// are listed and in which order.

#include <list>

#include <wx/string.h>

class SatList;

struct GeoAzElPoint
{
    double longitudeEast = 0;
    double inclination = 0;
    double azimuth = 0;   // nominal, 0..360 from true north
    double elevation = 0; // nominal
    double azimuthPlus = 0;
    double azimuthMinus = 0;
    double elevationPlus = 0;
    double elevationMinus = 0;
    wxString name;
};

class GeoAzElList
{
public:
    // Every whole longitude 0..359 east whose satellite is above the horizon, in that order.
    void BuildArc(double latDeg, double lonDeg, double heightKm, double inclinationDeg);
    // The satellites of list whose lower-cased name contains filter (pass it in lower case;
    // empty for all) and that are above the horizon; true when any was added.
    bool BuildFromSatList(const SatList* list, const wxString& filter, double latDeg, double lonDeg,
                          double heightKm, double inclinationDeg);
    // One position, appended only when its nominal elevation is above 0.
    bool AddSatellite(double satLonDeg, double inclinationDeg, const wxString& name, double latDeg, double lonDeg,
                      double heightKm);
    void Clear();

    std::list<GeoAzElPoint> entries;
    wxString labelsFile;    // name of the satellite list the entries came from
    wxString generatorText; // generator line of the written files
};

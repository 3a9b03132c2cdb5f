#pragma once
// The azimuth/elevation track of one satellite from one earth station, from an element set over
// a span of minutes or from an eleven-parameter ephemeris hour by hour, with the satellite's
// nominal position seen from the site, its nominal longitude, its largest sub-satellite
// latitude (taken as the orbit's inclination) and the extremes of the track. Pointing through
// GeoArcCalc on WGS-84, with its refraction; a stretch below the horizon is kept as one break
// point. At a southern site azimuths above 180 are stored less 360, so a track round north
// stays continuous.

#include <utility>
#include <vector>

#include <wx/string.h>

class EphemDat;
class GeoArcCalc;
class Norad;

class AzElTrack
{
public:
    using AzEl = std::pair<double, double>; // azimuth, elevation (degrees)

    AzElTrack() = default;
    ~AzElTrack() { Clear(); }

    // Empties the track and name and zeroes the numbers; invalid and inGap stay.
    void Clear();
    // Appends a position at or above the horizon; the first below it after a visible one
    // appends breakPoint, the later ones nothing.
    void AddPoint(double azimuth, double elevation);

    // Track of model (SetTLE done) from startMin to endMin after its epoch, every stepMin.
    void FromTLE(Norad& model, double siteLat, double siteLon, double siteHeightKm, double startMin, double endMin,
                 double stepMin);
    // Track of ephemeris from its epoch to its check time, one position an hour.
    void FromEphemeris(const EphemDat& ephemeris, double siteLat, double siteLon, double siteHeightKm);

    std::vector<AzEl> points;
    double nominalAzimuth = 0;
    double nominalElevation = 0;
    double maxAbsLatitude = 0;
    double nominalLongitude = 0; // degrees east
    double maxAzimuth = 0;
    double minAzimuth = 0;
    double minElevation = 0;
    wxString name;
    double maxElevation = 0;
    bool invalid = false;
    bool inGap = true;
    AzEl breakPoint{0.0, -90.0};

private:
    // Pointing at a satellite at the given latitude, longitude and distance, with the southern
    // azimuth rule.
    AzEl Pointing(GeoArcCalc& geometry, double siteLat, double latDeg, double lonDeg, double radiusKm) const;
    void Extend(const AzEl& position);
};

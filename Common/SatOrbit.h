#pragma once
// The table of positions, velocities and times that one propagation of an element set gives
// over a span of minutes at a fixed step, with the Greenwich sidereal angle at the element
// epoch, and the statistics that decide whether the set describes a geostationary satellite:
// mean sub-satellite longitude, its spread and the largest latitude reached. Sub-satellite
// points are taken on a spherical earth turning with a sidereal day of 1436.0681666666667
// minutes from the epoch's sidereal angle (Spacetrack Report No. 3 THETAG).

#include <vector>

#include <wx/datetime.h>

class Norad;

// An element set describes a geostationary satellite when its longitude keeps within this arc
// over the day after its epoch, sampled hourly: the rule of every list and picker of sets.
inline constexpr double kMaxGeoDailySpreadDeg = 1.0;

class SatOrbit
{
public:
    SatOrbit() = default;
    virtual ~SatOrbit() = default;

    // Propagates model (on which SetTLE succeeded) from tStartMin at steps of tStepMin; the
    // end of the span itself is never sampled: (0, 1440, 60) gives the 24 samples 0 .. 1380.
    // Leaves the model's state holding the last sample in km and km/s. True when at least one
    // sample was computed; otherwise the table is empty.
    bool CalcOrbit(Norad& model, double tStartMin, double tEndMin, double tStepMin);

    // Mean longitude (degrees east, 0 to 360), longitude spread (degrees) and largest absolute
    // latitude (degrees) of the samples; 0 for all three on an empty table. Longitudes are
    // taken on the circle: the spread is the shortest arc that holds them all, and the mean is
    // taken along that arc, so a satellite that crosses 0 degrees is as steady as any other.
    // A sample that is not a number makes all three results NaN, which no limit test passes.
    void GetLongitudeStats(double& meanLongitude, double& longitudeSpread, double& maxLatitude) const;

    // What the day after the epoch (CalcOrbit(model, 0, 1440, 60)) makes of a set on which
    // SetTLE succeeded: no table, a drift beyond kMaxGeoDailySpreadDeg (or statistics that are
    // no number), or a geostationary satellite, whose mean longitude and largest latitude are
    // then handed back.
    enum class GeoDay
    {
        kNotPropagated,
        kDrifting,
        kGeostationary
    };
    GeoDay TakeGeostationaryDay(Norad& model, double& meanLongitude, double& maxLatitude);

    double gmst = 0; // Greenwich sidereal angle at the element epoch, degrees
    std::vector<double> x, y, z; // km, in the model's inertial frame
    std::vector<double> t;       // minutes after the element epoch
    std::vector<double> vx, vy, vz; // km/s
    int count = 0;
    bool valid = false;
    wxDateTime epoch; // the element epoch; invalid while there is no table

private:
    void Reset();
};

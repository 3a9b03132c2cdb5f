#pragma once
// The main window's working state without its windows: the site and the satellite as entered,
// every pointing and climate output it shows and the reports read, and the recalculation. The
// loaded models (magnetic, climate, terrain) are the application's, held by const reference, so
// a state is cheap to copy: the batch report works on one copy per site.
//
// One recalculation: elevation and azimuth (GeoArcCalc, ITU-R P.834 refraction), polar-mount
// angles, the same at plus and minus the inclination, slant range and loop-back delay (light's
// time there and back), linear polarisation tilt, magnetic variation from the built-in World
// Magnetic Model (CMagneticDeclination), the two sun-outage peaks of the current year, tracking
// speeds and the site's ITU-R climate values. Angles in degrees (latitude north, longitude east
// positive), heights in km inside and metres at the entry, displayed values rounded half up per
// quantity.
//
// Checked through the main window against an independent WGS-84 east-north-up computation with
// the P.834 refraction: the shown angles (2 decimals), range (0.1 km) and delay (0.1 ms) agree
// exactly; the models' own accuracies are stated in their headers.

#include <limits>

#include <wx/string.h>

#include "GeoArcCalc.h"
#include "SiteModels.h"

// The calendar year of the system clock in local time.
int LocalCalendarYear();

class PointingState
{
public:
    // The site altitudes the models take, metres: from below the deepest land depression to the
    // top of the reference atmospheres' pressure profiles (100 km); the World Magnetic Model is
    // valid from 1 km below the ellipsoid.
    static constexpr double kMinSiteAltitudeM = -1000.0;
    static constexpr double kMaxSiteAltitudeM = 100000.0;
    // The decimals of a metre the Altitude field shows.
    static constexpr int kSiteAltitudeDecimals = 6;
    // True when the Altitude field takes metres as it shows them: the one rule for an altitude
    // a site file gives (the site picker, the batch report, the batch plot). Such an altitude
    // outside the range counts as none.
    static bool SiteAltitudeTaken(double metres);
    // The altitude a batch gives a site of a file at latDeg, lonDeg, metres: the file's own
    // (writtenMetres) when SiteAltitudeTaken, else the terrain height there (none below 0) when
    // topo is given and loaded, else 0. The batch report and the batch plot both take it so.
    static double BatchSiteAltitude(double writtenMetres, double latDeg, double lonDeg, const ITURTopo* topo);

    explicit PointingState(const SiteModels& models);
    virtual ~PointingState() = default;
    // A copy reads the same models; assignment would have to rebind them, so there is none.
    PointingState(const PointingState&) = default;
    PointingState& operator=(const PointingState&) = delete;

    // Every output from the inputs and the name bookkeeping; reads no window.
    void RecalculateValues();

    // The signed site into degree, minute and second fields and hemispheres; the seconds are
    // rounded to 3 decimals with the carry going through the minutes into the degrees.
    void SplitSiteToDMS();

    // Degrees per minute that an antenna tracks for the current site and satellite, from the
    // pointing at plus and minus a sidereal minute's share of the inclination (at least 0.1
    // degree's); 6 decimals. Any pointer may be null.
    void CalcTrackingSpeeds(double* azimuthRate, double* elevationRate, double* declinationRate,
                            double* hourAngleRate) const;

    // The inclination that the estimates of a day's swing take (tracking speeds, the stability
    // estimator): the entered one for an orbit marked inclined, otherwise, and in place of an
    // entered 0, 0.1 degree.
    double SwingInclination() const;

    // Azimuth and elevation at full precision towards the satellite standing at satLatDeg.
    void PointingAtLatitude(double satLatDeg, double& azimuthDeg, double& elevationDeg) const;

    // The V-pol tilt (0..180) of a linearly polarised satellite at satLonDeg seen from the site.
    static double PolarisationTilt(double latDeg, double lonDeg, double satLonDeg);

    // The satellite longitude east positive.
    double SignedSatLongitude() const { return satEast ? satLongitude : -satLongitude; }

    // The current year; replaceable so that the year-dependent outputs can be checked.
    int (*calendarYear)() = LocalCalendarYear;

    wxString satName;
    double azimuth = 0;   // full precision, 0..360 from true north
    double elevation = 0; // full precision; above the horizon when > 0
    double siteNameLongitude = 151;
    double siteNameLatitude = -34;
    double satNameLongitude = 180;
    wxString siteName;
    double pressureHPa = 0;
    double rainHeightKm = 0; // isotherm height + 0.36 km
    double rainRate001 = 0;
    double waterVapour1 = 0;
    double waterVapour50 = 0;
    double surfaceTemperatureK = 0;
    double loopDelayMs = 0;
    double rangeKm = 0;
    wxString rangeText;
    double siteAltitudeKm = 0;
    double azimuthMinusIncl = 0;
    double elevationMinusIncl = 0;
    double azimuthPlusIncl = 0;
    double elevationPlusIncl = 0;
    wxString sunAutumnText;
    wxString sunSpringText;
    wxString sunAutumnDateTime;
    wxString sunSpringDateTime;
    double hPolTilt = 90;
    double vPolTilt = 0;
    double hourAngle = 0;
    double hourAnglePlusIncl = 0;
    double hourAngleMinusIncl = 0;
    double declination = 0;
    double declinationPlusIncl = 0;
    double declinationMinusIncl = 0;
    // The polar-mount angles and the tilts above as computed, before their rounding for the
    // window (2 and 1 decimals): a report that prints them with other decimals rounds once, from here.
    struct Unrounded
    {
        double hourAngle = 0, hourAnglePlusIncl = 0, hourAngleMinusIncl = 0;
        double declination = 0, declinationPlusIncl = 0, declinationMinusIncl = 0;
        double vPolTilt = 0, hPolTilt = 90;
    } unrounded;
    double inclination = 0.1;
    double satLongitude = 180; // magnitude; satEast gives the side
    bool inclinedOrbit = false;
    double azimuthShown = 0;
    double elevationShown = 0;
    double siteLongitude = 151;
    double siteAltitude = 0; // metres above mean sea level
    double siteLatitude = -34;
    double azimuthMagnetic = 0;   // as shown: 2 decimals, 0..360 as a compass reads
    double magneticVariation = 0; // as shown: 2 decimals
    double magneticVariationFull = 0; // full precision, east positive; reports round from it
    wxString horizonText;
    double lonDeg = 151;
    double latDeg = 34;
    bool siteNorth = false;
    bool siteEast = true;
    bool satEast = true;
    double latMin = 0;
    double lonMin = 0;
    double lonSec = 0;
    double latSec = 0;
    double trackingAzimuth = 0;
    double trackingDeclination = 0;
    double trackingElevation = 0;
    double trackingHourAngle = 0;
    wxString rainRateText;
    wxString rainHeightText;
    wxString waterVapourText;
    wxString temperatureText;
    wxString pressureText;

    GeoArcCalc geometry;
    const SiteModels& models;
    const CMagneticDeclination& magneticModel;
    const ITURClimate& climate;
    const ITURTopo& topo;

    // The year the magnetic model was last evaluated for.
    int magneticYear = 0;

private:
    // The altitude the pressure model last saw; see ReadClimate.
    double pressureAltitudeKm_ = std::numeric_limits<double>::quiet_NaN();
    void ForgetMovedNames();
    void CalcSunInterference();
    void RoundShownValues();
    void ReadClimate();
};

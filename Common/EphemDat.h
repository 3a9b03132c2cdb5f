#pragma once
// One eleven-parameter ephemeris of a geostationary satellite: mean longitude with drift and
// drift acceleration, daily longitude and latitude oscillations whose amplitudes change linearly
// with time, a nominal orbital location and one predicted position for checking the numbers.
// The position formula is that of the operators' eleven-parameter format (IESS-412 Rev. 2, also
// ITU-R S.1525), with pi taken as 3.14159265358979 as everywhere in the orbit code.
//
// Tested accuracy: an operator's published set gives its own calculator's 170-hour position
// (301.9191 E, 0.0257 N) to the printed four decimals, and its radius at the epoch agrees with
// an independent implementation of the format to 1e-6 km. Against an exact two-body orbit seen
// from an Earth turning at 360.98564 degrees a day, the formula holds to the terms it leaves
// out: for 3 degrees of inclination, latitude within 5.3e-4 and longitude within 2.7e-5
// degrees; for an eccentricity of 5e-4 with a drift of 0.2 degrees a day, longitude within
// 1.8e-5 degrees and radius within 0.018 km; for a station-kept orbit (0.05 degrees, 2e-4),
// within 1.5e-5 degrees and 0.002 km.

#include <functional>

#include <wx/string.h>

// The open dialog's texts for ephemeris files.
inline const wxString EphemInputWildcard{
    "Text Files (*.txt)|*.txt|Ephem Dat Files (*.dat)|*.dat|All Files (*.*)|*.*||"};
inline const wxString EphemDefaultExt{"txt"};
inline const wxString EphemInputTitle{"Select 11 Parameter Ephemeris File..."};

// The latest check time taken, in hours after the epoch: a leap year. Operators publish a set for
// the week or so after its epoch (their check time is typically 170 hours); a year of hourly
// positions is still worked out in a moment and held in little memory.
inline constexpr int kMaxCheckHours = 366 * 24;

class EphemDat
{
public:
    // The built-in test set, which passes its own check.
    EphemDat();
    EphemDat(const EphemDat& other) = default;
    EphemDat& operator=(const EphemDat& other) = default;
    virtual ~EphemDat();

    // Reads an operator's ephemeris text file into this object and checks it. True only when the
    // file held every keyword line in order and the values reproduce the predicted position.
    // Fields the file did not reach keep their values; valid is false unless the check passed.
    // A file that cannot be opened or read is reported in the log; a wrong file is not.
    bool ReadFile(const wxString& path);

    // ReadFile, guarded as every user file's read is, then CheckNominalLocation, CheckCheckHours
    // and CheckTrackLatitude: true when the ephemeris can be taken. Otherwise the reason is logged
    // once: that the file could not be opened or read, else invalidMessage (the file is no
    // ephemeris, or fails its own check), else the refusal of its nominal location, check time or track.
    bool LoadFile(const wxString& path, const wxString& invalidMessage);

    // Whether the nominal location is one a satellite can be given at, kMaxSatLongitudeDeg east
    // or west; one beyond that would be refused again wherever the satellite goes (a satellite
    // list written from it cannot be read back). Otherwise logs "Data could not be
    // loaded.\nNOMINAL ORBITAL LOCATION: "<value>" is not a number from -360 to 360." and
    // returns false.
    bool CheckNominalLocation() const;

    // Whether the check time is one the hourly track is worked out to: at most kMaxCheckHours.
    // Otherwise logs "Data could not be loaded.\nHOURS AFTER EPOCH: "<value>" is more than 8784
    // (366 days)." and returns false.
    bool CheckCheckHours() const;

    // Each position one hour apart from the epoch to checkHours (none when checkHours is below
    // 0), handed to visit (when given) as GetPosition gives it. Returns the inclination taken
    // from them: the largest size of their latitudes (the first one that is no number, if any).
    using HourlyVisit = std::function<void(double latDeg, double lonDeg, double radiusKm)>;
    double HourlyTrack(const HourlyVisit& visit) const;

    // The inclination the ephemeris is given wherever one is taken from it: HourlyTrack's.
    double Inclination() const;

    // The latitude farthest from the equator that the formula's track reaches from the epoch to
    // checkHours, between the whole hours as well as at them (0 when checkHours is below 0; a
    // latitude that is no number, if one is met).
    double TrackExtremeLatitude() const;

    // Whether the track stays within 90 degrees north and south. Large latitude terms can carry
    // the formula's latitude beyond the pole, where no satellite is and no inclination could be
    // entered. Otherwise logs "Data could not be loaded.\nThe ephemeris's track reaches latitude
    // <value>, beyond 90 degrees north or south." and returns false.
    bool CheckTrackLatitude() const;

    // Position daysAfterEpoch days after the epoch: latitude (degrees north), longitude (degrees
    // east, not reduced to any range) and orbit radius (km). Null pointers are skipped.
    void GetPosition(double daysAfterEpoch, double* latDeg, double* lonDeg, double* radiusKm) const;

    // The position at checkHours, rounded half up to four decimals, against checkLatitude and
    // checkLongitude (exact comparison). Sets valid to the result.
    bool CheckPrediction();

    // Epoch (UT); for display and editing only, times are counted from it.
    int year = 2011;
    int month = 6;
    int day = 4;
    int hour = 15;
    int minute = 19;
    int second = 0;

    double LM0 = 177.8498;    // mean longitude at the epoch, degrees east
    double LM1 = 0.0003;      // drift, degrees a day
    double LM2 = -0.000786;   // drift acceleration, degrees a day squared
    double LONC = 0.0179;     // longitude oscillation, cosine amplitude, degrees
    double LONC1 = -0.0081;   // its rate, degrees a day
    double LONS = 0.0125;     // longitude oscillation, sine amplitude, degrees
    double LONS1 = -0.0073;   // its rate, degrees a day
    double LATC = -7.652;     // latitude oscillation, cosine amplitude, degrees
    double LATC1 = -0.0024;   // its rate, degrees a day
    double LATS = -3.8563;    // latitude oscillation, sine amplitude, degrees
    double LATS1 = 0.0008;    // its rate, degrees a day

    double nominalLongitude = 177.85; // degrees east
    double checkLatitude = -8.4425;   // predicted at checkHours, degrees north
    double checkLongitude = 177.8694; // predicted at checkHours, degrees east
    int checkHours = 170;             // whole hours after the epoch
    bool valid = true;                // the last check passed
    wxString name{"TEST DATA 177.85E"};
};

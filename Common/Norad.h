#pragma once
// One satellite's two-line element set: the checks and parsing of its two element lines, and
// its position and velocity at any time after the epoch with the SGP4 (near-earth) and SDP4
// (deep-space, period of 225 minutes or more) models of Spacetrack Report No. 3 (Hoots and
// Roehrich, 1980), with its constants (WGS-72) and its 15-digit pi.
//
// Tested accuracy: the report's test cases (SGP4 object 88888, SDP4 object 11801, 0 to 1440
// minutes), which it printed in single precision, are reproduced to 11 m and 13 mm/s. An
// independent implementation (Vallado's 2006 revision) agrees to 50 m where the two follow the
// same equations; for inclinations below 0.2 radian it adds the periodic change of inclination
// twice, and the two then differ by up to 23 km at geostationary distance (radius: 7 m).
//
// Four faults of the report's code are mended: the node of Lyddane's low-inclination form is
// kept on one turn, a negative inclination is turned over only after the periodics, circular
// or equatorial orbits no longer divide 0 by 0, and each Newton step of Kepler's equation is
// limited to 0.95 radian (as in the 2006 revision), without which very eccentric orbits jump
// between turns: the published verification set's 23333 (eccentricity 0.973) then stays
// within 1 % of its positions.
//
// Pure computation: no file, no message, no list.

#include <wx/string.h>

#include "TLEList.h"

class Norad
{
public:
    Norad() = default;
    virtual ~Norad() = default;

    // Copies the name and lines of tle and parses them; valid tells whether they were accepted.
    bool SetTLE(TLEData tle);

    // Checks and parses line1 and line2. On success sets the elements, catalogNumber,
    // designator, the exponents and deepSpace; on failure changes nothing but error.
    bool ParseTLE();

    // True when line is 69 characters long and its column 69 holds the checksum of columns
    // 1-68 (modulo 10 over the digits' values, each '-' counting 1).
    static bool CheckLine(wxString line);

    // Greenwich sidereal angle (radians, 0 to 2 pi) at an epoch written YYDDD.DDDDDDDD
    // (years 57-99 are 1957-1999, 00-56 are 2000-2056); sets ds50.
    double ThetaG(double epoch);

    // One propagation step to tsince minutes after the epoch. A run starts with initFlag 1,
    // which computes what depends only on the element set and sets the flag to 0; later steps
    // of the run reuse it. They write x, y, z (earth radii) and xdot, ydot, zdot (earth radii
    // per minute) in the true-equator, mean-equinox frame. Only after a successful SetTLE.
    void SGP4(int& initFlag, double& tsince);
    void SDP4(int& initFlag, double& tsince);

    wxString line2;
    wxString line1;
    int deepSpace = 0; // 1: propagated with SDP4
    int bstarExponent = 0;
    int nddotExponent = 0;
    wxString name;
    wxString catalogNumber; // line 1 columns 3-7 as written
    wxString designator;    // international designator, e.g. "1998-067A"

    // Elements at epoch: angles in radians, mean motion in radians per minute and its
    // derivatives per minute squared and cubed, drag term per earth radius.
    double xmo = 0;
    double xnodeo = 0;
    double omegao = 0;
    double eo = 0;
    double xincl = 0;
    double xno = 0;
    double xndt2o = 0;
    double xndd6o = 0;
    double bstar = 0;

    // State of the last propagation step.
    double x = 0, y = 0, z = 0;
    double xdot = 0, ydot = 0, zdot = 0;

    double epoch = 0; // YYDDD.DDDDDDDD as written in line 1
    double ds50 = 0;  // epoch in days since 1950 January 0.0 UT

    // Model constants of the report.
    static constexpr double ck2 = 5.41308e-4;      // J2/2
    static constexpr double ck4 = 6.2098875e-7;    // -3/8 J4
    static constexpr double e6a = 1.0e-6;          // Kepler iteration tolerance
    static constexpr double qoms2t = 1.880279159015271e-9; // ((q0 - s0)/xkmper)^4
    static constexpr double s = 1.0122292801892716; // 1 + s0/xkmper
    static constexpr double tothrd = 2.0 / 3.0;
    static constexpr double xj3 = -2.53881e-6;
    static constexpr double xke = 0.0743669161; // sqrt(GM), earth radii^1.5 per minute
    static constexpr double xkmper = 6378.135;  // km per earth radius
    static constexpr double xmnpda = 1440.0;    // minutes per day
    static constexpr double ae = 1.0;
    static constexpr double de2ra = 0.017453292519943278;
    static constexpr double pi = 3.14159265358979;
    static constexpr double pio2 = 1.570796326794895;
    static constexpr double twopi = 6.28318530717958;
    static constexpr double x3pio2 = 4.712388980384685;
    static constexpr double xj4 = -1.65597e-6;
    static constexpr double xj2 = 1.082616e-3;
    static constexpr double s0 = 78.0;  // km
    static constexpr double q0 = 120.0; // km

    bool valid = false; // the last SetTLE accepted its set

    // Why the last SetTLE or ParseTLE refused its set; empty when it was accepted.
    wxString error;

private:
    // What both models derive from the element set at the start of a run.
    struct NearSpaceState
    {
        double cosio = 0, sinio = 0;
        double x3thm1 = 0, x1mth2 = 0, x7thm1 = 0;
        double theta2 = 0, eosq = 0, betao = 0, betao2 = 0;
        double aodp = 0;  // semi-major axis, earth radii
        double xnodp = 0; // mean motion, radians per minute
        double eta = 0;
        double c1 = 0, c4 = 0, c5 = 0;
        double xmdot = 0, omgdot = 0, xnodot = 0;
        double xnodcf = 0, t2cof = 0;
        double xlcof = 0, aycof = 0;
        // SGP4 only; the simplified drag equations drop the rest.
        bool isimp = false;
        double omgcof = 0, xmcof = 0, delmo = 0, sinmo = 0;
        double d2 = 0, d3 = 0, d4 = 0;
        double t3cof = 0, t4cof = 0, t5cof = 0;
    };

    // Solar and lunar secular rates and periodic coefficients.
    struct LunarSolarState
    {
        double thgr = 0;   // Greenwich sidereal angle at epoch
        double xnq = 0;    // mean motion at epoch
        double xqncl = 0;  // inclination at epoch
        double omegaq = 0; // argument of perigee at epoch
        double siniq = 0, cosiq = 0, omgdt = 0;
        double sse = 0, ssi = 0, ssl = 0, ssg = 0, ssh = 0;
        double se2 = 0, se3 = 0, si2 = 0, si3 = 0, sl2 = 0, sl3 = 0, sl4 = 0;
        double sgh2 = 0, sgh3 = 0, sgh4 = 0, sh2 = 0, sh3 = 0;
        double ee2 = 0, e3 = 0, xi2 = 0, xi3 = 0, xl2 = 0, xl3 = 0, xl4 = 0;
        double xgh2 = 0, xgh3 = 0, xgh4 = 0, xh2 = 0, xh3 = 0;
        double zmos = 0, zmol = 0;
        // The lunar orbit for the day preep: computed again only for another day.
        double preep = 0;
        double zcosgl = 0, zsingl = 0, zcosil = 0, zsinil = 0, zcoshl = 0, zsinhl = 0;
        // Periodics of the last evaluation at savtsn, reused within 30 minutes of it.
        double savtsn = 1e20;
        double pe = 0, pinc = 0, pl = 0, pgh = 0, ph = 0;
    };

    // Geopotential resonance of 24-hour (synchronous) and 12-hour orbits, and the state of
    // its numerical integration.
    struct ResonanceState
    {
        bool resonant = false;
        bool synchronous = false;
        double del1 = 0, del2 = 0, del3 = 0;
        double fasx2 = 0, fasx4 = 0, fasx6 = 0;
        double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0;
        double d4422 = 0, d5220 = 0, d5232 = 0, d5421 = 0, d5433 = 0;
        double xlamo = 0, xfact = 0;
        double atime = 0; // integration time, minutes
        double xli = 0, xni = 0;
        double delt = 0; // current step
        static constexpr double stepp = 720.0;
        static constexpr double stepn = -720.0;
        static constexpr double step2 = 259200.0; // stepp^2/2
    };

    void InitNearSpace();
    void DeepInit();
    void DeepSecular(double& xll, double& omgasm, double& xnodes, double& em, double& xinc, double& xn,
                     double t);
    void DeepPeriodic(double& em, double& xinc, double& omgasm, double& xnodes, double& xll, double t);
    void ResonanceDotTerms(double& xndot, double& xnddt, double& xldot) const;
    void ResonanceStep();
    // Long-period periodics, Kepler's equation, short-period periodics and the state vector.
    void FinishStep(double a, double e, double omega, double xl, double xnode, double xinc);

    NearSpaceState near_;
    LunarSolarState deep_;
    ResonanceState res_;
};

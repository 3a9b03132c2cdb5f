/*
 * Reads a two-line element set and propagates it with the near-earth model (SGP4) or the
 * deep-space model (SDP4), leaving position and velocity in x, y, z and xdot, ydot, zdot. SetTLE
 * stores the three strings and runs ParseTLE, which checks the lines, converts the fields to
 * radians and radians per minute, and sets deepSpace from the period. SGP4 and SDP4 take an init
 * flag: while it is nonzero they first fill near_ (InitNearSpace), and SDP4 then fills deep_ and
 * res_ (DeepInit), so one flag should be passed through every call for one element set. Both
 * models end in FinishStep, which solves Kepler's equation and adds the short-period terms. The
 * deep-space state also carries values from call to call: the resonance integration's last time
 * and the lunar-solar periodics of the last 30-minute window.
 */
#include "Norad.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "FileCommon.h"
#include "NumericHelpers.h"
#include "TLEList.h"

namespace
{

// Largest change of the eccentric anomaly in one Newton step of Kepler's equation, radians.
constexpr double kMaxKeplerStep = 0.95;

// Element lines hold plain ASCII numbers with a decimal point, whatever the user's locale.
locale_t CLocale()
{
    // The locale is made once, on first use, and then kept; strtod_l with it reads '.' as the
    // decimal point even where the user's locale writes ','.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

// The field as bytes for the C conversions; a character outside ASCII stops a number as any
// other character that cannot continue it does.
std::string Ascii(const wxString& field)
{
    std::string bytes;
    bytes.reserve(field.length());
    // Each character outside 1 to 127, NUL included, becomes DEL (0x7f), which no number can
    // continue: "12é4" reads as 12, and the byte string keeps the field's length.
    for (const wxUniChar c : field)
        bytes += c.GetValue() < 128 && c.GetValue() != 0 ? static_cast<char>(c.GetValue()) : '\x7f';
    return bytes;
}

// Standard conversions: leading white space skipped, stopping at the first character that
// cannot continue the number, so that a blank or non-numeric field gives 0.
double ToDouble(const wxString& field)
{
    const std::string bytes = Ascii(field);
    // No end pointer is asked for, so where the number stopped is not checked: "  1.5xyz" gives
    // 1.5 and a blank field gives 0.
    return strtod_l(bytes.c_str(), nullptr, CLocale());
}

int ToInt(const wxString& field)
{
    // Fields of at most two characters: no overflow.
    return static_cast<int>(std::strtol(Ascii(field).c_str(), nullptr, 10));
}

// A mantissa with an implied leading decimal point: " 11606" is 0.11606, "-11606" -0.11606.
double ReadMantissa(wxString field, bool signed_)
{
    // Only blanks and tabs are cut, so a sign can only be the first character left: "-11606" loses
    // its '-', and "0.11606" times -1 gives -0.11606.
    TrimLeftChars(field, " \t");
    double sign = 1.0;
    if (signed_ && !field.empty() && (field[0] == '-' || field[0] == '+'))
    {
        if (field[0] == '-')
            sign = -1.0;
        field.erase(0, 1);
    }
    // For the unsigned eccentricity field "0001234" this reads "0.0001234"; a blank field reads
    // "0." and gives 0.
    return sign * ToDouble("0." + field);
}

// Columns first to last of line (counted from 1); the caller has checked the line's length.
wxString Columns(const wxString& line, size_t first, size_t last)
{
    // first and last are both inclusive: Columns(line, 3, 7) is the five characters at string
    // indexes 2 to 6.
    return line.substr(first - 1, last - first + 1);
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// The report's FMOD2P: x brought into [0, 2 pi).
double Fmod2p(double x)
{
    // std::fmod keeps the sign of x, so -1.0 stays -1.0 and the correction turns it into 2 pi -
    // 1.0, about 5.283.
    double r = std::fmod(x, Norad::twopi);
    if (r < 0.0)
        r += Norad::twopi;
    return r;
}

} // namespace

bool Norad::SetTLE(TLEData tle)
{
    // The name and lines are replaced even when parsing then fails; the parsed elements keep their
    // earlier values in that case, because ParseTLE assigns them only after every check has
    // passed.
    name = tle.name;
    line1 = tle.line1;
    line2 = tle.line2;
    valid = false;
    valid = ParseTLE();
    return valid;
}

bool Norad::CheckLine(wxString line)
{
    // The check digit is the 69th character, so a line with a trailing blank or carriage return,
    // or one cut short, fails here.
    if (line.length() != 69)
        return false;
    // Over the first 68 columns a digit counts its value and a '-' counts 1; blanks, letters, '+'
    // and '.' count 0. A line whose digits add up to 123 and that holds two minus signs sums to
    // 125, so column 69 must be '5'.
    int sum = 0;
    for (size_t i = 0; i < 68; ++i)
    {
        const wxUniChar c = line[i];
        if (IsDigit(c))
            sum += c.GetValue() - '0';
        else if (c == '-')
            sum += 1;
    }
    return line[68] == wxUniChar('0' + sum % 10);
}

bool Norad::ParseTLE()
{
    // The checks stop at the first failure, leaving its message in error; the catalogue numbers
    // are compared as text, so " 1234" and "01234" count as different.
    if (line1.length() != 69 || line2.length() != 69)
    {
        error = "Element lines must be 69 characters long.";
        return false;
    }
    if (line1[0] != '1' || line2[0] != '2')
    {
        error = "Element lines must begin with 1 and 2.";
        return false;
    }
    if (Columns(line1, 3, 7) != Columns(line2, 3, 7))
    {
        error = "The catalogue numbers of the two element lines differ.";
        return false;
    }
    if (!CheckLine(line1))
    {
        error = "Checksum error in element line 1.";
        return false;
    }
    if (!CheckLine(line2))
    {
        error = "Checksum error in element line 2.";
        return false;
    }

    // Every field goes into a local first, so a set refused below changes none of the parsed
    // members; a field that holds no number reads as 0 rather than failing.
    const double epochRead = ToDouble(Columns(line1, 19, 32));
    const double xndt2oRead = ToDouble(Columns(line1, 34, 43));
    const double xndd6oMantissa = ReadMantissa(Columns(line1, 45, 50), true);
    // The exponent is the two columns after the mantissa, sign first: "-4" gives -4.
    const int nddotExponentRead = ToInt(Columns(line1, 51, 52));
    // Example: columns 54 to 61 holding " 11606-4" give mantissa 0.11606 and exponent -4, so bstar
    // is 1.1606e-5 before the division by ae.
    const double bstarMantissa = ReadMantissa(Columns(line1, 54, 59), true);
    const int bstarExponentRead = ToInt(Columns(line1, 60, 61));
    const double xinclDeg = ToDouble(Columns(line2, 9, 16));
    const double xnodeoDeg = ToDouble(Columns(line2, 18, 25));
    const double eoRead = ReadMantissa(Columns(line2, 27, 33), false);
    const double omegaoDeg = ToDouble(Columns(line2, 35, 42));
    const double xmoDeg = ToDouble(Columns(line2, 44, 51));
    const double revsPerDay = ToDouble(Columns(line2, 53, 63));

    // The mean motion becomes revolutions per day times 2 pi over xmnpda; the first and second
    // derivative fields are divided by xmnpda squared and cubed in the same way.
    const double xnoNew = revsPerDay * twopi / xmnpda;
    const double xndt2oNew = xndt2oRead * twopi / (xmnpda * xmnpda);
    const double xndd6oNew = xndd6oMantissa * IntPower(10.0, nddotExponentRead) * twopi / (xmnpda * xmnpda * xmnpda);
    const double bstarNew = bstarMantissa * IntPower(10.0, bstarExponentRead) / ae;

    // The models divide by the mean motion and by 1 - e^2: such sets give no position at all,
    // only infinities and NaNs, and are refused rather than propagated.
    const double values[] = {epochRead, xndt2oNew, xndd6oNew, bstarNew, xinclDeg,
                             xnodeoDeg, eoRead,    omegaoDeg, xmoDeg,   xnoNew};
    for (const double v : values)
        if (!std::isfinite(v))
        {
            error = "The element set holds a number out of range.";
            return false;
        }
    // A mean motion of 0 or below fails here; the checks above have already refused NaN and
    // infinity.
    if (!(xnoNew > 0.0))
    {
        error = "The mean motion must be greater than 0.";
        return false;
    }
    if (!(eoRead < 1.0))
    {
        error = "The eccentricity must be less than 1.";
        return false;
    }
    // A two-digit year and a day of the year.
    if (!(epochRead >= 0.0 && epochRead < 100000.0))
    {
        error = "The epoch is out of range.";
        return false;
    }

    epoch = epochRead;
    xndt2o = xndt2oNew;
    xndd6o = xndd6oNew;
    nddotExponent = nddotExponentRead;
    bstar = bstarNew;
    bstarExponent = bstarExponentRead;
    xincl = xinclDeg * de2ra;
    xnodeo = xnodeoDeg * de2ra;
    eo = eoRead;
    omegao = omegaoDeg * de2ra;
    xmo = xmoDeg * de2ra;
    xno = xnoNew;
    catalogNumber = Columns(line1, 3, 7);
    designator = TLEList::GetDesignation(TLEData{name, line1, line2});

    // Period from the mean motion after the report's correction: 225 minutes or more is deep
    // space.
    const double a1 = std::pow(xke / xno, tothrd);
    const double temp = 1.5 * ck2 * (3.0 * std::cos(xincl) * std::cos(xincl) - 1.0) / std::pow(1.0 - eo * eo, 1.5);
    const double del1 = temp / (a1 * a1);
    const double ao = a1 * (1.0 - del1 * (tothrd / 2.0 + del1 * (1.0 + 134.0 / 81.0 * del1)));
    const double delo = temp / (ao * ao);
    const double xnodp = xno / (1.0 + delo);
    // The flag is only set here; which of SGP4 and SDP4 runs is chosen by whoever reads deepSpace.
    deepSpace = twopi / xnodp / xmnpda >= 0.15625 ? 1 : 0;

    // error is cleared only on success, so after a refused set it keeps that set's message.
    error.clear();
    return true;
}

double Norad::ThetaG(double epochDays)
{
    // Kept in floating point: an epoch that no element line can hold must not overflow an int.
    double yy = std::trunc((epochDays + 2.0e-7) * 0.001);
    const double d = epochDays - 1000.0 * yy;
    if (yy < 57.0)
        yy += 100.0;
    const double n = yy < 70.0 ? std::trunc((yy - 72.0) / 4.0) : std::trunc((yy - 69.0) / 4.0);
    // ds50 is a member set as a side effect; DeepInit reads it just after calling this, so the
    // call order there matters.
    ds50 = 7305.0 + 365.0 * (yy - 70.0) + n + d;
    const double theta = 1.72944494 + 6.3003880987 * ds50;
    // theta is brought into [0, 2 pi): trunc takes off whole turns toward 0, and a negative
    // remainder gets one turn added.
    double thetag = theta - twopi * std::trunc(theta / twopi);
    if (thetag < 0.0)
        thetag += twopi;
    return thetag;
}

void Norad::InitNearSpace()
{
    // Everything in near_ is filled here from the members ParseTLE set; both models call this once
    // per element set, before their first step.
    NearSpaceState& n = near_;

    // Original mean motion and semi-major axis from the element set.
    const double a1 = std::pow(xke / xno, tothrd);
    n.cosio = std::cos(xincl);
    n.theta2 = n.cosio * n.cosio;
    n.x3thm1 = 3.0 * n.theta2 - 1.0;
    n.eosq = eo * eo;
    n.betao2 = 1.0 - n.eosq;
    n.betao = std::sqrt(n.betao2);
    const double del1 = 1.5 * ck2 * n.x3thm1 / (a1 * a1 * n.betao * n.betao2);
    const double ao = a1 * (1.0 - del1 * (0.5 * tothrd + del1 * (1.0 + 134.0 / 81.0 * del1)));
    const double delo = 1.5 * ck2 * n.x3thm1 / (ao * ao * n.betao * n.betao2);
    n.xnodp = xno / (1.0 + delo);
    n.aodp = ao / (1.0 - delo);

    // Below 220 km perigee the drag equations are truncated.
    n.isimp = n.aodp * (1.0 - eo) / ae < 220.0 / xkmper + ae;

    // Below 156 km perigee s and qoms2t follow the perigee height.
    double s4 = s;
    double qoms24 = qoms2t;
    // Example: a perigee height of 120 km gives s4 = 42, qoms24 = ((120 - 42) ae / xkmper)^4 and
    // s4 = 42 / xkmper + ae; at 90 km s4 is 20 instead, at 156 km or more the constants stay.
    const double perige = (n.aodp * (1.0 - eo) - ae) * xkmper;
    if (perige < 156.0)
    {
        s4 = perige > 98.0 ? perige - 78.0 : 20.0;
        qoms24 = std::pow((120.0 - s4) * ae / xkmper, 4);
        s4 = s4 / xkmper + ae;
    }

    const double pinvsq = 1.0 / (n.aodp * n.aodp * n.betao2 * n.betao2);
    const double tsi = 1.0 / (n.aodp - s4);
    n.eta = n.aodp * eo * tsi;
    const double etasq = n.eta * n.eta;
    const double eeta = eo * n.eta;
    // fabs keeps psisq from going negative when eta exceeds 1, so the power 3.5 below stays a real
    // number.
    const double psisq = std::fabs(1.0 - etasq);
    const double coef = qoms24 * std::pow(tsi, 4);
    const double coef1 = coef / std::pow(psisq, 3.5);
    const double c2 = coef1 * n.xnodp *
                      (n.aodp * (1.0 + 1.5 * etasq + eeta * (4.0 + etasq)) +
                       0.75 * ck2 * tsi / psisq * n.x3thm1 * (8.0 + 3.0 * etasq * (8.0 + etasq)));
    n.c1 = bstar * c2;
    n.sinio = std::sin(xincl);
    const double a3ovk2 = -xj3 / ck2 * ae * ae * ae;
    n.x1mth2 = 1.0 - n.theta2;
    n.c4 = 2.0 * n.xnodp * coef1 * n.aodp * n.betao2 *
           (n.eta * (2.0 + 0.5 * etasq) + eo * (0.5 + 2.0 * etasq) -
            2.0 * ck2 * tsi / (n.aodp * psisq) *
                (-3.0 * n.x3thm1 * (1.0 - 2.0 * eeta + etasq * (1.5 - 0.5 * eeta)) +
                 0.75 * n.x1mth2 * (2.0 * etasq - eeta * (1.0 + etasq)) * std::cos(2.0 * omegao)));
    n.c5 = 2.0 * coef1 * n.aodp * n.betao2 * (1.0 + 2.75 * (etasq + eeta) + eeta * etasq);
    const double theta4 = n.theta2 * n.theta2;
    const double temp1 = 3.0 * ck2 * pinvsq * n.xnodp;
    const double temp2 = temp1 * ck2 * pinvsq;
    const double temp3 = 1.25 * ck4 * pinvsq * pinvsq * n.xnodp;
    // xmdot, omgdot and xnodot are the secular rates of the mean anomaly, the argument of perigee
    // and the node; SGP4, SDP4 and DeepInit all read them.
    n.xmdot = n.xnodp + 0.5 * temp1 * n.betao * n.x3thm1 +
              0.0625 * temp2 * n.betao * (13.0 - 78.0 * n.theta2 + 137.0 * theta4);
    const double x1m5th = 1.0 - 5.0 * n.theta2;
    n.omgdot = -0.5 * temp1 * x1m5th + 0.0625 * temp2 * (7.0 - 114.0 * n.theta2 + 395.0 * theta4) +
               temp3 * (3.0 - 36.0 * n.theta2 + 49.0 * theta4);
    const double xhdot1 = -temp1 * n.cosio;
    n.xnodot = xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * n.theta2) + 2.0 * temp3 * (3.0 - 7.0 * n.theta2)) * n.cosio;
    n.xnodcf = 3.5 * n.betao2 * xhdot1 * n.c1;
    n.t2cof = 1.5 * n.c1;
    // At an inclination of 180 degrees 1 + cos i is 0: the divisor is kept off 0 there.
    const double onePlusCosio = std::fabs(1.0 + n.cosio) > 1.5e-12 ? 1.0 + n.cosio : 1.5e-12;
    n.xlcof = 0.125 * a3ovk2 * n.sinio * (3.0 + 5.0 * n.cosio) / onePlusCosio;
    n.aycof = 0.25 * a3ovk2 * n.sinio;
    n.x7thm1 = 7.0 * n.theta2 - 1.0;

    // The drag terms in the argument of perigee and the mean anomaly divide by e; for a circular
    // orbit (e = 0) they vanish with it instead of giving 0 times infinity.
    const double c3 = eo != 0.0 ? coef * tsi * a3ovk2 * n.xnodp * ae * n.sinio / eo : 0.0;
    n.omgcof = bstar * c3 * std::cos(omegao);
    n.xmcof = eeta != 0.0 ? -tothrd * coef * bstar * ae / eeta : 0.0;
    // delmo and sinmo are the epoch's values, so SGP4's differences delm and sin(xmp) - sinmo are
    // both 0 at tsince 0.
    n.delmo = std::pow(1.0 + n.eta * std::cos(xmo), 3);
    n.sinmo = std::sin(xmo);
    // These terms are filled only for a perigee at 220 km or more; SGP4 reads them only under the
    // same test.
    if (!n.isimp)
    {
        const double c1sq = n.c1 * n.c1;
        n.d2 = 4.0 * n.aodp * tsi * c1sq;
        const double temp = n.d2 * tsi * n.c1 / 3.0;
        n.d3 = (17.0 * n.aodp + s4) * temp;
        n.d4 = 0.5 * temp * n.aodp * tsi * (221.0 * n.aodp + 31.0 * s4) * n.c1;
        n.t3cof = n.d2 + 2.0 * c1sq;
        n.t4cof = 0.25 * (3.0 * n.d3 + n.c1 * (12.0 * n.d2 + 10.0 * c1sq));
        n.t5cof = 0.2 * (3.0 * n.d4 + 12.0 * n.c1 * n.d3 + 6.0 * n.d2 * n.d2 + 15.0 * c1sq * (2.0 * n.d2 + c1sq));
    }
}

void Norad::SGP4(int& initFlag, double& tsince)
{
    // A nonzero flag makes this call initialize and sets it to 0, so later calls with the same
    // variable go straight to the step; a new element set needs the flag set again.
    if (initFlag != 0)
    {
        InitNearSpace();
        initFlag = 0;
    }
    const NearSpaceState& n = near_;

    // Secular gravity and atmospheric drag.
    const double xmdf = xmo + n.xmdot * tsince;
    const double omgadf = omegao + n.omgdot * tsince;
    const double xnoddf = xnodeo + n.xnodot * tsince;
    double omega = omgadf;
    double xmp = xmdf;
    const double tsq = tsince * tsince;
    const double xnode = xnoddf + n.xnodcf * tsq;
    double tempa = 1.0 - n.c1 * tsince;
    double tempe = bstar * n.c4 * tsince;
    double templ = n.t2cof * tsq;
    if (!n.isimp)
    {
        const double delomg = n.omgcof * tsince;
        const double delm = n.xmcof * (std::pow(1.0 + n.eta * std::cos(xmdf), 3) - n.delmo);
        const double temp = delomg + delm;
        xmp = xmdf + temp;
        omega = omgadf - temp;
        const double tcube = tsq * tsince;
        const double tfour = tsince * tcube;
        tempa = tempa - n.d2 * tsq - n.d3 * tcube - n.d4 * tfour;
        tempe = tempe + bstar * n.c5 * (std::sin(xmp) - n.sinmo);
        templ = templ + n.t3cof * tcube + tfour * (n.t4cof + tsince * n.t5cof);
    }
    // Drag shrinks the semi-major axis by the square of tempa and takes tempe off the
    // eccentricity; templ adds to the mean longitude.
    const double a = n.aodp * tempa * tempa;
    const double e = eo - tempe;
    const double xl = xmp + omega + xnode + n.xnodp * templ;
    FinishStep(a, e, omega, xl, xnode, xincl);
}

void Norad::SDP4(int& initFlag, double& tsince)
{
    if (initFlag != 0)
    {
        // DeepInit reads xnodp, aodp, omgdot, xnodot and more from near_, so InitNearSpace must
        // run first.
        InitNearSpace();
        initFlag = 0;
        DeepInit();
    }
    const NearSpaceState& n = near_;

    // Secular gravity and atmospheric drag, then the secular solar, lunar and resonance effects.
    double xmdf = xmo + n.xmdot * tsince;
    double omgadf = omegao + n.omgdot * tsince;
    const double xnoddf = xnodeo + n.xnodot * tsince;
    const double tsq = tsince * tsince;
    double xnode = xnoddf + n.xnodcf * tsq;
    const double tempa = 1.0 - n.c1 * tsince;
    const double tempe = bstar * n.c4 * tsince;
    const double templ = n.t2cof * tsq;
    // em and xinc are filled by DeepSecular; xn stays xnodp unless the orbit is resonant, in which
    // case the integration sets it.
    double xn = n.xnodp;
    double em = 0.0;
    double xinc = 0.0;
    DeepSecular(xmdf, omgadf, xnode, em, xinc, xn, tsince);
    // The semi-major axis is taken from xn, so a resonant orbit's drifting mean motion shows in a
    // as well.
    const double a = std::pow(xke / xn, tothrd) * tempa * tempa;
    double e = em - tempe;
    double xmam = xmdf + n.xnodp * templ;
    DeepPeriodic(e, xinc, omgadf, xnode, xmam, tsince);
    // An inclination that the secular drift took below 0 is turned into the same orbit with a
    // positive one only now: turned before the periodics, the periodic change of inclination
    // was added with the wrong sign, mirroring the track of a nearly equatorial orbit.
    if (xinc < 0.0)
    {
        xinc = -xinc;
        xnode = xnode + pi;
        omgadf = omgadf - pi;
    }
    const double xl = xmam + omgadf + xnode;
    FinishStep(a, e, omgadf, xl, xnode, xinc);
}

void Norad::FinishStep(double a, double e, double omega, double xl, double xnode, double xinc)
{
    const NearSpaceState& n = near_;
    // beta enters only the long-period scale temp; beta squared is 1 - e^2, which ParseTLE keeps
    // above 0 for the epoch.
    const double beta = std::sqrt(1.0 - e * e);
    const double xn = xke / (a * std::sqrt(a));

    // Long-period periodics.
    const double axn = e * std::cos(omega);
    double temp = 1.0 / (a * beta * beta);
    const double xll = temp * n.xlcof * axn;
    const double aynl = temp * n.aycof;
    const double xlt = xl + xll;
    const double ayn = e * std::sin(omega) + aynl;

    // Kepler's equation, by Newton's method. Near perigee of a very eccentric orbit the
    // derivative 1 - e cos E is close to 0 and a full step can throw the estimate several
    // radians away, into another turn (the 1980 loop then settles nowhere near the root):
    // each step is limited to 0.95 radian, as the later revision of the model does.
    const double capu = Fmod2p(xlt - xnode);
    // temp2 holds the eccentric-anomaly estimate, starting at capu, the mean longitude less the
    // node reduced to [0, 2 pi).
    double temp2 = capu;
    double sinepw = 0.0, cosepw = 0.0;
    double temp3 = 0.0, temp4 = 0.0, temp5 = 0.0, temp6 = 0.0;
    // At most 10 steps: when none comes within e6a, the last estimate is used as it stands.
    for (int i = 0; i < 10; ++i)
    {
        sinepw = std::sin(temp2);
        cosepw = std::cos(temp2);
        temp3 = axn * sinepw;
        temp4 = ayn * cosepw;
        temp5 = axn * cosepw;
        temp6 = ayn * sinepw;
        const double step =
            std::clamp((capu - temp4 + temp3 - temp2) / (1.0 - temp5 - temp6), -kMaxKeplerStep, kMaxKeplerStep);
        const double epw = step + temp2;
        if (std::fabs(epw - temp2) <= e6a)
            break;
        temp2 = epw;
    }

    // Short-period preliminary quantities.
    const double ecose = temp5 + temp6;
    const double esine = temp3 - temp4;
    const double elsq = axn * axn + ayn * ayn;
    temp = 1.0 - elsq;
    const double pl = a * temp;
    // r is the radius, rdot the radial velocity and rfdot the radius times the angular rate, all
    // before the short-period corrections.
    const double r = a * (1.0 - ecose);
    double temp1 = 1.0 / r;
    const double rdot = xke * std::sqrt(a) * esine * temp1;
    const double rfdot = xke * std::sqrt(pl) * temp1;
    temp2 = a * temp1;
    const double betal = std::sqrt(temp);
    temp3 = 1.0 / (1.0 + betal);
    const double cosu = temp2 * (cosepw - axn + ayn * esine * temp3);
    const double sinu = temp2 * (sinepw - ayn - axn * esine * temp3);
    const double u = ArcTan2Full(sinu, cosu);
    // The double angles come from sinu and cosu by the identities, saving two trigonometric calls.
    const double sin2u = 2.0 * sinu * cosu;
    const double cos2u = 2.0 * cosu * cosu - 1.0;
    temp = 1.0 / pl;
    temp1 = ck2 * temp;
    temp2 = temp1 * temp;

    // Short-period periodics.
    const double rk = r * (1.0 - 1.5 * temp2 * betal * n.x3thm1) + 0.5 * temp1 * n.x1mth2 * cos2u;
    const double uk = u - 0.25 * temp2 * n.x7thm1 * sin2u;
    const double xnodek = xnode + 1.5 * temp2 * n.cosio * sin2u;
    const double xinck = xinc + 1.5 * temp2 * n.cosio * n.sinio * cos2u;
    const double rdotk = rdot - xn * temp1 * n.x1mth2 * sin2u;
    const double rfdotk = rfdot + xn * temp1 * (n.x1mth2 * cos2u + 1.5 * n.x3thm1);

    // Orientation vectors, position and velocity.
    const double sinuk = std::sin(uk);
    const double cosuk = std::cos(uk);
    const double sinik = std::sin(xinck);
    const double cosik = std::cos(xinck);
    const double sinnok = std::sin(xnodek);
    const double cosnok = std::cos(xnodek);
    // u is the unit vector toward the satellite and v the one ahead of it in the orbital plane, so
    // position is rk u and velocity rdotk u + rfdotk v.
    const double xmx = -sinnok * cosik;
    const double xmy = cosnok * cosik;
    const double ux = xmx * sinuk + cosnok * cosuk;
    const double uy = xmy * sinuk + sinnok * cosuk;
    const double uz = sinik * sinuk;
    const double vx = xmx * cosuk - cosnok * sinuk;
    const double vy = xmy * cosuk - sinnok * sinuk;
    const double vz = sinik * cosuk;
    x = rk * ux;
    y = rk * uy;
    z = rk * uz;
    xdot = rdotk * ux + rfdotk * vx;
    ydot = rdotk * uy + rfdotk * vy;
    zdot = rdotk * uz + rfdotk * vz;
}

namespace
{
// Solar and lunar constants of the report's deep-space routine.
constexpr double zns = 1.19459e-5;
constexpr double c1ss = 2.9864797e-6;
constexpr double zes = 0.01675;
constexpr double znl = 1.5835218e-4;
constexpr double c1l = 4.7968065e-7;
constexpr double zel = 0.05490;
constexpr double zcosis = 0.91744867;
constexpr double zsinis = 0.39785416;
constexpr double zsings = -0.98088458;
constexpr double zcosgs = 0.1945905;
constexpr double q22 = 1.7891679e-6;
constexpr double q31 = 2.1460748e-6;
constexpr double q33 = 2.2123015e-7;
constexpr double g22 = 5.7686396;
constexpr double g32 = 0.95240898;
constexpr double g44 = 1.8014998;
constexpr double g52 = 1.0508330;
constexpr double g54 = 4.4108898;
constexpr double root22 = 1.7891679e-6;
constexpr double root32 = 3.7393792e-7;
constexpr double root44 = 7.3636953e-9;
constexpr double root52 = 1.1428639e-7;
constexpr double root54 = 2.1765803e-9;
constexpr double thdt = 4.3752691e-3; // earth rotation, radians per minute

// Below 3 degrees of inclination the node terms are left out.
constexpr double lowInclination = 5.2359877e-2;

// The terms of one perturbing body (the sun or the moon) in the report's notation.
struct BodyTerms
{
    // se to sh are one body's secular rates, summed over sun and moon in DeepInit; ee2 to xh3 are
    // its periodic coefficients, which DeepPeriodic weights by that body's f2, f3 and sin zf.
    double se, si, sl, sgh, sh;
    double ee2, e3, xi2, xi3, xl2, xl3, xl4, xgh2, xgh3, xgh4, xh2, xh3;
};

struct BodyOrbit
{
    // The cosines and sines of the body's argument of perigee, inclination and node, then cc, and
    // zn and ze, which DeepPeriodic also uses for that body's mean anomaly and zf.
    double zcosg, zsing, zcosi, zsini, zcosh, zsinh;
    double cc, zn, ze;
};

struct SatelliteAngles
{
    // The satellite's values in this order; the brace initializer in DeepInit lists them by
    // position, so a reordering here changes what each term receives.
    double eqsq, siniq, cosiq, rteqsq, sinomo, cosomo, bsq, xnoi, eq, xqncl;
};

// The same arithmetic serves the sun and the moon: a1 to a10 turn the body's orbit into the
// satellite's plane, x1 to x8 turn it by the perigee argument, and s1 to s4 scale it by cc over
// the satellite's mean motion.
BodyTerms ComputeBodyTerms(const BodyOrbit& b, const SatelliteAngles& s)
{
    const double a1 = b.zcosg * b.zcosh + b.zsing * b.zcosi * b.zsinh;
    const double a3 = -b.zsing * b.zcosh + b.zcosg * b.zcosi * b.zsinh;
    const double a7 = -b.zcosg * b.zsinh + b.zsing * b.zcosi * b.zcosh;
    const double a8 = b.zsing * b.zsini;
    const double a9 = b.zsing * b.zsinh + b.zcosg * b.zcosi * b.zcosh;
    const double a10 = b.zcosg * b.zsini;
    const double a2 = s.cosiq * a7 + s.siniq * a8;
    const double a4 = s.cosiq * a9 + s.siniq * a10;
    const double a5 = -s.siniq * a7 + s.cosiq * a8;
    const double a6 = -s.siniq * a9 + s.cosiq * a10;
    const double x1 = a1 * s.cosomo + a2 * s.sinomo;
    const double x2 = a3 * s.cosomo + a4 * s.sinomo;
    const double x3 = -a1 * s.sinomo + a2 * s.cosomo;
    const double x4 = -a3 * s.sinomo + a4 * s.cosomo;
    const double x5 = a5 * s.sinomo;
    const double x6 = a6 * s.sinomo;
    const double x7 = a5 * s.cosomo;
    const double x8 = a6 * s.cosomo;
    const double z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
    const double z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
    const double z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
    double z1 = 3.0 * (a1 * a1 + a2 * a2) + z31 * s.eqsq;
    double z2 = 6.0 * (a1 * a3 + a2 * a4) + z32 * s.eqsq;
    double z3 = 3.0 * (a3 * a3 + a4 * a4) + z33 * s.eqsq;
    const double z11 = -6.0 * a1 * a5 + s.eqsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
    const double z12 = -6.0 * (a1 * a6 + a3 * a5) + s.eqsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
    const double z13 = -6.0 * a3 * a6 + s.eqsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
    const double z21 = 6.0 * a2 * a5 + s.eqsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
    const double z22 = 6.0 * (a4 * a5 + a2 * a6) + s.eqsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
    const double z23 = 6.0 * a4 * a6 + s.eqsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
    z1 = z1 + z1 + s.bsq * z31;
    z2 = z2 + z2 + s.bsq * z32;
    z3 = z3 + z3 + s.bsq * z33;
    const double s3 = b.cc * s.xnoi;
    const double s2 = -0.5 * s3 / s.rteqsq;
    const double s4 = s3 * s.rteqsq;
    const double s1 = -15.0 * s.eq * s4;
    const double s5 = x1 * x3 + x2 * x4;
    const double s6 = x2 * x3 + x1 * x4;
    const double s7 = x2 * x4 - x1 * x3;

    BodyTerms t{};
    t.se = s1 * b.zn * s5;
    t.si = s2 * b.zn * (z11 + z13);
    t.sl = -b.zn * s3 * (z1 + z3 - 14.0 - 6.0 * s.eqsq);
    t.sgh = s4 * b.zn * (z31 + z33 - 6.0);
    // Below the low-inclination limit the node rate is 0; PerSinI then keeps the later division by
    // sin i from producing 0/0.
    t.sh = s.xqncl < lowInclination ? 0.0 : -b.zn * s2 * (z21 + z23);
    t.ee2 = 2.0 * s1 * s6;
    t.e3 = 2.0 * s1 * s7;
    t.xi2 = 2.0 * s2 * z12;
    t.xi3 = 2.0 * s2 * (z13 - z11);
    t.xl2 = -2.0 * s3 * z2;
    t.xl3 = -2.0 * s3 * (z3 - z1);
    t.xl4 = -2.0 * s3 * (-21.0 - 9.0 * s.eqsq) * b.ze;
    t.xgh2 = 2.0 * s4 * z32;
    t.xgh3 = 2.0 * s4 * (z33 - z31);
    t.xgh4 = -18.0 * s4 * b.ze;
    t.xh2 = -2.0 * s2 * z22;
    t.xh3 = -2.0 * s2 * (z23 - z21);
    return t;
}

// sh / sin i, with the node terms that were left out (sh = 0) staying 0 at an inclination of
// exactly 0 instead of becoming 0/0.
double PerSinI(double sh, double siniq)
{
    return sh == 0.0 ? 0.0 : sh / siniq;
}

} // namespace

void Norad::DeepInit()
{
    const NearSpaceState& n = near_;
    LunarSolarState& d = deep_;
    ResonanceState& r = res_;

    // ThetaG also sets ds50, which the epoch day just below is computed from.
    d.thgr = ThetaG(epoch);
    const double eq = eo;
    d.xnq = n.xnodp;
    const double aqnv = 1.0 / n.aodp;
    d.xqncl = xincl;
    const double xmao = xmo;
    const double xpidot = n.omgdot + n.xnodot;
    const double sinq = std::sin(xnodeo);
    const double cosq = std::cos(xnodeo);
    d.omegaq = omegao;
    d.siniq = n.sinio;
    d.cosiq = n.cosio;
    d.omgdt = n.omgdot;

    // The lunar orbit and the sun's and moon's mean anomalies on the epoch day.
    const double day = ds50 + 18261.5;
    // preep keeps the last day, so the lunar orbit is computed again only when a set with another
    // epoch day is initialized.
    if (day != d.preep)
    {
        d.preep = day;
        const double xnodce = 4.5236020 - 9.2422029e-4 * day;
        const double stem = std::sin(xnodce);
        const double ctem = std::cos(xnodce);
        d.zcosil = 0.91375164 - 0.03568096 * ctem;
        d.zsinil = std::sqrt(1.0 - d.zcosil * d.zcosil);
        d.zsinhl = 0.089683511 * stem / d.zsinil;
        d.zcoshl = std::sqrt(1.0 - d.zsinhl * d.zsinhl);
        const double c = 4.7199672 + 0.22997150 * day;
        const double gam = 5.8351514 + 0.0019443680 * day;
        d.zmol = Fmod2p(c - gam);
        double zx = 0.39785416 * stem / d.zsinil;
        const double zy = d.zcoshl * ctem + 0.91744867 * d.zsinhl * stem;
        zx = ArcTan2Full(zx, zy);
        zx = gam + zx - xnodce;
        d.zcosgl = std::cos(zx);
        d.zsingl = std::sin(zx);
        d.zmos = Fmod2p(6.2565837 + 0.017201977 * day);
    }
    // A time 1e20 away from any t makes DeepPeriodic compute its periodics on the first call.
    d.savtsn = 1.0e20;

    // Positional initializers: rteqsq receives betao, bsq betao2 and xnoi the inverse of the mean
    // motion, in the order SatelliteAngles declares.
    const SatelliteAngles sat{n.eosq, d.siniq, d.cosiq, n.betao, std::sin(omegao), std::cos(omegao),
                              n.betao2, 1.0 / d.xnq, eq, d.xqncl};
    // The sun's orientation is fixed except for the satellite's node; the moon's node is taken
    // relative to the satellite's from the lunar node of the epoch day.
    const BodyOrbit sun{zcosgs, zsings, zcosis, zsinis, cosq, sinq, c1ss, zns, zes};
    const BodyOrbit moon{d.zcosgl,
                         d.zsingl,
                         d.zcosil,
                         d.zsinil,
                         d.zcoshl * cosq + d.zsinhl * sinq,
                         sinq * d.zcoshl - cosq * d.zsinhl,
                         c1l,
                         znl,
                         zel};
    const BodyTerms solar = ComputeBodyTerms(sun, sat);
    const BodyTerms lunar = ComputeBodyTerms(moon, sat);

    // The node terms are divided by sin i; the perigee rate ssg then takes off cos i times that
    // per-sin i node rate, for each body.
    const double solarSsh = PerSinI(solar.sh, d.siniq);
    d.sse = solar.se + lunar.se;
    d.ssi = solar.si + lunar.si;
    d.ssl = solar.sl + lunar.sl;
    d.ssg = solar.sgh - d.cosiq * solarSsh + lunar.sgh - d.cosiq * PerSinI(lunar.sh, d.siniq);
    d.ssh = solarSsh + PerSinI(lunar.sh, d.siniq);
    // Solar periodic coefficients go to the s-prefixed fields and lunar ones to the plain names;
    // DeepPeriodic pairs each group with its own body's angles.
    d.se2 = solar.ee2;
    d.si2 = solar.xi2;
    d.sl2 = solar.xl2;
    d.sgh2 = solar.xgh2;
    d.sh2 = solar.xh2;
    d.se3 = solar.e3;
    d.si3 = solar.xi3;
    d.sl3 = solar.xl3;
    d.sgh3 = solar.xgh3;
    d.sh3 = solar.xh3;
    d.sl4 = solar.xl4;
    d.sgh4 = solar.xgh4;
    d.ee2 = lunar.ee2;
    d.e3 = lunar.e3;
    d.xi2 = lunar.xi2;
    d.xi3 = lunar.xi3;
    d.xl2 = lunar.xl2;
    d.xl3 = lunar.xl3;
    d.xl4 = lunar.xl4;
    d.xgh2 = lunar.xgh2;
    d.xgh3 = lunar.xgh3;
    d.xgh4 = lunar.xgh4;
    d.xh2 = lunar.xh2;
    d.xh3 = lunar.xh3;

    // Geopotential resonance: 24-hour orbits, or 12-hour orbits of eccentricity 0.5 or more.
    r = ResonanceState{};
    double bfact = 0.0;
    if (d.xnq > 0.0034906585 && d.xnq < 0.0052359877)
    {
        r.resonant = true;
        r.synchronous = true;
        const double g200 = 1.0 + n.eosq * (-2.5 + 0.8125 * n.eosq);
        const double g310 = 1.0 + 2.0 * n.eosq;
        const double g300 = 1.0 + n.eosq * (-6.0 + 6.60937 * n.eosq);
        const double f220 = 0.75 * (1.0 + d.cosiq) * (1.0 + d.cosiq);
        const double f311 = 0.9375 * d.siniq * d.siniq * (1.0 + 3.0 * d.cosiq) - 0.75 * (1.0 + d.cosiq);
        double f330 = 1.0 + d.cosiq;
        f330 = 1.875 * f330 * f330 * f330;
        // del2 and del3 are computed from this first del1 before the line after them rescales del1
        // itself, so these four lines cannot be reordered.
        r.del1 = 3.0 * d.xnq * d.xnq * aqnv * aqnv;
        r.del2 = 2.0 * r.del1 * f220 * g200 * q22;
        r.del3 = 3.0 * r.del1 * f330 * g300 * q33 * aqnv;
        r.del1 = r.del1 * f311 * g310 * q31 * aqnv;
        r.fasx2 = 0.13130908;
        r.fasx4 = 2.8843198;
        r.fasx6 = 0.37448087;
        // xlamo is the resonant angle at the epoch: mean anomaly, node and perigee argument less
        // the sidereal angle thgr.
        r.xlamo = xmao + xnodeo + omegao - d.thgr;
        bfact = n.xmdot + xpidot - thdt;
        bfact = bfact + d.ssl + d.ssg + d.ssh;
    }
    else if (d.xnq >= 8.26e-3 && d.xnq <= 9.24e-3 && eq >= 0.5)
    {
        r.resonant = true;
        const double eqsq = n.eosq;
        const double eoc = eq * eqsq;
        const double g201 = -0.306 - (eq - 0.64) * 0.440;
        double g211, g310, g322, g410, g422, g520;
        // The eccentricity functions are fits split at eq 0.65, with g520 split again at 0.715 and
        // g533, g521, g532 at 0.7; each branch holds only within its range.
        if (eq <= 0.65)
        {
            g211 = 3.616 - 13.247 * eq + 16.290 * eqsq;
            g310 = -19.302 + 117.390 * eq - 228.419 * eqsq + 156.591 * eoc;
            g322 = -18.9068 + 109.7927 * eq - 214.6334 * eqsq + 146.5816 * eoc;
            g410 = -41.122 + 242.694 * eq - 471.094 * eqsq + 313.953 * eoc;
            g422 = -146.407 + 841.880 * eq - 1629.014 * eqsq + 1083.435 * eoc;
            g520 = -532.114 + 3017.977 * eq - 5740.0 * eqsq + 3708.276 * eoc;
        }
        else
        {
            g211 = -72.099 + 331.819 * eq - 508.738 * eqsq + 266.724 * eoc;
            g310 = -346.844 + 1582.851 * eq - 2415.925 * eqsq + 1246.113 * eoc;
            g322 = -342.585 + 1554.908 * eq - 2366.899 * eqsq + 1215.972 * eoc;
            g410 = -1052.797 + 4758.686 * eq - 7193.992 * eqsq + 3651.957 * eoc;
            g422 = -3581.69 + 16178.11 * eq - 24462.77 * eqsq + 12422.52 * eoc;
            if (eq <= 0.715)
                g520 = 1464.74 - 4664.75 * eq + 3763.64 * eqsq;
            else
                g520 = -5149.66 + 29936.92 * eq - 54087.36 * eqsq + 31324.56 * eoc;
        }
        double g533, g521, g532;
        if (eq < 0.7)
        {
            g533 = -919.2277 + 4988.61 * eq - 9064.77 * eqsq + 5542.21 * eoc;
            g521 = -822.71072 + 4568.6173 * eq - 8491.4146 * eqsq + 5337.524 * eoc;
            g532 = -853.666 + 4690.25 * eq - 8624.77 * eqsq + 5341.4 * eoc;
        }
        else
        {
            g533 = -37995.78 + 161616.52 * eq - 229838.2 * eqsq + 109377.94 * eoc;
            g521 = -51752.104 + 218913.95 * eq - 309468.16 * eqsq + 146349.42 * eoc;
            g532 = -40023.88 + 170470.89 * eq - 242699.48 * eqsq + 115605.82 * eoc;
        }
        const double sini2 = d.siniq * d.siniq;
        const double cosq2 = n.theta2;
        const double f220 = 0.75 * (1.0 + 2.0 * d.cosiq + cosq2);
        const double f221 = 1.5 * sini2;
        const double f321 = 1.875 * d.siniq * (1.0 - 2.0 * d.cosiq - 3.0 * cosq2);
        const double f322 = -1.875 * d.siniq * (1.0 + 2.0 * d.cosiq - 3.0 * cosq2);
        const double f441 = 35.0 * sini2 * f220;
        const double f442 = 39.3750 * sini2 * sini2;
        const double f522 =
            9.84375 * d.siniq * (sini2 * (1.0 - 2.0 * d.cosiq - 5.0 * cosq2) + 0.33333333 * (-2.0 + 4.0 * d.cosiq + 6.0 * cosq2));
        const double f523 = d.siniq * (4.92187512 * sini2 * (-2.0 - 4.0 * d.cosiq + 10.0 * cosq2) +
                                       6.56250012 * (1.0 + 2.0 * d.cosiq - 3.0 * cosq2));
        const double f542 = 29.53125 * d.siniq * (2.0 - 8.0 * d.cosiq + cosq2 * (-12.0 + 8.0 * d.cosiq + 10.0 * cosq2));
        const double f543 = 29.53125 * d.siniq * (-2.0 - 8.0 * d.cosiq + cosq2 * (12.0 + 8.0 * d.cosiq - 10.0 * cosq2));
        const double xno2 = d.xnq * d.xnq;
        const double ainv2 = aqnv * aqnv;
        // temp1 gains one power of aqnv per degree: 3 xno2 over a^2 for the 22 terms, then a^3,
        // a^4 and a^5.
        double temp1 = 3.0 * xno2 * ainv2;
        double temp = temp1 * root22;
        r.d2201 = temp * f220 * g201;
        r.d2211 = temp * f221 * g211;
        temp1 = temp1 * aqnv;
        temp = temp1 * root32;
        r.d3210 = temp * f321 * g310;
        r.d3222 = temp * f322 * g322;
        temp1 = temp1 * aqnv;
        temp = 2.0 * temp1 * root44;
        r.d4410 = temp * f441 * g410;
        r.d4422 = temp * f442 * g422;
        temp1 = temp1 * aqnv;
        temp = temp1 * root52;
        r.d5220 = temp * f522 * g520;
        r.d5232 = temp * f523 * g532;
        temp = 2.0 * temp1 * root54;
        r.d5421 = temp * f542 * g521;
        r.d5433 = temp * f543 * g533;
        // For the half-day case the resonant angle counts the node and thgr twice, matching the
        // doubled node and earth rates in bfact.
        r.xlamo = xmao + xnodeo + xnodeo - d.thgr - d.thgr;
        bfact = n.xmdot + n.xnodot + n.xnodot - thdt - thdt;
        bfact = bfact + d.ssl + d.ssh + d.ssh;
    }
    else
        return;

    // xfact is the resonant angle's rate less the epoch mean motion; xldot adds the current xni
    // back.
    r.xfact = bfact - d.xnq;
    r.xli = r.xlamo;
    r.xni = d.xnq;
    r.atime = 0.0;
}

void Norad::ResonanceDotTerms(double& xndot, double& xnddt, double& xldot) const
{
    const ResonanceState& r = res_;
    // The synchronous case sums three terms in the angle xli; the half-day case sums ten, which
    // also turn with the perigee argument.
    if (r.synchronous)
    {
        xndot = r.del1 * std::sin(r.xli - r.fasx2) + r.del2 * std::sin(2.0 * (r.xli - r.fasx4)) +
                r.del3 * std::sin(3.0 * (r.xli - r.fasx6));
        xnddt = r.del1 * std::cos(r.xli - r.fasx2) + 2.0 * r.del2 * std::cos(2.0 * (r.xli - r.fasx4)) +
                3.0 * r.del3 * std::cos(3.0 * (r.xli - r.fasx6));
    }
    else
    {
        // The perigee argument at the integration time atime, from its epoch value and secular
        // rate.
        const double xomi = deep_.omegaq + deep_.omgdt * r.atime;
        const double x2omi = xomi + xomi;
        const double x2li = r.xli + r.xli;
        xndot = r.d2201 * std::sin(x2omi + r.xli - g22) + r.d2211 * std::sin(r.xli - g22) +
                r.d3210 * std::sin(xomi + r.xli - g32) + r.d3222 * std::sin(-xomi + r.xli - g32) +
                r.d4410 * std::sin(x2omi + x2li - g44) + r.d4422 * std::sin(x2li - g44) +
                r.d5220 * std::sin(xomi + r.xli - g52) + r.d5232 * std::sin(-xomi + r.xli - g52) +
                r.d5421 * std::sin(xomi + x2li - g54) + r.d5433 * std::sin(-xomi + x2li - g54);
        xnddt = r.d2201 * std::cos(x2omi + r.xli - g22) + r.d2211 * std::cos(r.xli - g22) +
                r.d3210 * std::cos(xomi + r.xli - g32) + r.d3222 * std::cos(-xomi + r.xli - g32) +
                r.d5220 * std::cos(xomi + r.xli - g52) + r.d5232 * std::cos(-xomi + r.xli - g52) +
                2.0 * (r.d4410 * std::cos(x2omi + x2li - g44) + r.d4422 * std::cos(x2li - g44) +
                       r.d5421 * std::cos(xomi + x2li - g54) + r.d5433 * std::cos(-xomi + x2li - g54));
    }
    xldot = r.xni + r.xfact;
    // xnddt is multiplied by xldot here, so it is the change of the mean motion's rate per unit
    // time rather than per unit angle.
    xnddt = xnddt * xldot;
}

void Norad::ResonanceStep()
{
    ResonanceState& r = res_;
    double xndot, xnddt, xldot;
    ResonanceDotTerms(xndot, xnddt, xldot);
    // All three rates come from before the update, so xli and xni advance from the same state.
    r.xli = r.xli + xldot * r.delt + xndot * ResonanceState::step2;
    r.xni = r.xni + xndot * r.delt + xnddt * ResonanceState::step2;
    // atime moves by delt, forward or backward, and records where the next call resumes.
    r.atime = r.atime + r.delt;
}

void Norad::DeepSecular(double& xll, double& omgasm, double& xnodes, double& em, double& xinc, double& xn,
                        double t)
{
    const LunarSolarState& d = deep_;
    ResonanceState& r = res_;
    // The lunar-solar secular drift applies to every deep-space orbit, resonant or not.
    xll = xll + d.ssl * t;
    omgasm = omgasm + d.ssg * t;
    xnodes = xnodes + d.ssh * t;
    em = eo + d.sse * t;
    xinc = xincl + d.ssi * t;
    // A non-resonant orbit returns here with xn as it was passed in.
    if (!r.resonant)
        return;
    if (!std::isfinite(t))
    {
        // No number of integration steps reaches such a time.
        xn = xll = std::nan("");
        return;
    }

    // The integration goes on from where the last call left it, back to the epoch first when
    // t lies on the other side of it, in steps of 720 minutes.
    for (;;)
    {
        // The integration restarts at the epoch on the first call and whenever t lies on the other
        // side of the epoch from atime.
        if (r.atime == 0.0 || (t >= 0.0 && r.atime < 0.0) || (t < 0.0 && r.atime >= 0.0))
        {
            r.delt = t >= 0.0 ? ResonanceState::stepp : ResonanceState::stepn;
            r.atime = 0.0;
            r.xni = d.xnq;
            r.xli = r.xlamo;
            break;
        }
        // Once atime lies between the epoch and t, the direction toward t is set and stepping back
        // stops.
        if (std::fabs(t) >= std::fabs(r.atime))
        {
            r.delt = t > 0.0 ? ResonanceState::stepp : ResonanceState::stepn;
            break;
        }
        r.delt = t >= 0.0 ? ResonanceState::stepn : ResonanceState::stepp;
        ResonanceStep();
    }
    // Example, with the 720-minute step: a first call at t = 1500 steps to 720 and 1440 and leaves
    // 60 minutes; a later call at t = 1000 steps back to 720 and leaves 280.
    while (std::fabs(t - r.atime) >= ResonanceState::stepp)
        ResonanceStep();

    // What remains, less than one step, is covered by a second-order expansion from the last
    // integration point, without changing res_.
    const double ft = t - r.atime;
    double xndot, xnddt, xldot;
    ResonanceDotTerms(xndot, xnddt, xldot);
    xn = r.xni + xndot * ft + xnddt * ft * ft * 0.5;
    const double xl = r.xli + xldot * ft + xndot * ft * ft * 0.5;
    const double temp = -xnodes + d.thgr + t * thdt;
    // Both forms give the mean anomaly: the synchronous one subtracts the perigee argument, the
    // half-day one counts the node and sidereal terms twice.
    xll = r.synchronous ? xl - omgasm + temp : xl + temp + temp;
}

void Norad::DeepPeriodic(double& em, double& xinc, double& omgasm, double& xnodes, double& xll, double t)
{
    LunarSolarState& d = deep_;
    const double sinis = std::sin(xinc);
    const double cosis = std::cos(xinc);
    // The periodics are computed again only when t has moved 30 minutes or more from the time they
    // were last computed for.
    if (std::fabs(d.savtsn - t) >= 30.0)
    {
        d.savtsn = t;
        // The sun's mean anomaly at t, and zf from it; f2 and f3 weight the solar coefficients.
        double zm = d.zmos + zns * t;
        double zf = zm + 2.0 * zes * std::sin(zm);
        double sinzf = std::sin(zf);
        double f2 = 0.5 * sinzf * sinzf - 0.25;
        double f3 = -0.5 * sinzf * std::cos(zf);
        const double ses = d.se2 * f2 + d.se3 * f3;
        const double sis = d.si2 * f2 + d.si3 * f3;
        const double sls = d.sl2 * f2 + d.sl3 * f3 + d.sl4 * sinzf;
        const double sghs = d.sgh2 * f2 + d.sgh3 * f3 + d.sgh4 * sinzf;
        const double shs = d.sh2 * f2 + d.sh3 * f3;
        // The same for the moon, with its own mean anomaly, rate and coefficients.
        zm = d.zmol + znl * t;
        zf = zm + 2.0 * zel * std::sin(zm);
        sinzf = std::sin(zf);
        f2 = 0.5 * sinzf * sinzf - 0.25;
        f3 = -0.5 * sinzf * std::cos(zf);
        const double sel = d.ee2 * f2 + d.e3 * f3;
        const double sil = d.xi2 * f2 + d.xi3 * f3;
        const double sll = d.xl2 * f2 + d.xl3 * f3 + d.xl4 * sinzf;
        const double sghl = d.xgh2 * f2 + d.xgh3 * f3 + d.xgh4 * sinzf;
        const double shl = d.xh2 * f2 + d.xh3 * f3;
        d.pe = ses + sel;
        d.pinc = sis + sil;
        d.pl = sls + sll;
        d.pgh = sghs + sghl;
        d.ph = shs + shl;
    }
    double pgh = d.pgh;
    double ph = d.ph;
    xinc = xinc + d.pinc;
    em = em + d.pe;

    // At 0.2 radian inclination or more the periodic node terms are divided by sin i directly.
    if (d.xqncl >= 0.2)
    {
        // Periodics applied directly.
        ph = ph / d.siniq;
        pgh = pgh - d.cosiq * ph;
        omgasm = omgasm + pgh;
        xnodes = xnodes + ph;
        xll = xll + d.pl;
        return;
    }

    // Lyddane's modification for low inclinations. The node is taken in [0, 2 pi) and the new
    // node on the same turn as it: a node that had run past 0 or 2 pi since the epoch otherwise
    // shifted the mean longitude by (1 - cos i) 2 pi, a jump of up to 7 degrees.
    const double sinok = std::sin(xnodes);
    const double cosok = std::cos(xnodes);
    double alfdp = sinis * sinok;
    double betdp = sinis * cosok;
    const double dalf = ph * cosok + d.pinc * cosis * sinok;
    const double dbet = -ph * sinok + d.pinc * cosis * cosok;
    alfdp = alfdp + dalf;
    betdp = betdp + dbet;
    // The node in [0, 2 pi) is used in the mean longitude, so it must lie on the same turn as the
    // new node from ArcTan2Full.
    const double xnoh = Fmod2p(xnodes);

    double xls = xll + omgasm + cosis * xnoh;
    const double dls = d.pl + pgh - d.pinc * xnoh * sinis;
    xls = xls + dls;
    xnodes = ArcTan2Full(alfdp, betdp);
    // Example: with xnoh 6.2 and a new node of 0.05 the difference is over pi, and the node
    // becomes 0.05 + 2 pi, about 6.333.
    if (std::fabs(xnoh - xnodes) > pi)
        xnodes += xnodes < xnoh ? twopi : -twopi;
    xll = xll + d.pl;
    // The perigee argument is what is left of the corrected longitude once the mean anomaly and
    // cos i times the new node are taken off.
    omgasm = xls - xll - std::cos(xinc) * xnodes;
}

#include "NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <wx/datetime.h>

double ArcSinDeg(double x)
{
    if (x >= 1.0)
        return 90.0;
    if (x <= -1.0)
        return -90.0;
    return std::atan(x / std::sqrt(1.0 - x * x)) * kRadToDeg;
}

double ArcCosDeg(double x)
{
    if (x >= 1.0)
        return 0.0;
    if (x <= -1.0)
        return 180.0;
    if (x == 0.0)
        return 90.0;
    const double a = std::atan(std::sqrt(1.0 - x * x) / x) * kRadToDeg;
    return x > 0.0 ? a : a + 180.0;
}

double ArcTan2Full(double y, double x)
{
    if (x != 0.0)
    {
        double a = std::atan(y / x);
        if (x < 0.0)
            a += kPi;
        else if (y < 0.0)
            a += kTwoPi;
        return a;
    }
    if (y > 0.0)
        return kPi / 2.0;
    if (y < 0.0)
        return 3.0 * kPi / 2.0;
    return 0.0;
}

double IntPower(double x, int n)
{
    if (n == 0)
        return 1.0;
    const long count = n < 0 ? -static_cast<long>(n) : n;
    double p = x;
    for (long i = 1; i < count; ++i)
        p *= x;
    return n < 0 ? 1.0 / p : p;
}

double RoundHalfUp(double x, int decimals)
{
    // Kept in floating point: a 32-bit integer here would overflow once |x| * 10^decimals
    // passes 2^31. Doubles hold every integer up to 2^53 exactly.
    const double p = IntPower(10.0, decimals);
    const double y = x * p;
    const double f = std::floor(y);
    return (y - f >= 0.5 ? f + 1.0 : f) / p;
}

double CompassBearing(double degrees, int decimals)
{
    double bearing = std::fmod(degrees, 360.0);
    if (bearing < 0.0)
        bearing += 360.0;
    return PrintedAzimuth(RoundHalfUp(bearing, decimals), decimals);
}

double PrintedAzimuth(double degrees, int decimals)
{
    // Only a value within a turn of north can print as 360 or as -0; NaN passes as well.
    if (!(std::fabs(degrees) < 361.0))
        return degrees;
    // Printed as the caller's format will print it, so the test follows its rounding exactly.
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 17), degrees);
    const double printed = std::strtod(text, nullptr);
    return printed == 360.0 || printed == 0.0 ? 0.0 : degrees;
}

wxString FormatThousands(double x, int width, int decimals)
{
    const wxString conversion = wxString::Format("%%%1i.%1if", width, decimals);
    wxString text = wxString::Format(conversion, std::fabs(x));
    text.Trim(false);

    size_t point = text.rfind('.');
    if (point == wxString::npos)
        point = text.length();
    const size_t commas = point > 0 ? (point - 1) / 3 : 0;
    for (size_t i = 1; i <= commas; ++i)
        text.insert(point - 3 * i, ",");

    if (x < 0.0)
        text.Prepend("-");
    return text;
}

wxString FormatHalfUp(double x, int width, int decimals)
{
    // Adding 0 turns a -0 into 0, so that nothing reads "-0.0".
    return wxString::Format(wxString::Format("%%%i.%if", width, decimals), RoundHalfUp(x, decimals) + 0.0);
}

wxString InclinationText(double degrees, int width)
{
    if (RoundHalfUp(degrees, 1) == degrees)
        return wxString::Format("%*.1f", width, degrees);
    wxString text = wxString::Format("%.6f", degrees);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.EndsWith("."))
        text += "0";
    return wxString::Format("%*s", width, text);
}

wxString Quantity(const wxString& number, const wxString& singular, const wxString& plural)
{
    return number + " " + (number == "1" || number == "-1" ? singular : plural);
}

namespace
{
// Whole seconds of a day number and an hour count that may lie outside 0..24, brought into that
// day's range by moving whole days into the day number. Non-finite or absurd counts give 0.
long long CarrySecondsIntoDays(double wholeSeconds, int& dayOfYear)
{
    long long n = std::isfinite(wholeSeconds) && std::fabs(wholeSeconds) < 1e15 ? static_cast<long long>(wholeSeconds) : 0;
    long long days = n / 86400;
    n -= days * 86400;
    if (n < 0)
    {
        n += 86400;
        --days;
    }
    dayOfYear += static_cast<int>(days);
    return n;
}

wxDateTime DayOfYearDate(int dayOfYear, int year)
{
    wxDateTime date(1, wxDateTime::Jan, year);
    date += wxDateSpan::Days(dayOfYear - 1);
    return date;
}

// The date of hoursUT on a day of the year and its clock time ("12:34:55"), rounded half up to
// whole seconds. A time that rounds up to midnight belongs to the next day, never to "24:00:00".
struct DateAndClock
{
    wxDateTime date;
    wxString clock;
};

DateAndClock RoundedDateAndClock(int dayOfYear, double hoursUT, int year)
{
    const double s = hoursUT * 3600.0;
    const double whole = std::floor(s);
    const long long n = CarrySecondsIntoDays(s - whole >= 0.5 ? whole + 1.0 : whole, dayOfYear);
    const long long hours = n / 3600;
    const long long minutes = (n - 3600 * hours) / 60;
    const long long seconds = n - 3600 * hours - 60 * minutes;
    return {DayOfYearDate(dayOfYear, year), wxString::Format("%02lli:%02lli:%02lli", hours, minutes, seconds)};
}
} // namespace

wxString DayTimeString(int dayOfYear, double hoursUT, int year)
{
    const DateAndClock at = RoundedDateAndClock(dayOfYear, hoursUT, year);
    // The day without a leading zero is written by hand: "%#d" is a Windows-only flag.
    wxString text = wxString::Format("%i ", at.date.GetDay());
    text << at.date.Format("%B %Y, ") << at.clock;
    return text;
}

wxString DayOfYearToDateTime(int dayOfYear, double hoursUT, int year)
{
    // Rounded as DayTimeString rounds, so a CSV row and the text of the same time agree.
    const DateAndClock at = RoundedDateAndClock(dayOfYear, hoursUT, year);
    return wxString::Format("%04i-%02i-%02i ", at.date.GetYear(), int(at.date.GetMonth()) + 1, at.date.GetDay()) +
           at.clock;
}

bool ShownWithin(double x, int decimals, double min, double max)
{
    double shown = 0;
    if (!std::isfinite(x) || !wxString::FromCDouble(x, decimals).ToCDouble(&shown))
        return false;
    return shown >= min && shown <= max;
}

int DecimalsShownOutside(double x, int decimals, double min, double max)
{
    if (!std::isfinite(x) || (x >= min && x <= max))
        return decimals;
    int shown = decimals;
    while (shown < 17 && ShownWithin(x, shown, min, max))
        ++shown;
    return shown;
}

wxString FixedShownOutside(double x, int decimals, double min, double max)
{
    return wxString::Format(wxString::Format("%%.%if", DecimalsShownOutside(x, decimals, min, max)), x);
}

wxString FormatNumber(double x, int decimals)
{
    if (x == 0.0)
        return "0";
    wxString text;
    const double a = std::fabs(x);
    if (a < 0.001 || a > 10000000.0)
    {
        text = wxString::Format(wxString::Format("%%6.%ie", decimals), x);
    }
    else
    {
        text = wxString::Format(wxString::Format("%%6.%if", decimals), x);
        text.Trim(true);
        while (!text.empty() && text.Last() == '0')
            text.RemoveLast();
        if (!text.empty() && text.Last() == '.')
            text.RemoveLast();
    }
    text.Trim(false);
    return text;
}

void SplitDegrees(double absDeg, int secondsDecimals, double& d, double& m, double& s)
{
    d = std::floor(absDeg);
    const double minutes = (absDeg - d) * 60.0;
    m = std::floor(minutes);
    s = RoundHalfUp((minutes - m) * 60.0, secondsDecimals);
    if (s >= 60.0)
    {
        s = 0.0;
        m += 1.0;
        if (m >= 60.0)
        {
            m = 0.0;
            d += 1.0;
        }
    }
}

namespace
{
wxString FormatDMS(double deg, const char* positive, const char* negative)
{
    double d, m, s;
    SplitDegrees(std::fabs(deg), 3, d, m, s);
    wxString text;
    text << wxString::Format("%1.0f", d) << DegreeSign << " " << wxString::Format("%1.0f", m) << "' "
         << FormatNumber(s, 3) << "\" " << (deg >= 0.0 ? positive : negative);
    return text;
}
} // namespace

wxString FormatLatitudeDMS(double latDeg)
{
    return FormatDMS(latDeg, "N", "S");
}

wxString FormatLongitudeDMS(double lonDeg)
{
    return FormatDMS(lonDeg, "E", "W");
}

wxString FormatLongitude(double lonDeg)
{
    return wxString::Format("%3.1f%s %s", std::fabs(lonDeg), DegreeSign, lonDeg >= 0.0 ? "E" : "W");
}

wxString KelvinCelsiusText(double kelvin)
{
    return wxString::Format("%5.1f%sK, %5.1f%sC", kelvin, DegreeSign, kelvin - 273.15, DegreeSign);
}

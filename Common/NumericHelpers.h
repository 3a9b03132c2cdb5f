#pragma once
// Stateless numeric helpers and the text forms of numbers, angles and sun-outage time stamps
// that windows, reports and map files share.

#include <cmath>

#include <wx/string.h>

#include "Constants.h"


// An angle in degrees as it goes into a sine or cosine: reduced by fmod first, so large
// angles lose no precision.
inline double Radians(double deg)
{
    return std::fmod(deg, 360.0) * kDegToRad;
}

// The degree sign (U+00B0), appended after angles in every text the program writes. It is the
// character of byte 0xB0 in the Windows-1252 code page that text files fall back to. Inline, so
// that it is initialised before any static text of a file that includes this header.
inline const wxString DegreeSign{wxUniChar(0x00B0)};

// "N/A": a value that is missing, such as a climate value whose grid is not loaded.
inline const wxString NotAvailableText{"N/A"};

// Arc sine in degrees, -90..90; arguments at or beyond +-1 give +-90 instead of failing.
double ArcSinDeg(double x);

// Arc cosine in degrees, 0..180; 0 at and above 1, 180 at and below -1, exactly 90 at 0.
double ArcCosDeg(double x);

// Direction of the vector (x, y) in radians, 0 up to (not including) 2 pi; 0 for (0, 0).
double ArcTan2Full(double y, double x);

// x to the integer power n by repeated multiplication.
double IntPower(double x, int n);

// x rounded half up (ties towards plus infinity) to the given number of decimals: the
// rounding of every displayed and reported value.
double RoundHalfUp(double x, int decimals);

// A bearing as a compass shows it with the given decimals: rounded half up within 0 up to (not
// including) 360, so that -0.04 and 359.96 with one decimal both read 0.0, and 365.6 reads 5.6.
double CompassBearing(double degrees, int decimals);

// An azimuth as it goes into a "%.nf" format with n = decimals: one that would print as 360
// prints as 0 (north reads 0, as everywhere else), and one that would print as -0 prints as 0.
// Any other value comes back unchanged, so every other digit printed stays as it was.
double PrintedAzimuth(double degrees, int decimals);

// Fixed-point text with a comma every three digits: 1234567.891, 10, 2 -> "1,234,567.89".
wxString FormatThousands(double x, int width, int decimals);

// x as "%<width>.<decimals>f" writes it once rounded half up to those decimals (RoundHalfUp):
// the text of a shown or reported value, printed from its full value. A value rounded before to
// other decimals would be rounded twice (5.2524 -> 5.25 -> "5.2"), and printf alone takes a tie
// to even ("0.12" for 0.125).
wxString FormatHalfUp(double x, int width, int decimals);

// An orbit inclination as the figures beside it were computed for it: "%<width>.1f" where a tenth
// is all of it, otherwise with every decimal the fields take (six), so that 0.05 degree does not
// read 0.1 beside ranges and variations for 0.05.
wxString InclinationText(double degrees, int width);

// A number as printed, followed by its noun in the form the number asks for: the singular after
// "1" and "-1" ("1 metre"), the plural after any other text ("0 metres", "2 TLE records").
wxString Quantity(const wxString& number, const wxString& singular, const wxString& plural);

// Sun-outage time stamp: day of year (1 = 1 January) and UT hours -> "21 March 2021, 04:05:06",
// the time rounded half up to whole seconds. Hours outside 0..24 (and a time that rounds to
// midnight) move into the neighbouring days.
wxString DayTimeString(int dayOfYear, double hoursUT, int year);

// The report form of the same: "2024-03-21 12:34:55", the time rounded half up to whole seconds
// as DayTimeString rounds it; plain calendar arithmetic with days carried as above.
wxString DayOfYearToDateTime(int dayOfYear, double hoursUT, int year);

// Compact number text for files, labels and axis ticks: trailing zeros dropped, exponent form
// below 0.001 and above 10,000,000. decimals must be at least 1.
wxString FormatNumber(double x, int decimals);

// True when x, written to decimals places as a number field shows it, lies from min to max: the
// field would take it back, whatever digits it carries beyond those. False for no number.
bool ShownWithin(double x, int decimals, double min, double max);

// The decimals to write x with in a message that names it as lying outside min..max: decimals, or
// the fewest more (17 at most) that keep it outside as written (ShownWithin), so that a value
// refused just beyond a limit is not shown as the limit itself. decimals for a value inside.
int DecimalsShownOutside(double x, int decimals, double min, double max);
// x written with those decimals, none dropped ("%.nf").
wxString FixedShownOutside(double x, int decimals, double min, double max);

// Splits a non-negative angle into whole degrees, whole minutes and seconds rounded half up to
// the given decimals, carrying a rounded 60 seconds into the minutes and 60 minutes into degrees.
void SplitDegrees(double absDeg, int secondsDecimals, double& d, double& m, double& s);

// Degrees, minutes and seconds with the hemisphere letter: -33.8688 -> 33° 52' 7.68" S.
wxString FormatLatitudeDMS(double latDeg);
wxString FormatLongitudeDMS(double lonDeg);

// A temperature as the window and every report show it: 286.786 -> "286.8°K,  13.6°C", both
// figures from the one value given (the Celsius of the kelvin as shown would read 13.65).
wxString KelvinCelsiusText(double kelvin);

// Decimal degrees to one decimal with E or W: 151.2093 -> 151.2° E.
wxString FormatLongitude(double lonDeg);

#include "EphemDat.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include <wx/ffile.h>
#include <wx/log.h>

#include "FileCommon.h"
#include "GuardedLoad.h"
#include "LoadErrorWatch.h"
#include "NumericHelpers.h"
#include "Platform.h"
#include "SatList.h"
#include "TextLineReader.h"

namespace
{

constexpr double kSiderealRateDegPerDay = 360.98564;
constexpr double kPiOver720 = kPi / 720.0;
constexpr double kPiOver360 = kPi / 360.0;
// Enough to settle any track of an orbit many times over, few enough to end at once.
constexpr int kMaxTrackHalvings = 100000;

// Half up to four decimals, as the operators round the predicted position. Kept in doubles so
// that any value, however wild, stays defined.
double RoundFourDecimals(double x)
{
    const double scaled = 10000.0 * x;
    double n = std::floor(scaled);
    if (scaled - n >= 0.5)
        n += 1.0;
    return n / 10000.0;
}

// The epoch is stored without sign; INT_MIN has no positive counterpart in an int.
int Magnitude(int value)
{
    return value == INT_MIN ? INT_MAX : std::abs(value);
}

// The file's lines with their trimming applied as they are taken.
class LineSource
{
public:
    explicit LineSource(const TextLineReader& input) : input_(input) {}

    // Whether the lines were read to the end of the file; see TextLineReader::GetStatus.
    TextLineReader::Status GetStatus() const { return input_.GetStatus(); }

    // The next line as it comes, empty or not, with only its leading separators removed.
    bool Next(wxString& line)
    {
        if (!input_.NextLine(line))
            return false;
        TrimLeftChars(line, "\t ,");
        return true;
    }

    // The next line that is not empty once trimmed at both ends.
    bool NextNonEmpty(wxString& line)
    {
        while (Next(line))
        {
            TrimRightChars(line, "\t ,");
            if (!line.empty())
                return true;
        }
        return false;
    }

private:
    TextLineReader input_;
};

// The values of a parameter row: words such as "(MINUS)" between them are filler and never
// change a sign.
void ReadValueRow(wxString line, std::initializer_list<double*> values)
{
    bool first = true;
    for (double* value : values)
    {
        if (!first)
            TrimLeftChars(line, "\t ,(MINUS)");
        *value = ReadDoubleToken(line, true);
        first = false;
    }
}

// The text after keyword and the one character that follows it.
wxString AfterKeyword(const wxString& line, const wxString& keyword)
{
    const size_t start = keyword.length() + 1;
    return start < line.length() ? line.substr(start) : wxString();
}

} // namespace

EphemDat::EphemDat() = default;

EphemDat::~EphemDat() = default;

void EphemDat::GetPosition(double daysAfterEpoch, double* latDeg, double* lonDeg, double* radiusKm) const
{
    const double t = daysAfterEpoch;
    const double w = LM1 + kSiderealRateDegPerDay;
    const double a1 = std::fmod(w * t, 360.0) * kDegToRad;
    const double a2 = std::fmod(2.0 * w * t, 360.0) * kDegToRad;
    const double cos1 = std::cos(a1);
    const double sin1 = std::sin(a1);

    if (latDeg)
        *latDeg = (LATC + LATC1 * t) * cos1 + (LATS + LATS1 * t) * sin1;
    if (lonDeg)
        *lonDeg = LM0 + LM1 * t + LM2 * t * t + (LONC + LONC1 * t) * cos1 + (LONS + LONS1 * t) * sin1 +
                  kPiOver720 * (LATC * LATC - LATS * LATS) * std::sin(a2) -
                  kPiOver360 * LATC * LATS * std::cos(a2);
    if (radiusKm)
        *radiusKm = kGeoOrbitRadiusKm * (1.0 - 2.0 * LM1 / (3.0 * (w - LM1))) *
                    (1.0 + kPiOver360 * LONC * sin1 - kPiOver360 * LONS * cos1);
}

bool EphemDat::CheckPrediction()
{
    double lat = 0, lon = 0;
    GetPosition(checkHours / 24.0, &lat, &lon, nullptr);
    valid = RoundFourDecimals(lat) == checkLatitude && RoundFourDecimals(lon) == checkLongitude;
    return valid;
}

bool EphemDat::ReadFile(const wxString& path)
{
    valid = false;
    const TextLineReader input(path);
    if (!CheckFileRead(input.GetStatus(), path))
        return false;
    LineSource source(input);
    // A file that breaks off before the ephemeris is complete fails with the read error; the
    // callers then say the data could not be loaded.
    const auto notRead = [&source, &path] {
        CheckFileRead(source.GetStatus(), path);
        return false;
    };

    static const wxString kSubject = "SUBJECT: ELEVEN";
    static const wxString kEpoch = "YEAR  MONTH";
    static const wxString kLongitudeRow = "LM0 ";
    static const wxString kLongitudeOscillation = "LONC ";
    static const wxString kLatitudeOscillation = "LATC ";
    static const wxString kNominal = "THE NOMINAL ORBITAL LOCATION FOR THIS SATELLITE IS";
    static const wxString kCheckTime = "THE PREDICTED SATELLITE LONGITUDE AND LATITUDE AT";
    static const wxString kCheckPosition = "EPOCH ARE ";

    // Each keyword is looked for in turn; lines before it are commentary.
    const auto findKeyword = [&source](const wxString& keyword, wxString& line) {
        while (source.NextNonEmpty(line))
            if (line.StartsWith(keyword))
                return true;
        return false;
    };
    // A parameter row: a line of units under the heading, then the values.
    const auto readRow = [&source](std::initializer_list<double*> values) {
        wxString line;
        if (!source.Next(line) || !source.Next(line))
            return false;
        ReadValueRow(line, values);
        return true;
    };

    wxString line;
    if (!findKeyword(kSubject, line))
        return notRead();
    // Lines end at LF and CR; any other line end in the name is a blank, as in a map label.
    BlankLineEnds(line);
    name.clear();
    const size_t forAt = line.find(" FOR ");
    const size_t slashAt = line.find('/');
    if (forAt != wxString::npos && slashAt != wxString::npos && slashAt > forAt + 5)
        name = line.substr(forAt + 5, slashAt - forAt - 5);

    if (!findKeyword(kEpoch, line) || !source.Next(line))
        return notRead();
    for (int* field : {&year, &month, &day, &hour, &minute, &second})
        *field = Magnitude(ReadIntToken(line));

    if (!findKeyword(kLongitudeRow, line) || !readRow({&LM0, &LM1, &LM2}))
        return notRead();
    if (!findKeyword(kLongitudeOscillation, line) || !readRow({&LONC, &LONC1, &LONS, &LONS1}))
        return notRead();
    if (!findKeyword(kLatitudeOscillation, line) || !readRow({&LATC, &LATC1, &LATS, &LATS1}))
        return notRead();

    if (!findKeyword(kNominal, line))
        return notRead();
    wxString rest = AfterKeyword(line, kNominal);
    nominalLongitude = ReadDoubleToken(rest, true);

    if (!findKeyword(kCheckTime, line))
        return notRead();
    rest = AfterKeyword(line, kCheckTime);
    checkHours = ReadIntToken(rest);

    if (!findKeyword(kCheckPosition, line))
        return notRead();
    rest = line.substr(kCheckPosition.length());
    checkLongitude = ReadDoubleToken(rest, true);
    TrimLeftChars(rest, "\t ,DEG.ANW");
    checkLatitude = ReadDoubleToken(rest, true);
    // Whatever follows the predicted position is not read.
    return CheckPrediction();
}

bool EphemDat::LoadFile(const wxString& path, const wxString& invalidMessage)
{
    LoadErrorWatch watch;
    const bool read = GuardedLoad(path, [&] { return ReadFile(path); }) && valid;
    if (read)
        return CheckNominalLocation() && CheckCheckHours() && CheckTrackLatitude();
    // A file that could not be opened or read has said so; its data were never looked at.
    if (!watch.ErrorLogged())
        wxLogError("%s", invalidMessage);
    return false;
}

bool EphemDat::CheckNominalLocation() const
{
    if (std::fabs(nominalLongitude) <= kMaxSatLongitudeDeg)
        return true;
    wxLogError("Data could not be loaded.\nNOMINAL ORBITAL LOCATION: \"%s\" is not a number from %s to %s.",
               FormatNumber(nominalLongitude,
                            DecimalsShownOutside(nominalLongitude, 6, -kMaxSatLongitudeDeg, kMaxSatLongitudeDeg)),
               FormatNumber(-kMaxSatLongitudeDeg, 6),
               FormatNumber(kMaxSatLongitudeDeg, 6));
    return false;
}

bool EphemDat::CheckCheckHours() const
{
    if (checkHours <= kMaxCheckHours)
        return true;
    wxLogError("Data could not be loaded.\nHOURS AFTER EPOCH: \"%d\" is more than %d (%d days).", checkHours,
               kMaxCheckHours, kMaxCheckHours / 24);
    return false;
}

double EphemDat::HourlyTrack(const HourlyVisit& visit) const
{
    double inclination = 0;
    // Counted wider than the bound, which may be the largest int.
    for (long long hour = 0; hour <= checkHours; ++hour)
    {
        double lat = 0, lon = 0, radius = 0;
        GetPosition(hour / 24.0, &lat, &lon, &radius);
        if (visit)
            visit(lat, lon, radius);
        // Written so that a latitude that is no number is kept, and kept first.
        if (std::isfinite(inclination) && !(std::fabs(lat) <= inclination))
            inclination = std::fabs(lat);
    }
    return inclination;
}

double EphemDat::Inclination() const
{
    return HourlyTrack(nullptr);
}

double EphemDat::TrackExtremeLatitude() const
{
    if (checkHours < 0)
        return 0;
    const auto latitudeAt = [this](double t) {
        double lat = 0;
        GetPosition(t, &lat, nullptr, nullptr);
        return lat;
    };
    // The latitude is c(t) cos a + s(t) sin a, its amplitudes c and s linear in t and a turning
    // at k radians a day. So it never leaves sqrt(c^2 + s^2), which over a stretch is largest at
    // one of the stretch's ends, and its second derivative stays within 2 k |(c', s')| + k^2
    // times that: between two points h apart it passes the farther of them by at most that
    // times h^2 / 8. Stretches that could still hold a latitude farther out than the farthest
    // met are halved, the most promising first, until none could by more than a hair.
    const auto amplitude = [this](double t) { return std::hypot(LATC + LATC1 * t, LATS + LATS1 * t); };
    const double turn = std::fabs(LM1 + kSiderealRateDegPerDay) * kDegToRad;
    const double amplitudeRate = std::hypot(LATC1, LATS1);
    struct Stretch
    {
        double from, to, latFrom, latTo, bound;
    };
    const auto stretch = [&](double from, double to, double latFrom, double latTo) {
        const double reach = std::max(amplitude(from), amplitude(to));
        const double curvature = 2.0 * turn * amplitudeRate + turn * turn * reach;
        const double h = to - from;
        const double bound = std::max(std::fabs(latFrom), std::fabs(latTo)) + curvature * h * h / 8.0;
        return Stretch{from, to, latFrom, latTo, std::min(reach, bound)};
    };
    // The largest bound first; of equal ones the earlier, so that of two equal extremes the
    // first one reached is named.
    const auto behind = [](const Stretch& a, const Stretch& b) {
        return a.bound < b.bound || (a.bound == b.bound && a.from > b.from);
    };
    std::priority_queue<Stretch, std::vector<Stretch>, decltype(behind)> open(behind);

    const double end = checkHours / 24.0;
    const double latStart = latitudeAt(0.0);
    const double latEnd = latitudeAt(end);
    if (!std::isfinite(latStart))
        return latStart;
    if (!std::isfinite(latEnd))
        return latEnd;
    double extreme = std::fabs(latEnd) > std::fabs(latStart) ? latEnd : latStart;
    const double hair = 1e-9 * std::max(1.0, std::max(amplitude(0.0), amplitude(end)));
    open.push(stretch(0.0, end, latStart, latEnd));
    // Terms that turn the latitude faster than any orbit leave too many swings to look at: the
    // farthest latitude the track could reach is taken then.
    for (int halvings = 0; !open.empty() && open.top().bound > std::fabs(extreme) + hair; ++halvings)
    {
        const Stretch s = open.top();
        if (halvings == kMaxTrackHalvings)
            return std::copysign(s.bound, extreme);
        open.pop();
        const double mid = s.from + (s.to - s.from) / 2.0;
        if (!(mid > s.from && mid < s.to))
            continue;
        const double lat = latitudeAt(mid);
        if (!std::isfinite(lat))
            return lat;
        if (std::fabs(lat) > std::fabs(extreme))
            extreme = lat;
        open.push(stretch(s.from, mid, s.latFrom, lat));
        open.push(stretch(mid, s.to, lat, s.latTo));
    }
    return extreme;
}

bool EphemDat::CheckTrackLatitude() const
{
    const double extreme = TrackExtremeLatitude();
    if (std::fabs(extreme) <= 90.0)
        return true;
    wxLogError("Data could not be loaded.\nThe ephemeris's track reaches latitude %s, beyond 90 degrees north or south.",
               FormatNumber(extreme, DecimalsShownOutside(extreme, 3, -90.0, 90.0)));
    return false;
}

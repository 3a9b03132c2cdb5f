#include "CMagneticDeclination.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include <wx/log.h>

#include "Constants.h"
#include "Platform.h"
#include "WMMCoefficients.h"

namespace
{
constexpr int kMaxDegree = 12;
constexpr int kSize = kMaxDegree + 1;
// The model is defined for five years from its epoch.
constexpr int kModelSpanYears = 5;

// One copy for the whole program: every instance evaluates the same model, and the caches let
// repeated evaluations at one site skip the geocentric conversion and the Legendre functions.
struct ModelState
{
    int maxDegree = kMaxDegree;
    double epoch = 0.0;

    // Gauss coefficients: g(n, m) at [m][n], h(n, m) at [n][m - 1]; unnormalised once loaded.
    double c[kSize][kSize] = {};
    double cd[kSize][kSize] = {};
    double tc[kSize][kSize] = {};

    // Schmidt normalisation factors while loading, then the Legendre functions P(n, m) at
    // [n + 13 m]: P(0, 0) = 1 is the first factor, so the storage serves both.
    double p[kSize * kSize] = {};
    double dp[kSize][kSize] = {};
    double k[kSize][kSize] = {};
    double sp[kSize] = {};
    double cp[kSize] = {};
    double fn[kSize] = {};
    double fm[kSize] = {};
    double pp[kSize] = {};

    // WGS-84 axes and the reference radius (km), rounded to single precision as the model's
    // reference routine holds them.
    double a = 0.0, b = 0.0, re = 0.0;
    double a2 = 0.0, b2 = 0.0, c2 = 0.0, a4 = 0.0, b4 = 0.0, c4 = 0.0;

    // The previous evaluation's inputs and the geocentric results that go with them.
    double oldTime = -1000.0, oldAltitude = -1000.0, oldLatitude = -1000.0, oldLongitude = -1000.0;
    double ct = 0.0, st = 0.0, r = 0.0, ca = 0.0, sa = 0.0;
};

ModelState& State()
{
    static ModelState state;
    return state;
}

constexpr double kModelPi = 3.14159265359;
constexpr double kDtr = kModelPi / 180.0;

// Whitespace-separated fields of a line, read without regard to the locale's decimal mark.
std::vector<std::string> SplitFields(const wxString& line)
{
    std::vector<std::string> fields;
    const std::string text = line.utf8_string();
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        const size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i > start)
            fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

template <typename T>
bool ParseField(const std::string& field, T& value)
{
    const char* first = field.data();
    const char* last = first + field.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first != last;
}

void ReportCorruptRecord()
{
    wxLogError("Corrupt record in model file WMM.COF.");
    RequestApplicationExit();
}

// Epoch and model name of the header line; false when the line does not hold them.
bool ReadHeader(const wxString& line, double& epoch, wxString& name)
{
    const std::vector<std::string> fields = SplitFields(line);
    if (fields.size() < 2 || !ParseField(fields[0], epoch))
        return false;
    name = wxString::FromUTF8(fields[1]);
    return true;
}

void LoadModel(const wxString* lines, size_t count, int maxDegree)
{
    ModelState& s = State();
    // Start from empty tables, so nothing of an earlier load is scaled a second time.
    s = ModelState{};
    s.maxDegree = std::clamp(maxDegree, 1, kMaxDegree);
    s.sp[0] = 0.0;
    s.cp[0] = 1.0;
    s.p[0] = 1.0;
    s.pp[0] = 1.0;
    s.a = static_cast<float>(kWgs84AKm);
    s.b = static_cast<float>(6356.7523142);
    s.re = static_cast<float>(6371.2);
    s.a2 = s.a * s.a;
    s.b2 = s.b * s.b;
    s.c2 = s.a2 - s.b2;
    s.a4 = s.a2 * s.a2;
    s.b4 = s.b2 * s.b2;
    s.c4 = s.a4 - s.b4;

    wxString name;
    if (count == 0 || !ReadHeader(lines[0], s.epoch, name))
        ReportCorruptRecord();

    for (size_t i = 1; i < count; ++i)
    {
        const wxString& line = lines[i];
        if (line.Left(4) == "9999")
            break;
        const std::vector<std::string> fields = SplitFields(line);
        if (fields.empty())
            continue;
        int n = 0, m = 0;
        double g = 0.0, h = 0.0, dg = 0.0, dh = 0.0;
        if (fields.size() < 6 || !ParseField(fields[0], n) || !ParseField(fields[1], m) ||
            !ParseField(fields[2], g) || !ParseField(fields[3], h) || !ParseField(fields[4], dg) ||
            !ParseField(fields[5], dh))
        {
            ReportCorruptRecord();
            continue;
        }
        if (n > s.maxDegree)
            break;
        if (m > n || m < 0)
        {
            ReportCorruptRecord();
            continue;
        }
        s.c[m][n] = g;
        s.cd[m][n] = dg;
        if (m != 0)
        {
            s.c[n][m - 1] = h;
            s.cd[n][m - 1] = dh;
        }
    }

    // Schmidt semi-normalised to unnormalised coefficients.
    double* snorm = s.p;
    for (int n = 1; n <= s.maxDegree; ++n)
    {
        snorm[n] = snorm[n - 1] * (2 * n - 1) / n;
        int j = 2;
        for (int m = 0; m <= n; ++m)
        {
            s.k[m][n] = static_cast<double>((n - 1) * (n - 1) - m * m) / ((2 * n - 1) * (2 * n - 3));
            if (m > 0)
            {
                const double flnmj = static_cast<double>((n - m + 1) * j) / (n + m);
                snorm[n + m * kSize] = snorm[n + (m - 1) * kSize] * std::sqrt(flnmj);
                j = 1;
                s.c[n][m - 1] *= snorm[n + m * kSize];
                s.cd[n][m - 1] *= snorm[n + m * kSize];
            }
            s.c[m][n] *= snorm[n + m * kSize];
            s.cd[m][n] *= snorm[n + m * kSize];
        }
        s.fn[n] = n + 1;
        s.fm[n] = n;
    }
    s.k[1][1] = 0.0;
}

void Evaluate(double alt, double glat, double glon, double time, double* dec, double* dip,
              double* ti, double* gv)
{
    ModelState& s = State();
    const double dt = time - s.epoch;
    const double rlat = std::fmod(glat, 360.0) * kDtr;
    const double rlon = std::fmod(glon, 360.0) * kDtr;
    const double srlon = std::sin(rlon);
    const double srlat = std::sin(rlat);
    const double crlon = std::cos(rlon);
    const double crlat = std::cos(rlat);
    const double srlat2 = srlat * srlat;
    const double crlat2 = crlat * crlat;
    s.sp[1] = srlon;
    s.cp[1] = crlon;

    const bool positionChanged = alt != s.oldAltitude || glat != s.oldLatitude;
    if (positionChanged)
    {
        const double q = std::sqrt(s.a2 - s.c2 * srlat2);
        const double q1 = alt * q;
        const double q2 = ((q1 + s.a2) / (q1 + s.b2)) * ((q1 + s.a2) / (q1 + s.b2));
        s.ct = srlat / std::sqrt(q2 * crlat2 + srlat2);
        s.st = std::sqrt(1.0 - s.ct * s.ct);
        const double r2 = alt * alt + 2.0 * q1 + (s.a4 - s.c4 * srlat2) / (q * q);
        s.r = std::sqrt(r2);
        const double d = std::sqrt(s.a2 * crlat2 + s.b2 * srlat2);
        s.ca = (alt + d) / s.r;
        s.sa = s.c2 * crlat * srlat / (s.r * d);
    }
    if (glon != s.oldLongitude)
    {
        for (int m = 2; m <= s.maxDegree; ++m)
        {
            s.sp[m] = s.sp[1] * s.cp[m - 1] + s.cp[1] * s.sp[m - 1];
            s.cp[m] = s.cp[1] * s.cp[m - 1] - s.sp[1] * s.sp[m - 1];
        }
    }
    const bool timeChanged = time != s.oldTime;

    const double aor = s.re / s.r;
    double ar = aor * aor;
    double br = 0.0, bt = 0.0, bp = 0.0, bpp = 0.0;
    double* p = s.p;
    const double ct = s.ct;
    const double st = s.st;
    for (int n = 1; n <= s.maxDegree; ++n)
    {
        ar *= aor;
        for (int m = 0; m <= n; ++m)
        {
            if (positionChanged)
            {
                if (n == m)
                {
                    p[n + m * kSize] = st * p[n - 1 + (m - 1) * kSize];
                    s.dp[m][n] = st * s.dp[m - 1][n - 1] + ct * p[n - 1 + (m - 1) * kSize];
                }
                else if (n == 1 && m == 0)
                {
                    p[n + m * kSize] = ct * p[n - 1 + m * kSize];
                    s.dp[m][n] = ct * s.dp[m][n - 1] - st * p[n - 1 + m * kSize];
                }
                else if (n > 1 && n != m)
                {
                    if (m > n - 2)
                    {
                        p[n - 2 + m * kSize] = 0.0;
                        s.dp[m][n - 2] = 0.0;
                    }
                    p[n + m * kSize] = ct * p[n - 1 + m * kSize] - s.k[m][n] * p[n - 2 + m * kSize];
                    s.dp[m][n] =
                        ct * s.dp[m][n - 1] - st * p[n - 1 + m * kSize] - s.k[m][n] * s.dp[m][n - 2];
                }
            }
            if (timeChanged)
            {
                s.tc[m][n] = s.c[m][n] + dt * s.cd[m][n];
                if (m != 0)
                    s.tc[n][m - 1] = s.c[n][m - 1] + dt * s.cd[n][m - 1];
            }
            const double par = ar * p[n + m * kSize];
            double temp1, temp2;
            if (m == 0)
            {
                temp1 = s.tc[m][n] * s.cp[m];
                temp2 = s.tc[m][n] * s.sp[m];
            }
            else
            {
                temp1 = s.tc[m][n] * s.cp[m] + s.tc[n][m - 1] * s.sp[m];
                temp2 = s.tc[m][n] * s.sp[m] - s.tc[n][m - 1] * s.cp[m];
            }
            bt -= ar * temp1 * s.dp[m][n];
            bp += s.fm[m] * temp2 * par;
            br += s.fn[n] * temp1 * par;
            // At a geographic pole the east component comes from its own recursion.
            if (st == 0.0 && m == 1)
            {
                s.pp[n] = n == 1 ? s.pp[n - 1] : ct * s.pp[n - 1] - s.k[m][n] * s.pp[n - 2];
                bpp += s.fm[m] * temp2 * ar * s.pp[n];
            }
        }
    }
    bp = st == 0.0 ? bpp : bp / st;

    // Rotated from geocentric back to geodetic axes: north, east, down.
    const double bx = -bt * s.ca - br * s.sa;
    const double by = bp;
    const double bz = bt * s.sa - br * s.ca;
    const double bh = std::sqrt(bx * bx + by * by);
    *ti = std::sqrt(bh * bh + bz * bz);
    *dec = std::atan2(by, bx) / kDtr;
    *dip = std::atan2(bz, bh) / kDtr;

    // Grid variation: the declination relative to grid north of a polar map.
    *gv = -999.0;
    if (std::fabs(glat) >= 55.0)
    {
        if (glat > 0.0)
            *gv = glon >= 0.0 ? *dec - glon : *dec + std::fabs(glon);
        else
            *gv = glon >= 0.0 ? *dec + glon : *dec - std::fabs(glon);
        if (*gv > 180.0)
            *gv -= 360.0;
        if (*gv < -180.0)
            *gv += 360.0;
    }

    s.oldTime = time;
    s.oldAltitude = alt;
    s.oldLatitude = glat;
    s.oldLongitude = glon;
}
} // namespace

CMagneticDeclination::CMagneticDeclination()
{
    int maxDegree = kMaxDegree;
    E0000(0, &maxDegree, 0.0, 0.0, 0.0, 0.0, nullptr, nullptr, nullptr, nullptr);
}

CMagneticDeclination::~CMagneticDeclination() = default;

void CMagneticDeclination::E0000(int entry, int* maxDegree, double altitude, double latitude,
                                 double longitude, double time, double* declination, double* dip,
                                 double* intensity, double* gridVariation)
{
    if (entry == 1)
    {
        Evaluate(altitude, latitude, longitude, time, declination, dip, intensity, gridVariation);
        return;
    }
    const auto& lines = WMMCoefficientLines();
    LoadModel(lines.data(), lines.size(), *maxDegree);
}

void CMagneticDeclination::LoadCoefficientLines(const std::vector<wxString>& lines, int maxDegree)
{
    LoadModel(lines.data(), lines.size(), maxDegree);
}

wxString CMagneticDeclination::ModelName()
{
    double epoch = 0.0;
    wxString name;
    ReadHeader(WMMCoefficientLines()[0], epoch, name);
    return name;
}

int CMagneticDeclination::LastValidYear()
{
    double epoch = 0.0;
    wxString name;
    ReadHeader(WMMCoefficientLines()[0], epoch, name);
    return static_cast<int>(std::floor(epoch)) + kModelSpanYears;
}

// What the GEO-arc plots draw, read back from the canvas's pixels: the chart frame where the
// page frame puts it, the arc where the pointing model puts each satellite, the north marks,
// the full-sky disc, the horizon fill and the hatched limit zones; and the texts and axis
// fitting that the plots are built from.

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "CMagneticDeclination.h"
#include "GeoArcCalc.h"
#include "GeoArcDlg.h"
#include "MainFrameTestSupport.h"
#include "NumericHelpers.h"
#include "ModalTestSupport.h"
#include "PlotPanel.h"

namespace
{
const wxColour kBrown(95, 67, 46);
const wxColour kPolarBack(164, 214, 228);

class GeoArcDrawingTest : public MainFrameTest
{
protected:
    // A hidden window with a canvas of the given size, plain white behind the chart.
    GeoArcDlg* MakeArc(double lat, double lon, int width = 1200, int height = 900)
    {
        arc = new GeoArcDlg(nullptr, -1, "Geostationary Arc");
        arc->panel->SetSize(width, height);
        arc->panel->CreateBuffer();
        arc->ApplyFontSizes();
        arc->backType = 0;
        arc->siteLat = lat;
        arc->siteLon = lon;
        arc->Recompute();
        return arc;
    }
    void TearDown() override
    {
        if (arc)
            arc->Destroy();
        MainFrameTest::TearDown();
    }
    wxImage Draw(bool fullSky)
    {
        arc->fullSky = fullSky;
        arc->Redraw();
        arc->panel->memoryDC->SelectObject(wxNullBitmap);
        wxImage image = arc->panel->bitmap->ConvertToImage();
        arc->panel->memoryDC->SelectObject(*arc->panel->bitmap);
        width = image.GetWidth();
        height = image.GetHeight();
        return image;
    }

    // The page frame the plots are laid out in: x 0..133.33 left to right, y 0..100 upwards.
    double PageX(double x) const { return x * (width - 1) / (100 * 1.3333333730697632); }
    double PageY(double y) const { return (height - 1) - y * (height - 1) / 100.0; }

    // Standard chart: x 15..127, y 15..82 of the page, with the window's axis range.
    wxPoint Chart(double az, double el) const
    {
        const double left = std::round(PageX(15)), right = std::round(PageX(127));
        const double bottom = std::round(PageY(15)), top = std::round(PageY(82));
        const double x = left + (az - arc->azMin) / (arc->azMax - arc->azMin) * (right - left);
        const double y = bottom - (el - arc->elMin) / (arc->elMax - arc->elMin) * (bottom - top);
        return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    }
    // Full-sky disc in the square x 40..125, y 4..89: zenith in the centre, north at the bottom.
    struct Disc
    {
        double cx, cy, r;
    };
    Disc SkyDisc() const
    {
        const double left = std::round(PageX(40)), right = std::round(PageX(125));
        const double top = std::round(PageY(89)), bottom = std::round(PageY(4));
        return {std::floor((left + right) / 2), std::floor((top + bottom) / 2),
                std::floor(std::min(right - left, bottom - top) / 2)};
    }
    wxPoint Sky(double az, double el) const
    {
        const Disc d = SkyDisc();
        const double r = (90 - el) / 90 * d.r, a = (az - 90) * M_PI / 180;
        return {static_cast<int>(std::lround(d.cx + r * std::cos(a))),
                static_cast<int>(std::lround(d.cy - r * std::sin(a)))};
    }

    static bool Is(const wxImage& image, int x, int y, const wxColour& c)
    {
        return x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight() && image.GetRed(x, y) == c.Red() &&
               image.GetGreen(x, y) == c.Green() && image.GetBlue(x, y) == c.Blue();
    }
    // Pixels of colour c in the box of half-size h around p.
    static int Count(const wxImage& image, wxPoint p, int h, const wxColour& c)
    {
        int n = 0;
        for (int y = p.y - h; y <= p.y + h; ++y)
            for (int x = p.x - h; x <= p.x + h; ++x)
                n += Is(image, x, y, c);
        return n;
    }
    // Red, or red blended into its surroundings at a line's edge.
    static int CountRed(const wxImage& image, wxPoint p, int h)
    {
        int n = 0;
        for (int y = std::max(0, p.y - h); y <= p.y + h && y < image.GetHeight(); ++y)
            for (int x = std::max(0, p.x - h); x <= p.x + h && x < image.GetWidth(); ++x)
                n += image.GetRed(x, y) > 180 && image.GetGreen(x, y) < 110 && image.GetBlue(x, y) < 110;
        return n;
    }
    // Hatching of the limit colour over a background: the strokes are smoothed, so a pixel is
    // hatched when it lies between the background and the limit grey by the same share in each
    // channel.
    static int CountHatched(const wxImage& image, wxPoint p, int h, const wxColour& back)
    {
        int n = 0;
        for (int y = p.y - h; y <= p.y + h; ++y)
            for (int x = p.x - h; x <= p.x + h; ++x)
            {
                const int px[] = {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
                const int bg[] = {back.Red(), back.Green(), back.Blue()};
                double share[3];
                for (int c = 0; c < 3; ++c)
                    share[c] = bg[c] == 128 ? -1 : double(bg[c] - px[c]) / (bg[c] - 128);
                const double lo = std::min({share[0], share[1], share[2]});
                const double hi = std::max({share[0], share[1], share[2]});
                n += lo > 0.2 && hi < 1.1 && hi - lo < 0.15;
            }
        return n;
    }
    static bool Dark(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 200;
    }

    GeoArcDlg* arc = nullptr;
    int width = 0, height = 0;
};

double Declination(double lat, double lon)
{
    CMagneticDeclination model;
    std::time_t now = std::time(nullptr);
    const int year = std::min(std::localtime(&now)->tm_year + 1900, CMagneticDeclination::LastValidYear());
    int maxDegree = 12;
    double d = 0, dip = 0, f = 0, grid = 0;
    CMagneticDeclination::E0000(1, &maxDegree, 0, lat, lon, year, &d, &dip, &f, &grid);
    return d;
}
// The pixels of area that are magenta, as a name drawn in it shows (anti-aliased edges included).
int MagentaInk(const wxImage& image, const wxRect& area)
{
    int n = 0;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            n += image.GetRed(x, y) > 150 && image.GetGreen(x, y) < 110 && image.GetBlue(x, y) > 150;
    return n;
}
} // namespace

TEST_F(GeoArcDrawingTest, StandardChartFrameArcMarkersAndNorthMarks)
{
    MakeArc(-34, 151);
    const wxImage image = Draw(false);
    // The frame: every pixel of its four sides is drawn.
    const wxPoint lowLeft = Chart(arc->azMin, arc->elMin), upRight = Chart(arc->azMax, arc->elMax);
    EXPECT_EQ(lowLeft, wxPoint(135, 764));
    EXPECT_EQ(upRight, wxPoint(1142, 162));
    int frame = 0;
    for (int y = upRight.y; y <= lowLeft.y; ++y)
        frame += Dark(image, lowLeft.x, y) + Dark(image, upRight.x, y);
    for (int x = lowLeft.x; x <= upRight.x; ++x)
        frame += Dark(image, x, lowLeft.y) + Dark(image, x, upRight.y);
    EXPECT_EQ(frame, 2 * (lowLeft.y - upRight.y + 1) + 2 * (upRight.x - lowLeft.x + 1));

    // Three satellites where the pointing model sees them (azimuths west of north negative).
    for (double longitude : {152.0, 160.0, 180.0})
    {
        GeoArcCalc calc;
        calc.SetSite(-34, 151, 0);
        calc.SetSatellite(0, longitude);
        double az = 0, el = 0;
        calc.CalcAzEl(&az, &el);
        if (az > 180)
            az -= 360;
        EXPECT_GT(CountRed(image, Chart(az, el), 4), 3) << longitude;
    }
    EXPECT_EQ(CountRed(image, Chart(-50, 80), 6), 0);

    // True and magnetic north arrows stand on the horizon, the latter at the declination.
    const double d = Declination(-34, 151);
    EXPECT_GT(d, 5);
    EXPECT_GT(CountRed(image, Chart(0, 2.5), 1), 0);
    EXPECT_GT(CountRed(image, Chart(d, 2.5), 1), 0);
    EXPECT_EQ(CountRed(image, Chart(d / 2, 2.5), 1), 0);
}

// The legend names only the north marks the plot shows. At McMurdo Station magnetic north lies
// some 140 degrees east of true north, off the chart: its mark is not drawn, so it is not named.
TEST_F(GeoArcDrawingTest, TheLegendNamesOnlyTheMarksDrawn)
{
    const wxString magneticNorth = "MN = Magnetic North (epoch ", trueNorth = "TN = true North";
    const wxString magneticSouth = "MS = Magnetic South (epoch ", trueSouth = "TS = true South";
    const double keep = NAN; // the axes the window chooses for the site
    struct Case
    {
        const char* name;
        double lat, lon;
        bool fullSky;
        double azMin, azMax, elMin, elMax;
        std::vector<wxString> lines; // starts, from the bottom up
    } const cases[] = {
        {"Sydney", -34, 151, false, keep, keep, keep, keep, {magneticNorth, trueNorth}},
        {"McMurdo Station", -77.85, 166.67, false, keep, keep, keep, keep, {trueNorth}},
        {"McMurdo Station, full sky", -77.85, 166.67, true, keep, keep, keep, keep, {magneticNorth, trueNorth}},
        {"London", 51.5, -0.12, false, keep, keep, keep, keep, {magneticSouth, trueSouth}},
        {"Sydney, azimuths 20 to 90", -34, 151, false, 20, 90, keep, keep, {}},
        {"Sydney, elevations 10 to 60", -34, 151, false, keep, keep, 10, 60, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MakeArc(c.lat, c.lon, 800, 600);
        for (auto [member, value] : {std::pair{&GeoArcDlg::azMin, c.azMin}, std::pair{&GeoArcDlg::azMax, c.azMax},
                                     std::pair{&GeoArcDlg::elMin, c.elMin}, std::pair{&GeoArcDlg::elMax, c.elMax}})
            if (!std::isnan(value))
                arc->*member = value;
        const double trueAzimuth = c.fullSky || c.lat < 0 ? 0 : 180;
        const double magnetic = trueAzimuth + Declination(c.lat, c.lon);
        if (std::string(c.name) == "McMurdo Station")
        {
            EXPECT_TRUE(magnetic < arc->azMin || magnetic > arc->azMax) << magnetic << " is on the chart";
        }
        const wxImage picture = Draw(c.fullSky);
        const std::vector<wxString> lines = arc->LegendLines();
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].StartsWith(c.lines[i])) << lines[i];
        if (std::string(c.name) == "McMurdo Station")
            picture.SaveFile(PickerArtefactPath("GeoArcLegendMcMurdo.png"), wxBITMAP_TYPE_PNG);
        arc->Destroy();
        arc = nullptr;
    }
}

TEST_F(GeoArcDrawingTest, FullSkyDiscWithNorthBelowAndTheArcOnTheEquatorSide)
{
    struct Case
    {
        double lat, lon;
        bool arcInLowerHalf;
    } cases[] = {{-34, 151, true}, {34, 0, false}};
    for (const Case& c : cases)
    {
        MakeArc(c.lat, c.lon);
        const wxImage image = Draw(true);
        const Disc disc = SkyDisc();
        // Between grid circles and spokes, on the side away from the arc.
        const wxPoint clear = Sky(c.arcInLowerHalf ? 175 : 5, 45);
        EXPECT_TRUE(Is(image, clear.x, clear.y, kPolarBack)) << c.lat;
        // Red inside 0.9 of the radius (the north arrows reach elevation 5 only).
        int lower = 0, upper = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (std::hypot(x - disc.cx, y - disc.cy) < 0.9 * disc.r && CountRed(image, wxPoint(x, y), 0))
                    (y > disc.cy ? lower : upper)++;
        EXPECT_GT(c.arcInLowerHalf ? lower : upper, 50) << c.lat;
        EXPECT_EQ(c.arcInLowerHalf ? upper : lower, 0) << c.lat;

        // "North" below the rim, past the azimuth number 0 that stands right under it.
        const int below = static_cast<int>(disc.cy + disc.r) + arc->fontAxesPolar.GetPixelSize().y + 2;
        int word = 0;
        for (int y = below; y < below + arc->fontCompassPolar.GetPixelSize().y; ++y)
            for (int x = static_cast<int>(disc.cx) - 40; x < disc.cx + 40; ++x)
                word += Dark(image, x, y);
        EXPECT_GT(word, 20) << c.lat;
        // Both sites get the north arrows.
        EXPECT_GT(CountRed(image, Sky(0, 2.5), 1), 0) << c.lat;
        EXPECT_GT(CountRed(image, Sky(Declination(c.lat, c.lon), 2.5), 1), 0) << c.lat;
        arc->Destroy();
        arc = nullptr;
    }
}

// A position on an axis limit lies on the chart's edge and is drawn there; one past a limit is
// not. The full-sky disc shows every azimuth, so there only the standard azimuth range hides a
// position. Azimuths are as computed (0 to 360); the southern site draws those above 180 as
// negative ones.
TEST_F(GeoArcDrawingTest, ArcPositionsFilteredByTheStandardAzimuthRange)
{
    MakeArc(-34, 151);
    auto entry = [](double lon, double az, double el) {
        GeoAzElPoint p;
        p.longitudeEast = lon;
        p.azimuth = p.azimuthPlus = p.azimuthMinus = az;
        p.elevation = p.elevationPlus = p.elevationMinus = el;
        return p;
    };
    struct Case
    {
        const char* name;
        bool fullSky;
        double azMin, azMax, elMin, elMax;
        double az, el;
        bool drawn;
    };
    const Case cases[] = {
        {"full sky, inside", true, -100, 100, 0, 60, 95, 20, true},
        {"full sky, past the right limit", true, -100, 100, 0, 60, 101, 20, false},
        {"full sky, inside west of north", true, -100, 100, 0, 60, 270, 20, true},
        {"full sky, on the left limit", true, -100, 100, 0, 60, 260, 30, true},
        {"full sky, on the right limit", true, -100, 100, 0, 60, 100, 30, true},
        {"full sky, past the left limit", true, -100, 100, 0, 60, 259, 30, false},
        {"standard, on the left limit", false, 0, 90, 0, 60, 0, 40, true},
        {"standard, on the left limit as 360", false, 0, 90, 0, 60, 360, 40, true},
        {"standard, on the right limit", false, 0, 90, 0, 60, 90, 20, true},
        {"standard, on the upper limit", false, 0, 90, 0, 60, 45, 60, true},
        {"standard, on the lower limit", false, 0, 90, 10, 60, 45, 10, true},
        {"standard, inside", false, 0, 90, 0, 60, 45, 30, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        arc->azMin = c.azMin, arc->azMax = c.azMax, arc->elMin = c.elMin, arc->elMax = c.elMax;
        arc->arcList.entries = {entry(1, c.az, c.el)};
        const wxImage image = Draw(c.fullSky);
        const double plotted = c.az > 180 ? c.az - 360 : c.az;
        const wxPoint at = c.fullSky ? Sky(c.az, c.el) : Chart(plotted, c.el);
        if (c.drawn)
            EXPECT_GT(CountRed(image, at, 4), 0);
        else
            EXPECT_EQ(CountRed(image, at, 4), 0);
    }

    // With the whole arc hidden and no labels or tracks, nothing is drawn there.
    arc->SetDefaultAxes();
    arc->arcList.entries = {entry(1, 95, 20), entry(3, 270, 20)};
    arc->hideFullArc = true;
    const wxImage hidden = Draw(true);
    EXPECT_EQ(CountRed(hidden, Sky(95, 20), 4) + CountRed(hidden, Sky(270, 20), 4), 0);
}

// The Title and Scale page's example: from Sydney with the azimuth axis 0 to 90 and elevations 0
// to 60, the arc starts at 151 E, due north of the site, on the chart's left edge.
TEST_F(GeoArcDrawingTest, TheArcDueNorthStandsOnTheLeftEdgeOfAnAxisFromZero)
{
    MakeArc(-34, 151);
    arc->azMin = 0, arc->azMax = 90, arc->elMin = 0, arc->elMax = 60;
    // Due north: a satellite on the site's own meridian.
    GeoArcCalc calc;
    calc.SetSite(-34, 151, 0);
    calc.SetSatellite(0, 151);
    double az = 0, el = 0;
    calc.CalcAzEl(&az, &el);
    ASSERT_NEAR(el, 50.4, 0.5);
    const wxImage image = Draw(false);
    arc->panel->SaveImage(PickerArtefactPath("GeoArcAxisFromZero.png"));
    // Its circle stands on the edge, the half inside the chart drawn.
    EXPECT_GT(CountRed(image, Chart(0, el), 4), 3);
}

TEST_F(GeoArcDrawingTest, HorizonFilledBrownAndSplitAtASouthernSite)
{
    MakeArc(34, 0);
    arc->showHorizon = true;
    arc->horizon.assign({{0, 10, ""}, {360, 10, ""}});
    wxImage image = Draw(false);
    EXPECT_TRUE(Is(image, Chart(185, 5).x, Chart(185, 5).y, kBrown));
    EXPECT_TRUE(Is(image, Chart(95, 5).x, Chart(95, 5).y, kBrown));
    EXPECT_FALSE(Is(image, Chart(185, 15).x, Chart(185, 15).y, kBrown));
    image = Draw(true);
    for (double az : {45.0, 135.0, 225.0, 315.0})
    {
        EXPECT_TRUE(Is(image, Sky(az, 5).x, Sky(az, 5).y, kBrown)) << az;
        EXPECT_TRUE(Is(image, Sky(az, 15).x, Sky(az, 15).y, kPolarBack)) << az;
    }
    arc->Destroy();

    // Low to the north-east, high to the west: past 180 the azimuths turn negative, and the
    // area is closed at the chart's right edge and carried on from its left edge.
    MakeArc(-34, 151);
    arc->showHorizon = true;
    arc->horizon.assign({{0, 5, ""}, {170, 5, ""}, {190, 20, ""}, {360, 20, ""}});
    image = Draw(false);
    struct Probe
    {
        double az, el;
        bool brown;
    } probes[] = {{45, 3, true}, {45, 8, false}, {95, 3, true}, {95, 8, false},
                  {-95, 15, true}, {-95, 25, false}, {-45, 15, true}, {-45, 25, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(Is(image, Chart(p.az, p.el).x, Chart(p.az, p.el).y, kBrown), p.brown) << p.az << " " << p.el;

    // A profile over part of the sky, at azimuths far beyond a turn, which a file may hold:
    // 1e12 is 280 and 1e12 + 90 is 10 beyond whole turns. The area lies under that quarter
    // only; the rest of the disc stays sky.
    arc->horizon.assign({{1e12, 10, ""}, {1e12 + 90, 10, ""}});
    image = Draw(true);
    EXPECT_TRUE(Is(image, Sky(325, 5).x, Sky(325, 5).y, kBrown));
    EXPECT_TRUE(Is(image, Sky(205, 5).x, Sky(205, 5).y, kPolarBack));
}

TEST_F(GeoArcDrawingTest, HorizonLabelsAtTheEndsOfEachRun)
{
    MakeArc(34, 0);
    arc->colourBack = wxColour(200, 200, 200);
    arc->showHorizon = true;
    arc->showHorizonLabels = true;
    const double azimuths[] = {120, 140, 160, 200, 240};
    arc->horizon.assign({{120, 10, "A"}, {140, 10, "A"}, {160, 10, "A"}, {200, 10, "B"}, {240, 10, "B"}});
    const wxImage image = Draw(false);
    const bool labelled[] = {true, false, true, true, false};
    for (int i = 0; i < 5; ++i)
    {
        // Labels read upwards from their point on an opaque white box.
        const wxPoint p = Chart(azimuths[i], 10);
        int white = 0;
        for (int y = p.y - 25; y < p.y - 3; ++y)
            for (int x = p.x - 4; x <= p.x + 4; ++x)
                white += Is(image, x, y, *wxWHITE);
        EXPECT_EQ(white > 10, labelled[i]) << azimuths[i];
    }
}

TEST_F(GeoArcDrawingTest, AntennaLimitZonesHatchedWithTheirLines)
{
    MakeArc(34, 0);
    arc->showLimits = true;
    arc->limitAzFrom = 105;
    arc->limitAzTo = 255;
    arc->limitElMin = 12;
    arc->limitElMax = 90;
    wxColour back = *wxWHITE;
    wxImage image = Draw(false);
    // Hatched left of the left limit, right of the right one and under the lower limit; free
    // between them.
    EXPECT_GT(CountHatched(image, Chart(93, 40), 12, back), 10);
    EXPECT_GT(CountHatched(image, Chart(267, 40), 12, back), 10);
    EXPECT_GT(CountHatched(image, Chart(180, 6), 12, back), 10);
    EXPECT_EQ(CountHatched(image, Chart(175, 35), 12, back), 0);
    // The limit lines, in the foreground colour, over the chart's height and across it.
    int line = 0;
    for (int el = 20; el <= 50; el += 5)
        line += Dark(image, Chart(105, el).x, Chart(105, el).y);
    EXPECT_EQ(line, 7);
    line = 0;
    for (int az = 115; az <= 245; az += 10)
        line += Dark(image, Chart(az, 12).x, Chart(az, 12).y);
    EXPECT_EQ(line, 14);

    // Full sky: the cap above the upper limit and the sector the antenna cannot turn to.
    arc->limitElMin = 0;
    arc->limitElMax = 40;
    back = kPolarBack;
    image = Draw(true);
    EXPECT_GT(CountHatched(image, Sky(175, 65), 10, back), 10);
    EXPECT_GT(CountHatched(image, Sky(5, 20), 10, back), 10);
    EXPECT_EQ(CountHatched(image, Sky(175, 20), 10, back), 0);

    // Limits far beyond a turn are brought within one: 10,000 is 280 and -10,000 is 80, so
    // the sector from the right limit on to the left one covers the south.
    arc->limitAzFrom = 10000;
    arc->limitAzTo = -10000;
    arc->limitElMax = 90;
    image = Draw(true);
    EXPECT_GT(CountHatched(image, Sky(175, 45), 10, back), 10);
    EXPECT_EQ(CountHatched(image, Sky(5, 45), 10, back), 0);
}

// "Horizon Masks Satellite Locations" is kept while no horizon is shown, and its box is off then:
// it must not put the antenna limits over the arc. Without a horizon the limits lie under it
// whatever the box holds; with one shown they go over the arc when it is ticked.
TEST_F(GeoArcDrawingTest, WithoutAHorizonTheLimitsLieUnderTheArcWhateverTheMaskingBoxHolds)
{
    MakeArc(-34, 151);
    arc->showLimits = true;
    arc->limitAzFrom = 300;
    arc->limitAzTo = 60;
    arc->limitElMin = 60; // the arc, under 55 degrees here, lies in the hatched zone
    arc->limitElMax = 90;
    const auto picture = [&](bool showHorizon, bool masks) {
        arc->showHorizon = showHorizon;
        arc->horizonOnTop = masks;
        return Draw(false);
    };
    const auto differing = [](const wxImage& a, const wxImage& b) {
        int n = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                n += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                     a.GetBlue(x, y) != b.GetBlue(x, y);
        return n;
    };
    const wxImage under = picture(false, false);
    const wxImage kept = picture(false, true);
    kept.SaveFile(PickerArtefactPath("GeoArcLimitsUnderTheArc.png"), wxBITMAP_TYPE_PNG);
    EXPECT_EQ(differing(kept, under), 0);
    // The order shows in the picture: an (empty) horizon shown with the box ticked puts the
    // hatching over the arc's markers.
    EXPECT_GT(differing(picture(true, true), under), 100);
}

TEST_F(GeoArcDrawingTest, HorizonOfTooManyPointsIsRefusedAndTheRestDrawn)
{
    MakeArc(34, 0);
    arc->showHorizon = true;
    const size_t most = GeoArcDlg::kMaxHorizonPoints;
    for (size_t i = 0; i < most; ++i)
        arc->horizon.push_back({360.0 * i / most, 10, ""});
    LogCapture log;
    wxImage image = Draw(false);
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_TRUE(Is(image, Chart(185, 5).x, Chart(185, 5).y, kBrown));
    image = Draw(true);
    EXPECT_TRUE(Is(image, Sky(185, 5).x, Sky(185, 5).y, kBrown));

    arc->horizon.push_back({360, 10, ""});
    image = Draw(false);
    EXPECT_NE(log.AllText().Find(wxString::Format("Insufficient memory for %i horizon points.", int(most + 1))),
              wxNOT_FOUND);
    EXPECT_FALSE(Is(image, Chart(185, 5).x, Chart(185, 5).y, kBrown));
    GeoArcCalc calc;
    calc.SetSite(34, 0, 0);
    calc.SetSatellite(0, 10);
    double az = 0, el = 0;
    calc.CalcAzEl(&az, &el);
    EXPECT_GT(CountRed(image, Chart(az, el), 4), 3);
}

// The horizon, the limits and the polar grid are kept between redraws: after any change of
// what they are drawn from, a redraw must look exactly like a first drawing in a new window.
TEST_F(GeoArcDrawingTest, RedrawsAfterChangesMatchAFirstDrawing)
{
    struct State
    {
        double lat = -34, lon = 151;
        std::vector<HorizonPoint> horizon;
        bool showLimits = true, horizonOnTop = false;
        double azTo = 70, elMax = 60;
        wxColour hor = kBrown, fore = *wxBLACK;
    } state;
    for (int i = 0; i <= 360; ++i)
        state.horizon.push_back({double(i), 5 + 3 * std::sin(i * 0.1), ""});
    auto apply = [](GeoArcDlg& window, const State& st) {
        window.siteLat = st.lat;
        window.siteLon = st.lon;
        window.showHorizon = true;
        window.horizon.assign(st.horizon.begin(), st.horizon.end());
        window.horizonOnTop = st.horizonOnTop;
        window.showLimits = st.showLimits;
        window.limitAzFrom = -60;
        window.limitAzTo = st.azTo;
        window.limitElMin = 5;
        window.limitElMax = st.elMax;
        window.colourHor = st.hor;
        window.colourFore = st.fore;
        window.SetDefaultAxes();
        window.Recompute();
    };
    auto firstDrawing = [&](bool fullSky) {
        GeoArcDlg* kept = arc;
        MakeArc(state.lat, state.lon, 800, 600);
        apply(*arc, state);
        const wxImage image = Draw(fullSky);
        arc->Destroy();
        arc = kept;
        return image;
    };
    auto same = [](const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
    };
    const std::vector<std::pair<const char*, std::function<void(State&)>>> changes = {
        {"nothing", [](State&) {}},
        {"one horizon point", [](State& st) { st.horizon[100].elevation += 4; }},
        {"an azimuth limit", [](State& st) { st.azTo = 40; }},
        {"an elevation limit", [](State& st) { st.elMax = 45; }},
        {"the horizon colour", [](State& st) { st.hor = wxColour(0, 120, 0); }},
        {"the foreground colour", [](State& st) { st.fore = wxColour(90, 0, 0); }},
        {"the hemisphere", [](State& st) { st.lat = 34; }},
        {"the horizon on top", [](State& st) { st.horizonOnTop = true; }},
        {"the limits off", [](State& st) { st.showLimits = false; }},
    };
    MakeArc(state.lat, state.lon, 800, 600);
    for (bool fullSky : {false, true})
    {
        for (const auto& [what, change] : changes)
        {
            change(state);
            apply(*arc, state);
            const wxImage redrawn = Draw(fullSky);
            EXPECT_TRUE(same(redrawn, firstDrawing(fullSky))) << what << (fullSky ? " (full sky)" : "");
        }
    }
}

TEST_F(GeoArcDrawingTest, TextsOfTheSiteLinesAndArcNumbers)
{
    const wxString deg = DegreeSign;
    struct Position
    {
        double lat, lon;
        const char* text;
    } positions[] = {
        {-(33 + 52 / 60.0), 151 + 12 / 60.0 + 36 / 3600.0,
         "Latitude  33%s 52' 0\" S,   Longitude 151%s 12' 36\" E"},
        {0, 0, "Latitude   0%s 0' 0\" S,   Longitude   0%s 0' 0\" W"},
        {33.9999999, -0.5, "Latitude  34%s 0' 0\" N,   Longitude   0%s 30' 0\" W"},
        {12.3456, 1.0001, "Latitude  12%s 20' 44.16\" N,   Longitude   1%s 0' 0.36\" E"},
    };
    for (const Position& p : positions)
        EXPECT_EQ(GeoArcDlg::PositionText(p.lat, p.lon), wxString::Format(p.text, deg, deg)) << p.text;

    struct Altitude
    {
        double km;
        bool inclined;
        double inclination;
        wxString text;
    } altitudes[] = {
        {0.058, false, 0, "Site Altitude   58 m"},
        {0.058, true, 0, "Site Altitude   58 m"},
        {0.058, false, 2.5, "Site Altitude   58 m"},
        {1.2, true, 2.5, "Site Altitude 1200 m,   Orbit Inclination 2.5" + deg},
        // The inclination as the reports print it: in full where a tenth is not all of it.
        {0, true, 0.05, "Site Altitude    0 m,   Orbit Inclination 0.05" + deg},
        {0, true, 0.04, "Site Altitude    0 m,   Orbit Inclination 0.04" + deg},
        {0, true, 12.25, "Site Altitude    0 m,   Orbit Inclination 12.25" + deg},
    };
    for (const Altitude& a : altitudes)
        EXPECT_EQ(GeoArcDlg::AltitudeText(a.km, a.inclined, a.inclination), a.text);

    MakeArc(34, 0);
    arc->limitAzFrom = 100;
    arc->limitAzTo = 260;
    arc->limitElMin = 10;
    arc->limitElMax = 60;
    EXPECT_EQ(arc->LimitsText(),
              wxString::Format("Antenna Limits: Azimuth 100.0%s to 260.0%s, Elevation 10.0%s to 60.0%s", deg, deg,
                               deg, deg));

    const std::tuple<int, bool, const char*> numbers[] = {
        {0, false, "0E"}, {190, false, "190E"}, {350, false, "350E"}, {10, true, "10E"},
        {180, true, "180E"}, {190, true, "170W"}, {350, true, "10W"},
    };
    for (const auto& [longitude, west, text] : numbers)
        EXPECT_EQ(GeoArcDlg::ArcNumberText(longitude, west), text);
}

// Tracks of made-up points at a northern site: one round north, from azimuth 340 to 20, and one
// that sets in the west and rises in the east. Each piece is drawn where it is; nothing joins
// them across the chart, nor across the disc to the rim at north.
TEST_F(GeoArcDrawingTest, TracksBreakAtNorthAndBelowTheHorizon)
{
    MakeArc(52.8, -95.58);
    arc->colourTrack = wxColour(255, 0, 255);
    arc->tracks.resize(2);
    arc->tracks[0].points = {{340, 25}, {350, 30}, {10, 40}, {20, 45}};
    arc->tracks[1].points = {{270, 20}, {275, 25}, arc->tracks[1].breakPoint, {100, 20}, {105, 25}};
    for (AzElTrack& track : arc->tracks)
    {
        track.nominalAzimuth = 180;
        track.nominalElevation = 5;
    }
    arc->hasTracks = true;
    auto track = [](const wxImage& image, wxPoint p, int h) {
        int n = 0;
        for (int y = p.y - h; y <= p.y + h; ++y)
            for (int x = p.x - h; x <= p.x + h; ++x)
                n += image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 120 && image.GetBlue(x, y) > 200;
        return n;
    };
    auto midway = [](wxPoint a, wxPoint b) { return wxPoint((a.x + b.x) / 2, (a.y + b.y) / 2); };

    // The whole turn of azimuth, so both ends of the first track show.
    arc->azMin = 0;
    arc->azMax = 360;
    arc->elMin = 0;
    arc->elMax = 60;
    wxImage image = Draw(false);
    const std::pair<double, double> drawn[] = {{345, 27.5}, {355, 32.5}, {5, 37.5}, {15, 42.5}, {272.5, 22.5},
                                               {102.5, 22.5}};
    for (const auto& [az, el] : drawn)
        EXPECT_GT(track(image, Chart(az, el), 2), 0) << az;
    // Where 350 to 10 and the lines to and from (0, -90) used to cross the chart.
    const std::pair<double, double> clear[] = {{180, 35}, {90, 37.65}, {245, 12.45}, {91, 10.1}};
    for (const auto& [az, el] : clear)
        EXPECT_EQ(track(image, Chart(az, el), 3), 0) << az;

    image = Draw(true);
    EXPECT_GT(track(image, Sky(0, 35), 3), 0);
    EXPECT_GT(track(image, Sky(272.5, 22.5), 2), 0);
    EXPECT_GT(track(image, Sky(102.5, 22.5), 2), 0);
    // Halfway from each end of the second track's visible pieces to the rim at north.
    EXPECT_EQ(track(image, midway(Sky(275, 25), Sky(0, 0)), 3), 0);
    EXPECT_EQ(track(image, midway(Sky(0, 0), Sky(100, 20)), 3), 0);
}

TEST_F(GeoArcDrawingTest, AxesFittedToATrackAboveTheHorizon)
{
    MakeArc(-34, 151);
    struct Case
    {
        double azLow, azHigh, elLow, elHigh;
        bool fullSky;
        double azMin, azMax, elMin, elMax;
        bool fitted;
    } cases[] = {
        {151.23, 151.87, 40.02, 40.45, false, 151.2, 151.9, 40.0, 40.5, true},
        {140.3, 160.2, 40.02, 40.45, false, 140, 161, 40.0, 40.5, true},
        {140.3, 160.2, -0.5, 40.45, false, -100, 100, 0, 60, false}, // dips below the horizon
        {151.23, 151.87, 40.02, 40.45, true, -100, 100, 0, 60, false},
    };
    for (const Case& c : cases)
    {
        arc->SetDefaultAxes();
        arc->fullSky = c.fullSky;
        AzElTrack track;
        track.minAzimuth = c.azLow;
        track.maxAzimuth = c.azHigh;
        track.minElevation = c.elLow;
        track.maxElevation = c.elHigh;
        arc->FitAxesToTrack(track);
        EXPECT_NEAR(arc->azMin, c.azMin, 1e-9) << c.azLow;
        EXPECT_NEAR(arc->azMax, c.azMax, 1e-9) << c.azLow;
        EXPECT_NEAR(arc->elMin, c.elMin, 1e-9) << c.azLow;
        EXPECT_NEAR(arc->elMax, c.elMax, 1e-9) << c.azLow;
        EXPECT_EQ(arc->axesFitted, c.fitted);
    }
}

TEST_F(GeoArcDrawingTest, PlotsOfTwoSitesWithHorizonAndLabelsAsArtefacts)
{
    struct Site
    {
        double lat, lon;
        const char* name;
    } sites[] = {{-34, 151, "Sydney"}, {34, 0, ""}};
    for (const Site& s : sites)
    {
        MakeArc(s.lat, s.lon, 1200, 800);
        arc->backType = 1;
        arc->siteName = s.name;
        arc->siteHeightKm = 0.058;
        arc->inclined = true;
        arc->inclination = 2.5;
        arc->horizonFile = wxString(ORVANTA_TEST_DATA "/geoarc/horizon.txt");
        arc->horizon.LoadFile(arc->horizonFile);
        arc->showHorizon = arc->showHorizonLabels = true;
        arc->labelFile = wxString(ORVANTA_TEST_DATA "/geoarc/labels.csv");
        ASSERT_TRUE(arc->labelSats.LoadFile(arc->labelFile, ""));
        arc->labelsFromFile = true;
        arc->showLimits = true;
        arc->limitAzFrom = s.lat < 0 ? -70 : 110;
        arc->limitAzTo = s.lat < 0 ? 80 : 250;
        arc->limitElMin = 5;
        arc->limitElMax = 80;
        arc->Recompute();
        ASSERT_FALSE(arc->labelList.entries.empty());
        const wxString stem = s.lat < 0 ? "GeoArc34S151E" : "GeoArc34N0E";
        Draw(false);
        EXPECT_TRUE(arc->panel->SaveImage(PickerArtefactPath(stem + "Standard.png")));
        Draw(true);
        EXPECT_TRUE(arc->panel->SaveImage(PickerArtefactPath(stem + "FullSky.png")));
        arc->Destroy();
        arc = nullptr;
    }
}

// The satellite labels of the help's example (three names on Sydney's arc, default axes 0 to
// 60 degrees), a long name at the chart's left frame, a track's name at its right frame, and
// the arc's number 130E, whose point lies just under the top at El Upper Limit 45: each is
// drawn whole inside the chart. What a name leaves in the chart is compared with the same name
// drawn on axes that give it room all round, and nothing of it lies on the frame.
TEST_F(GeoArcDrawingTest, LabelsStayWholeInsideTheChart)
{
    const wxColour magenta(255, 0, 255);
    const auto ink = MagentaInk;
    const struct Case
    {
        const char* what;
        const char* labels; // a satellite list, empty for a track, null for the arc's numbers
        double roomyAzMin, roomyAzMax, roomyElMax;
        double azMin = -100, azMax = 100, elMax = 60;
    } cases[] = {
        {"the help's three names", "152.0,SOUTHSAT 1\n156.0,SOUTHSAT 2\n160.0,SOUTHSAT 3\n", -100, 100, 90},
        {"a long name at the left frame", "84.0,T\u00e9l\u00e9com 3A \u2014 ex Long Name\n", -180, 100, 60},
        {"a track's name at the right frame", "", -100, 250, 60},
        // 130E at azimuth -34.5 and elevation 44.6; the azimuths keep 120E (-47) and 140E (-19,
        // and above the top) off the chart.
        {"130E's number under the top", nullptr, -42, -27, 60, -42, -27, 45},
    };
    for (const Case& c : cases)
    {
        MakeArc(-34, 151, 1200, 900);
        ASSERT_EQ(arc->elMax, 60) << c.what; // the default axes of the example
        arc->inclination = 0;
        arc->hideFullArc = c.labels != nullptr;
        arc->colourSat = arc->colourNum = magenta;
        if (c.labels && *c.labels)
        {
            ASSERT_TRUE(WriteWholeFile(home.File("labels.csv"), c.labels));
            arc->labelFile = home.File("labels.csv");
            ASSERT_TRUE(arc->labelSats.LoadFile(arc->labelFile, ""));
            arc->labelsFromFile = true;
        }
        arc->Recompute();
        arc->azMin = c.azMin;
        arc->azMax = c.azMax;
        arc->elMax = c.elMax;
        if (c.labels && !*c.labels)
        {
            arc->tracks.resize(1);
            AzElTrack& track = arc->tracks[0];
            track.points = {{87.5, 4.5}, {88.5, 5.5}};
            track.nominalAzimuth = 88;
            track.nominalElevation = 5;
            track.name = "LONG TRACK NAME 2026";
            arc->colourTrack = *wxWHITE;
            arc->hasTracks = true;
        }
        else if (c.labels)
        {
            ASSERT_FALSE(arc->labelList.entries.empty()) << c.what;
        }

        const wxImage image = Draw(false);
        const PlotPanel& p = *arc->panel;
        const wxRect chart(wxPoint(p.plotLeft, p.plotTop), wxPoint(p.plotRight, p.plotBottom));
        const int drawn = ink(image, chart);
        // The two pixels inside each side of the frame.
        const int onFrame = ink(image, wxRect(chart.GetLeft(), chart.GetTop(), chart.width, 3)) +
                            ink(image, wxRect(chart.GetLeft(), chart.GetTop(), 3, chart.height)) +
                            ink(image, wxRect(chart.GetRight() - 2, chart.GetTop(), 3, chart.height));
        EXPECT_TRUE(arc->panel->SaveImage(PickerArtefactPath(wxString::Format("GeoArcLabelsWhole%d.png",
                                                                              static_cast<int>(&c - cases)))));
        arc->azMin = c.roomyAzMin;
        arc->azMax = c.roomyAzMax;
        arc->elMax = c.roomyElMax;
        const wxImage roomy = Draw(false);
        const int whole = ink(roomy, wxRect(wxPoint(p.plotLeft, p.plotTop), wxPoint(p.plotRight, p.plotBottom)));
        EXPECT_EQ(onFrame, 0) << c.what;
        EXPECT_GT(whole, 100) << c.what;
        EXPECT_NEAR(drawn, whole, whole * 0.08) << c.what;
        arc->Destroy();
        arc = nullptr;
    }
}

// A north mark on the chart's side stands on the frame, but its letters are drawn whole inside
// the chart, as the arc numbers and satellite labels are: with Az 0 to 90 (the example of the
// Title and Scale page) "TN" read "N". The letters are compared with the same mark's on axes
// that hold it with room to spare.
TEST_F(GeoArcDrawingTest, NorthMarkLettersStayWholeInsideTheChart)
{
    const double d = Declination(-34, 151);
    ASSERT_GT(d, 5);
    const struct Case
    {
        const char* what;
        double markAz, azMin, azMax, roomyAzMin, roomyAzMax;
    } cases[] = {
        {"TN at the left frame", 0, 0, 90, -10, 90},
        {"TN at the right frame", 0, -90, 0, -90, 5},
        {"MN at the left frame", d, d, 90, d - 10, 90},
        {"MN at the right frame", d, -90, d, -90, d + 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MakeArc(-34, 151, 1200, 900);
        arc->colourArc = wxColour(255, 0, 255);
        // The letters above the arrow's tip, within reach of the mark; the arc lies far higher.
        const auto letters = [&](double azMin, double azMax, bool save) {
            arc->azMin = azMin;
            arc->azMax = azMax;
            arc->elMin = 0;
            arc->elMax = 60;
            const wxImage image = Draw(false);
            if (save)
            {
                EXPECT_TRUE(arc->panel->SaveImage(PickerArtefactPath(
                    wxString::Format("GeoArcNorthMark%d.png", static_cast<int>(&c - cases)))));
            }
            const PlotPanel& p = *arc->panel;
            const wxPoint tip = Chart(c.markAz, 5);
            const wxRect near(wxPoint(std::max(p.plotLeft, tip.x - 80), tip.y - 60),
                              wxPoint(std::min(p.plotRight, tip.x + 80), tip.y - 2));
            return MagentaInk(image, near);
        };
        const int drawn = letters(c.azMin, c.azMax, true);
        const int whole = letters(c.roomyAzMin, c.roomyAzMax, false);
        EXPECT_GT(whole, 20);
        EXPECT_NEAR(drawn, whole, whole * 0.08);
        arc->Destroy();
        arc = nullptr;
    }
}

// A name whose point lies beyond the chart's edge is drawn whole inside the chart or not at all,
// never cut by the frame: the arc's number 220E, which stands above its point at elevation 8.8,
// below Sydney's chart cut at 10 degrees; a satellite's long name rising from below the bottom;
// an upright name hanging down from a point above the top; names beside the left and right
// edges; and a horizon label below the bottom. What is drawn is compared with the same name on
// axes that show its point.
TEST_F(GeoArcDrawingTest, NamesOfPointsBeyondTheChartAreWholeOrAbsent)
{
    const wxColour magenta(255, 0, 255);
    const auto ink = MagentaInk;
    enum Name
    {
        ArcNumber,
        Satellite,
        Horizon
    };
    struct Axes
    {
        double azMin, azMax, elMin, elMax;
    };
    const struct Case
    {
        const char* what;
        double lat;
        Name name;
        const char* labels; // the satellite list of a satellite's name
        Axes chart, roomy;
    } cases[] = {
        // 220E lies at azimuth 78; its neighbours 210E and 230E at 71 and 84 are off these axes.
        {"220E's number below the bottom", -34, ArcNumber, "", {74, 82, 10, 60}, {74, 82, 0, 60}},
        // Azimuth 78: the name runs to the right, rising by a tenth of its length.
        {"a long name below the bottom", -34, Satellite, "220.0,A SATELLITE OF A RATHER LONG NAME\n",
         {-100, 100, 10, 60}, {-100, 100, 0, 60}},
        // Elevation 84, high enough that the name reads upwards to its point.
        {"above the top", -5, Satellite, "152.0,HIGH OVERHEAD SATELLITE\n", {-100, 100, 50, 82}, {-100, 100, 50, 90}},
        // Azimuth 8.9, elevation 50: the name leans to the right from its point.
        {"beside the left edge", -34, Satellite, "156.0,SOUTHSAT 2\n", {10, 100, 0, 60}, {-100, 100, 0, 60}},
        // Azimuth -8.9: the name ends at its point, to the left of it.
        {"beside the right edge", -34, Satellite, "146.0,SOUTHSAT W\n", {-100, -10, 0, 60}, {-100, 100, 0, 60}},
        // Reading upwards from its point at elevation 8.
        {"a horizon label below the bottom", -34, Horizon, "", {-100, 100, 10, 60}, {-100, 100, 0, 60}},
    };
    for (const Case& c : cases)
    {
        MakeArc(c.lat, 151, 1200, 900);
        arc->inclination = 0;
        arc->hideFullArc = c.name != ArcNumber;
        arc->colourNum = arc->colourSat = arc->colourHorLab = magenta;
        if (c.name == Satellite)
        {
            ASSERT_TRUE(WriteWholeFile(home.File("labels.csv"), c.labels));
            arc->labelFile = home.File("labels.csv");
            ASSERT_TRUE(arc->labelSats.LoadFile(arc->labelFile, ""));
            arc->labelsFromFile = true;
        }
        if (c.name == Horizon)
        {
            arc->horizon.assign({{50, 8, "HORIZON RIDGE"}, {70, 8, "HORIZON RIDGE"}});
            arc->showHorizon = arc->showHorizonLabels = true;
        }
        arc->Recompute();
        const auto drawOn = [&](const Axes& axes) {
            arc->azMin = axes.azMin;
            arc->azMax = axes.azMax;
            arc->elMin = axes.elMin;
            arc->elMax = axes.elMax;
            return Draw(false);
        };
        const wxImage image = drawOn(c.chart);
        const PlotPanel& p = *arc->panel;
        const wxRect chart(wxPoint(p.plotLeft, p.plotTop), wxPoint(p.plotRight, p.plotBottom));
        const int drawn = ink(image, chart);
        // The three pixels inside each side of the frame.
        const int onFrame = ink(image, wxRect(chart.GetLeft(), chart.GetTop(), chart.width, 3)) +
                            ink(image, wxRect(chart.GetLeft(), chart.GetBottom() - 2, chart.width, 3)) +
                            ink(image, wxRect(chart.GetLeft(), chart.GetTop(), 3, chart.height)) +
                            ink(image, wxRect(chart.GetRight() - 2, chart.GetTop(), 3, chart.height));
        EXPECT_TRUE(arc->panel->SaveImage(
            PickerArtefactPath(wxString::Format("GeoArcNameBeyondChart%d.png", static_cast<int>(&c - cases)))));
        const int whole = ink(drawOn(c.roomy), chart);
        EXPECT_GT(whole, 100) << c.what;
        if (drawn > 0)
        {
            EXPECT_EQ(onFrame, 0) << c.what;
            EXPECT_NEAR(drawn, whole, whole * 0.08) << c.what;
        }
        arc->Destroy();
        arc = nullptr;
    }
}

// A label of a file line of megabytes is drawn as the pickers show it, cut with an ellipsis:
// measured and drawn whole it held every redraw up for seconds. Where the drawing ends tells
// the width of the text drawn.
TEST_F(GeoArcDrawingTest, LongLabelsAreDrawnCutAsThePickersShowThem)
{
    MakeArc(34, 0);
    Draw(false);
    const wxString label(wxUniChar('W'), 20000);
    const wxString shown = label.Left(200) + wxString::FromUTF8("\u2026");
    auto horizonEnd = [&](const wxString& text) {
        arc->horizon.assign({{150, 10, text}});
        arc->DrawHorizonLabels();
        return arc->panel->currentPixelY;
    };
    EXPECT_EQ(horizonEnd(label), horizonEnd(shown));
    // Turned by 70 degrees from upright: the end moves by a third of the width across.
    auto satelliteEnd = [&](const wxString& text) {
        arc->DrawSatLabel(200, 30, text);
        return arc->panel->currentPixelX;
    };
    EXPECT_EQ(satelliteEnd(label), satelliteEnd(shown));
    EXPECT_NE(satelliteEnd(label), satelliteEnd("W"));
}

// The title and site lines of both plots for the longest bundled city name and a name of 221
// characters, in a large window and in the window's first size: each line within the picture,
// the coordinates whole, and beside the full-sky disc clear of its ring and compass words.
TEST_F(GeoArcDrawingTest, HeadLinesOfLongNamesFitThePicture)
{
    const wxString grytviken = "Grytviken, South Georgia & the South Sandwich Islands";
    wxString longName;
    while (longName.length() < 221)
        longName += "Long Site Name ";
    longName.Truncate(221);
    struct Case
    {
        wxString name;
        int width, height;
    } const cases[] = {{grytviken, 1400, 900}, {longName, 1400, 900}, {grytviken, 644, 324}, {longName, 644, 324}};
    for (const Case& c : cases)
        for (const bool fullSky : {false, true})
        {
            const wxString what = wxString::Format("%s at %ix%i, %s", c.name.Left(20), c.width, c.height,
                                                   fullSky ? "full sky" : "standard");
            MakeArc(-54.28111, -36.50920, c.width, c.height);
            arc->siteName = c.name;
            arc->title = "GEOSTATIONARY ARC VISIBLE AT " + c.name;
            arc->Recompute();
            const wxImage image = Draw(fullSky);
            // Nothing of the lines reaches the picture's left and right edges.
            const int top = static_cast<int>(PageY(100)), bottom = static_cast<int>(PageY(fullSky ? 60 : 83));
            int atEdges = 0;
            for (int y = top; y <= bottom; ++y)
                for (const int x : {0, 1, 2, width - 3, width - 2, width - 1})
                    atEdges += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 600;
            EXPECT_EQ(atEdges, 0) << what;

            const std::vector<GeoArcDlg::HeadLine> lines = arc->HeadLines();
            ASSERT_GE(lines.size(), 3u) << what;
            const wxString position = GeoArcDlg::PositionText(arc->siteLat, arc->siteLon);
            EXPECT_TRUE(lines[1].text.StartsWith(fullSky ? position : position + ",   Site Name: ")) << what;
            const Disc disc = SkyDisc();
            wxMemoryDC& dc = *arc->panel->memoryDC;
            dc.SetFont(arc->fontCompassPolar);
            const double reach = disc.r + 2.0 * dc.GetCharHeight();
            for (const GeoArcDlg::HeadLine& line : lines)
            {
                dc.SetFont(line.font);
                wxCoord w = 0, h = 0;
                dc.GetTextExtent(line.text, &w, &h);
                EXPECT_GE(line.x, 0) << what << ": " << line.text;
                EXPECT_LT(line.x + w, width) << what << ": " << line.text;
                // The nearest the line's band comes to the disc's centre row.
                const double dy = std::max({0.0, line.y - h - disc.cy, disc.cy - line.y});
                if (fullSky && dy < reach)
                {
                    EXPECT_LT(line.x + w, disc.cx - std::sqrt(reach * reach - dy * dy)) << what << ": " << line.text;
                }
            }
            arc->Destroy();
            arc = nullptr;
        }
}

// The plot canvas's arithmetic without a window: pixel rounding, the default frame, plot areas,
// the polar disc, marker and font sizes, where aligned and rotated text goes, and lines broken at
// the seam of the azimuths.

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Gui/Plot/PlotMapping.h"

namespace
{
// The state of a freshly made buffer of w x h pixels.
PlotMapping Buffer(int w, int h)
{
    PlotMapping m;
    m.bufferMaxX = w - 1;
    m.bufferMaxY = h - 1;
    m.ResetMapping();
    return m;
}
} // namespace

TEST(PlotMapping, PixelsRoundHalfUp)
{
    EXPECT_EQ(PlotMapping::RoundPixel(10.5), 11);
    EXPECT_EQ(PlotMapping::RoundPixel(10.49), 10);
    EXPECT_EQ(PlotMapping::RoundPixel(-2.5), -2);
    EXPECT_EQ(PlotMapping::RoundPixel(-2.51), -3);
    // Far beyond any buffer, still a valid coordinate.
    EXPECT_EQ(PlotMapping::RoundPixel(1e300), 1000000000);
}

TEST(PlotMapping, DefaultFrameOnA401By301Buffer)
{
    PlotMapping m = Buffer(401, 301);
    int px, py;
    m.WorldToPixel(0, 0, &px, &py);
    EXPECT_EQ(px, 0);
    EXPECT_EQ(py, 300);
    m.WorldToPixel(133.33333730697632, 100, &px, &py);
    EXPECT_EQ(px, 400);
    EXPECT_EQ(py, 0);
    EXPECT_EQ(m.textAlignX, 0);
    EXPECT_EQ(m.textAlignY, 0);
    EXPECT_EQ(m.textAngle, 0);
    EXPECT_EQ(m.currentPixelX, 0);
    EXPECT_EQ(m.currentPixelY, 300);
    // Back from pixels is the linear inverse.
    EXPECT_NEAR(m.PixelToWorldX(200), 200 / 3.0, 1e-5);
    EXPECT_NEAR(m.PixelToWorldY(150), 50, 1e-12);
}

TEST(PlotMapping, PlotAreaFromTheDefaultFrame)
{
    PlotMapping m = Buffer(401, 301);
    m.SetPlotAreaMapping(15, 127, 15, 82);
    EXPECT_EQ(m.plotLeft, 45);
    EXPECT_EQ(m.plotRight, 381);
    EXPECT_EQ(m.plotBottom, 255);
    EXPECT_EQ(m.plotTop, 54);
    EXPECT_TRUE(m.clipping);
    EXPECT_EQ(m.currentPixelX, 45);
    EXPECT_EQ(m.currentPixelY, 255);
    m.SetRangeValues(80, 280, 0, 90);
    EXPECT_EQ(m.XToPixel(80), 45);
    EXPECT_EQ(m.XToPixel(280), 381);
    EXPECT_EQ(m.YToPixel(90), 54);
    EXPECT_EQ(m.YToPixel(0), 255);
}

TEST(PlotMapping, EmptyRangeIsWidenedAndNonFiniteValuesAreRecognised)
{
    PlotMapping m = Buffer(401, 301);
    m.SetRangeValues(5, 5, 30, 30);
    EXPECT_TRUE(std::isfinite(m.xScale));
    EXPECT_TRUE(std::isfinite(m.yScale));
    EXPECT_LT(m.xMin, 5);
    EXPECT_GT(m.xMax, 5);
    EXPECT_EQ(m.XToPixel(5), 200);
    EXPECT_FALSE(PlotMapping::Finite(std::numeric_limits<double>::quiet_NaN(), 0));
    EXPECT_FALSE(PlotMapping::Finite(0, std::numeric_limits<double>::infinity()));
}

TEST(PlotMapping, PolarDisc)
{
    PlotMapping m = Buffer(401, 301);
    m.SetPlotAreaMapping(40, 125, 4, 96);
    m.SetPolarMapping(0);
    const int cx = m.polarCentreX, cy = m.polarCentreY, r = m.polarRadius;
    EXPECT_EQ(cx, (m.plotLeft + m.plotRight) / 2);
    EXPECT_EQ(r, std::min(m.plotRight - m.plotLeft, m.plotBottom - m.plotTop) / 2);
    EXPECT_FALSE(m.clipping);
    struct Case
    {
        double az, el;
        int px, py;
    } cases[] = {
        {0, 0, cx, cy + r},   // azimuth 0 straight below the centre, on the rim
        {90, 0, cx + r, cy},  // 90 to the right
        {180, 0, cx, cy - r}, // 180 above
        {270, 0, cx - r, cy}, // 270 to the left
        {0, -5, cx, cy + r},  // below the lowest value: on the rim
        {123, 95, cx, cy},    // above 90: the centre
    };
    for (const Case& c : cases)
    {
        int px, py;
        m.WorldToPixel(c.az, c.el, &px, &py);
        EXPECT_EQ(px, c.px) << c.az << " " << c.el;
        EXPECT_NEAR(py, c.py, 1) << c.az << " " << c.el;
    }
}

TEST(PlotMapping, MarkerAndFontSizesFollowTheBuffer)
{
    EXPECT_EQ(PlotMapping::MarkerSizeFor(799), 2); // 800 pixels wide
    EXPECT_EQ(PlotMapping::MarkerSizeFor(800), 3); // 801
    EXPECT_EQ(PlotMapping::DefaultFontPixels(248), 4);  // 249 high
    EXPECT_EQ(PlotMapping::DefaultFontPixels(599), 11); // 600 high
    EXPECT_EQ(PlotMapping::FontSizePixels(599, 1.5), 17);
    EXPECT_EQ(PlotMapping::ScaledFontPixels(599, 1.5), 18);
    EXPECT_EQ(PlotMapping::ScaledFontPixels(400, 2.5), 20); // 401 high, title factor
    EXPECT_EQ(PlotMapping::ScaledFontPixels(400, 0.1), 4);
    EXPECT_EQ(PlotMapping::DefaultFontPixels(-1), 4); // empty buffer
}

TEST(PlotMapping, TextPlacementByAlignmentAndAngle)
{
    PlotMapping m = Buffer(401, 301);
    m.currentPixelX = 100;
    m.currentPixelY = 100;
    const int w = 40, h = 10;
    struct Case
    {
        int alignX, alignY, angle;
        int x, y, endX, endY;
    } cases[] = {
        {0, 0, 0, 100, 90, 140, 100},  // starts at the point, above it
        {1, 1, 0, 80, 95, 120, 100},   // centred both ways
        {2, 2, 0, 60, 100, 100, 100},  // ends at the point, below it
        // Reading upwards, ending at the point, centred across it: the position stays.
        {2, 1, 900, 95, 140, 100, 100},
        // Reading upwards from the point: the position moves up by the width.
        {0, 0, 900, 90, 100, 100, 60},
        // Upside down: the start corner mirrored, the end one width to the left.
        {0, 2, 1800, 100, 100, 61, 100},
    };
    for (const Case& c : cases)
    {
        m.textAlignX = c.alignX;
        m.textAlignY = c.alignY;
        m.textAngle = c.angle;
        const PlotMapping::TextPlacement p = m.PlaceText(w, h);
        EXPECT_EQ(p.x, c.x) << c.alignX << c.alignY << " " << c.angle;
        EXPECT_EQ(p.y, c.y) << c.alignX << c.alignY << " " << c.angle;
        EXPECT_EQ(p.endX, c.endX) << c.alignX << c.alignY << " " << c.angle;
        EXPECT_EQ(p.endY, c.endY) << c.alignX << c.alignY << " " << c.angle;
    }
}

// A label is read whole: one that would leave where drawing shows goes to the other side of its
// point, or is moved in; one whose point is not shown stays where it is. A text of 40 by 10.
TEST(PlotMapping, LabelsKeptWithinTheAreaThatShows)
{
    PlotMapping m = Buffer(401, 301);
    const PlotMapping::PixelArea picture{0, 0, 400, 300}, chart{50, 50, 350, 250};
    struct Case
    {
        const char* what;
        PlotMapping::PixelArea area;
        int px, py, alignX, angle, w;
        int x, y;
    } const cases[] = {
        {"inside: as placed", picture, 100, 100, 0, 0, 40, 100, 95},
        {"past the right edge: ends at its point", picture, 380, 100, 0, 0, 40, 340, 95},
        {"past the left edge: starts at its point", picture, 20, 100, 2, 0, 40, 20, 95},
        {"reading upwards past the chart's top: below its point", chart, 100, 60, 0, 900, 40, 95, 100},
        {"centred past the right edge: moved in", picture, 390, 100, 1, 0, 40, 361, 95},
        {"past the right edge and the top: other side, moved down", picture, 390, 3, 0, 0, 40, 350, 0},
        {"longer than the picture: its start at the edge", picture, 100, 100, 0, 0, 500, 0, 95},
        {"its point not shown: left alone", chart, 360, 100, 0, 0, 40, 360, 95},
    };
    for (const Case& c : cases)
    {
        m.currentPixelX = c.px;
        m.currentPixelY = c.py;
        m.textAlignX = c.alignX;
        m.textAlignY = 1;
        m.textAngle = c.angle;
        const PlotMapping::TextPlacement p = m.PlaceTextWithin(c.w, 10, c.area);
        EXPECT_EQ(p.x, c.x) << c.what;
        EXPECT_EQ(p.y, c.y) << c.what;
        const PlotMapping::PixelArea box = m.TextArea(p, c.w, 10);
        if (c.w < 400 && c.area.Contains(c.px, c.py))
        {
            EXPECT_TRUE(c.area.Contains(box.left, box.top) && c.area.Contains(box.right, box.bottom)) << c.what;
        }
    }
}

// A line round north (or, at a southern site, round south) goes the short way: each run ends on
// the seam and the next starts on its other side, at the height halfway along in azimuth.
// Joined as given, 350 to 10 would be drawn back across the whole chart.
TEST(PlotMapping, RunsBreakAtTheSeamAndAtGaps)
{
    using Runs = std::vector<std::vector<std::pair<double, double>>>;
    const double gap = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::vector<std::pair<double, double>> points;
        double top;
        Runs runs;
    } cases[] = {
        {"east over north", {{340, 25}, {350, 30}, {10, 40}, {20, 45}}, 360,
         {{{340, 25}, {350, 30}, {360, 35}}, {{0, 35}, {10, 40}, {20, 45}}}},
        {"west over north", {{10, 40}, {350, 30}}, 360, {{{10, 40}, {0, 35}}, {{360, 35}, {350, 30}}}},
        {"over south", {{170, 10}, {-170, 20}}, 180, {{{170, 10}, {180, 15}}, {{-180, 15}, {-170, 20}}}},
        {"half a turn apart", {{90, 40}, {270, 40}}, 360, {{{90, 40}, {0, 40}}, {{360, 40}, {270, 40}}}},
        {"below half a turn", {{80, 5}, {259, 6}}, 360, {{{80, 5}, {259, 6}}}},
        {"gaps", {{gap, gap}, {100, 5}, {gap, gap}, {gap, gap}, {200, 5}, {210, 6}, {gap, gap}}, 360,
         {{{100, 5}}, {{200, 5}, {210, 6}}}},
        {"to the seam's lower side", {{179, 12}, {-180, 10}}, 180,
         {{{179, 12}, {180, 10}}, {{-180, 10}, {-180, 10}}}},
        {"from the seam's lower side", {{-180, 10}, {179, 12}}, 180,
         {{{-180, 10}, {-180, 10}}, {{180, 10}, {179, 12}}}},
        // The seam's two ends are one meridian: the step runs along it, never across the chart.
        {"from one side of the seam to the other", {{180, 12}, {-180, 10}}, 180,
         {{{180, 12}, {180, 12}}, {{-180, 12}, {-180, 10}}}},
        {"from the other side of the seam to the one", {{-180, 10}, {180, 12}}, 180,
         {{{-180, 10}, {-180, 12}}, {{180, 12}, {180, 12}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunsAcrossSeam(c.points, c.top), c.runs) << c.what;
}

// Directions given in any turn: 200 E is 160 W, 263 E and 97 W are one place. A step goes the
// short way round; where it passes the seam, the height there is the one at the seam's share of
// that short way (170 E to 200 E passes 180 a third of the way along).
TEST(PlotMapping, RunsTakeDirectionsOfAnyTurn)
{
    using Runs = std::vector<std::vector<std::pair<double, double>>>;
    struct Case
    {
        const char* what;
        std::vector<std::pair<double, double>> points;
        double top;
        Runs runs;
    } cases[] = {
        {"0 to 360 east: across 180", {{170, 20}, {200, 10}}, 180,
         {{{170, 20}, {180, 20 - 10.0 / 3}}, {{-180, 20 - 10.0 / 3}, {-160, 10}}}},
        {"0 to 360 east: both beyond 180", {{263, 0}, {265, 1}}, 180, {{{-97, 0}, {-95, 1}}}},
        {"equal ends a turn apart", {{263, 0}, {-97, 0.5}}, 180, {{{-97, 0}, {-97, 0.5}}}},
        {"equal ends", {{-97, 0}, {-97, 0.5}}, 180, {{{-97, 0}, {-97, 0.5}}}},
        {"both on one side, given a turn away", {{350, 3}, {10, 4}}, 180, {{{-10, 3}, {10, 4}}}},
        {"west of the turn", {{-270, 0}, {100, 2}}, 180, {{{90, 0}, {100, 2}}}},
        {"1.5 turns: on the seam", {{540, 5}, {-170, 7}}, 180, {{{-180, 5}, {-170, 7}}}},
        {"-180 to 180: across", {{179, 12}, {-179, 10}}, 180, {{{179, 12}, {180, 11}}, {{-180, 11}, {-179, 10}}}},
        {"azimuths given below 0", {{-10, 20}, {10, 30}}, 360, {{{350, 20}, {360, 25}}, {{0, 25}, {10, 30}}}},
    };
    const auto near = [](const Runs& a, const Runs& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i)
        {
            if (a[i].size() != b[i].size())
                return false;
            for (size_t k = 0; k < a[i].size(); ++k)
                if (std::fabs(a[i][k].first - b[i][k].first) > 1e-9 || std::fabs(a[i][k].second - b[i][k].second) > 1e-9)
                    return false;
        }
        return true;
    };
    for (const Case& c : cases)
    {
        const Runs runs = RunsAcrossSeam(c.points, c.top);
        EXPECT_TRUE(near(runs, c.runs)) << c.what << ": " << testing::PrintToString(runs);
    }

    // Every pair of directions from one and a half turns west to one and a half east, on either
    // seam: each run stays inside the turn, finite, and no step in it goes more than half a turn.
    for (const double top : {180.0, 360.0})
        for (double x1 = -540; x1 <= 540; x1 += 22.5)
            for (double x2 = -540; x2 <= 540; x2 += 22.5)
            {
                SCOPED_TRACE(testing::Message() << x1 << " to " << x2 << ", seam at " << top);
                for (const auto& run : RunsAcrossSeam({{x1, 1}, {x2, 2}}, top))
                    for (size_t k = 0; k < run.size(); ++k)
                    {
                        ASSERT_TRUE(std::isfinite(run[k].first) && std::isfinite(run[k].second));
                        EXPECT_GE(run[k].first, top - 360);
                        EXPECT_LE(run[k].first, top);
                        EXPECT_GE(run[k].second, 1);
                        EXPECT_LE(run[k].second, 2);
                        if (k > 0)
                        {
                            EXPECT_LE(std::fabs(run[k].first - run[k - 1].first), 180);
                        }
                    }
            }
}

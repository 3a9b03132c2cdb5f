// The world map canvas drawing into its buffer: the map fitted on black, the equator, the
// graticule spacings per width, segments across the 180-degree meridian, markers, the elevation
// footprint and the zoom window on a high-resolution picture.

#include <cmath>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "FlatMap.h"
#include "MainFrameTestSupport.h"

namespace
{
class FlatMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "map");
        map = new FlatMap(new wxPanel(frame));
    }
    void TearDown() override
    {
        frame->Destroy();
        ProcessQueuedEvents();
    }

    // A canvas of w x h with no picture, so every drawn pixel shows on black.
    void Blank(int w, int h)
    {
        map->SetSize(w, h);
        *map->mapBitmap = wxBitmap();
        bool zoom = false;
        double lat = 0, lon = 0;
        map->CreateBuffer();
        map->SetZoom(zoom, lat, lon);
    }
    wxImage Picture() const
    {
        map->memoryDC->SelectObject(wxNullBitmap);
        wxImage image = map->bitmap->ConvertToImage();
        map->memoryDC->SelectObject(*map->bitmap);
        return image;
    }
    static wxColour At(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    // The canvas smooths line ends and slopes: a drawn pixel may be a little off its colour.
    static bool Near(const wxColour& c, const wxColour& want)
    {
        return std::abs(c.Red() - want.Red()) < 64 && std::abs(c.Green() - want.Green()) < 64 &&
               std::abs(c.Blue() - want.Blue()) < 64;
    }
    // Whether the colour is drawn at the pixel or one of its eight neighbours.
    static bool NearPixel(const wxImage& image, wxPoint p, const wxColour& want)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (p.x + dx >= 0 && p.y + dy >= 0 && p.x + dx < image.GetWidth() && p.y + dy < image.GetHeight() &&
                    Near(At(image, p.x + dx, p.y + dy), want))
                    return true;
        return false;
    }
    // The pixel of a world point on the current mapping.
    wxPoint Pixel(double lon, double lat) const
    {
        int x = 0, y = 0;
        map->WorldToPixel(lon, lat, &x, &y);
        return {x, y};
    }

    wxFrame* frame = nullptr;
    FlatMap* map = nullptr;
};
} // namespace

TEST_F(FlatMapTest, FitsTheBuiltInMapOnBlackWithTheBlueEquator)
{
    ASSERT_TRUE(map->mapBitmap->IsOk());
    EXPECT_EQ(map->mapBitmap->GetWidth(), 640);
    EXPECT_EQ(map->mapBitmap->GetHeight(), 320);

    // Rectangles against the 2:1 picture: too tall loses rows, too wide loses columns.
    const struct
    {
        int w, h, fittedW, fittedH;
    } cases[] = {{644, 324, 644, 323}, {600, 400, 600, 301}, {800, 300, 599, 300}, {641, 321, 641, 321}};
    for (const auto& c : cases)
    {
        wxRect rect(0, 0, c.w, c.h);
        map->FitToMapAspect(rect);
        EXPECT_EQ(rect.width, c.fittedW) << c.w << " x " << c.h;
        EXPECT_EQ(rect.height, c.fittedH) << c.w << " x " << c.h;
    }

    map->SetSize(644, 324);
    bool zoom = false;
    double lat = 5, lon = 5;
    map->CreateBuffer();
    map->SetZoom(zoom, lat, lon);
    EXPECT_EQ(lat, 0);
    EXPECT_EQ(lon, 0);
    map->DrawBackground();
    const wxImage image = Picture();
    // The map fills rows 0..322; the last row stays black.
    for (int x = 0; x < 644; x += 7)
        EXPECT_EQ(At(image, x, 323), *wxBLACK) << x;
    int lit = 0;
    for (int x = 0; x < 644; ++x)
        lit += At(image, x, 100) != *wxBLACK;
    EXPECT_GT(lit, 600);
    // The equator halfway down the 323 drawn rows, blue across the map.
    for (int x : {0, 100, 321, 500, 643})
        EXPECT_TRUE(NearPixel(image, wxPoint(x, 161), wxColour(0, 0, 255))) << x;
    // Longitude -180 at the left edge, 180 at the right, 90 N at the top.
    EXPECT_EQ(Pixel(-180, 90), wxPoint(0, 0));
    EXPECT_EQ(Pixel(180, -90), wxPoint(643, 322));
}

TEST_F(FlatMapTest, GraticuleSpacingFollowsTheWidth)
{
    const wxColour grey(192, 192, 192);
    const struct
    {
        int w, h, lineStep, dotStep;
    } cases[] = {{401, 201, 20, 2}, {721, 361, 10, 2}, {1081, 541, 10, 1}};
    for (const auto& c : cases)
    {
        Blank(c.w, c.h);
        map->showGrid = true;
        map->showEquator = false;
        map->DrawBackground();
        const wxImage image = Picture();
        auto grey_at = [&](double lon, double lat) {
            const wxPoint p = Pixel(lon, lat);
            return At(image, p.x, p.y) == grey;
        };
        // Dots along a meridian every dotStep degrees, none between.
        EXPECT_TRUE(grey_at(-180 + c.lineStep, 30)) << c.w;
        EXPECT_EQ(grey_at(-180 + c.lineStep, 31), c.dotStep == 1) << c.w;
        // No meridian at half the line step (a parallel's dot may lie there, so off-grid latitude).
        EXPECT_FALSE(grey_at(-180 + c.lineStep / 2.0, 37)) << c.w;
        // Parallels every lineStep degrees.
        EXPECT_TRUE(grey_at(-178, -90 + c.lineStep)) << c.w;
        EXPECT_FALSE(grey_at(-178, -90 + c.lineStep + 5)) << c.w;
    }
}

TEST_F(FlatMapTest, SegmentsAcrossTheDateLineLeaveAtOneEdgeAndReturnAtTheOther)
{
    // Half a degree per pixel.
    Blank(721, 361);
    map->showEquator = false;
    const wxColour red(255, 0, 0);
    auto lit = [&](const wxImage& image, double lon, double lat) { return NearPixel(image, Pixel(lon, lat), red); };
    for (bool eastFirst : {true, false})
    {
        map->DrawBackground();
        map->SetColour(red);
        if (eastFirst)
            map->DrawSegment(10, 170, 20, -170);
        else
            map->DrawSegment(20, -170, 10, 170);
        const wxImage image = Picture();
        EXPECT_TRUE(lit(image, 175, 12.5)) << eastFirst;
        EXPECT_TRUE(lit(image, 180, 15)) << eastFirst;
        EXPECT_TRUE(lit(image, -180, 15)) << eastFirst;
        EXPECT_TRUE(lit(image, -175, 17.5)) << eastFirst;
        // Nothing across the middle of the map.
        for (double lon = -160; lon <= 160; lon += 10)
            EXPECT_FALSE(lit(image, lon, 15)) << lon;
        // The second point is the current position.
        EXPECT_DOUBLE_EQ(map->currentX, eastFirst ? -170 : 170);
    }
    // Longitudes beyond 180 come back one turn; 180 degrees apart counts as crossing.
    map->DrawBackground();
    map->SetColour(red);
    map->DrawSegment(0, 350, 0, 10);
    map->DrawSegment(40, 90, 40, -90);
    const wxImage image = Picture();
    EXPECT_TRUE(lit(image, 0, 0));
    EXPECT_FALSE(lit(image, 0, 40));
    EXPECT_TRUE(lit(image, 135, 40));
    EXPECT_TRUE(lit(image, -135, 40));
}

TEST_F(FlatMapTest, MarkersTakeTheirShapes)
{
    Blank(721, 361);
    map->showEquator = false;
    map->DrawBackground();
    const int m = map->markerSize;
    const wxColour white(255, 255, 255);
    map->DrawMarker(45, 0, white, wxString(), 6);
    map->DrawMarker(-45, 400, white, wxString(), 0); // 400 E is 40 E
    const wxImage image = Picture();
    const wxPoint cross = Pixel(0, 45);
    for (const wxPoint d : {wxPoint(0, 2 * m), wxPoint(0, -2 * m), wxPoint(2 * m, 0), wxPoint(-2 * m, 0)})
        EXPECT_TRUE(Near(At(image, cross.x + d.x, cross.y + d.y), white)) << d.x << "," << d.y;
    EXPECT_EQ(At(image, cross.x + 1, cross.y + 1), *wxBLACK);
    EXPECT_EQ(At(image, cross.x + 2 * m + 2, cross.y), *wxBLACK);
    const wxPoint square = Pixel(40, -45);
    EXPECT_TRUE(Near(At(image, square.x + m, square.y + m), white));
    EXPECT_TRUE(Near(At(image, square.x - m, square.y), white));
    EXPECT_EQ(At(image, square.x, square.y), *wxBLACK);
}

// A site's name stays whole in the picture: near the right edge (Sydney) it stands on the left
// of its mark, as much of it as in the middle of the map; in the middle it starts at the mark.
TEST_F(FlatMapTest, ASiteLabelStaysWholeInThePicture)
{
    const wxColour white(255, 255, 255);
    const auto ink = [](const wxImage& image, int fromX, int toX) {
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = fromX; x <= toX; ++x)
                n += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) > 240; // on black
        return n;
    };
    const wxString name = "Sydney, Australia";
    const auto drawn = [&](double lon) {
        Blank(600, 300);
        map->showEquator = false;
        map->DrawBackground();
        map->SetFontSize(2.0);
        map->DrawMarker(-33.87, lon, white, name, 6);
        return Picture();
    };
    const wxImage middle = drawn(0);
    const int mark = Pixel(0, -33.87).x;
    const int whole = ink(middle, 0, middle.GetWidth() - 1);
    EXPECT_GT(ink(middle, mark + 10, middle.GetWidth() - 1), whole / 2); // beside the mark, to its right

    const wxImage sydney = drawn(151.21);
    EXPECT_TRUE(map->SaveImage(ArtefactPath("FlatMapSydneyLabel.png")));
    const int sydneyMark = Pixel(151.21, -33.87).x;
    const int right = sydney.GetWidth() - 1;
    EXPECT_EQ(ink(sydney, right - 2, right), 0);
    EXPECT_NEAR(ink(sydney, 0, right), whole, whole * 0.08);
    EXPECT_GT(ink(sydney, 0, sydneyMark - 10), whole / 2); // to the left of its mark
}

TEST_F(FlatMapTest, ZeroElevationFootprintIsTheHorizonRing)
{
    Blank(721, 361);
    map->showEquator = false;
    map->DrawBackground();
    const wxColour red(255, 0, 0);
    map->SetColour(red);
    map->DrawFootprint(0, 0);
    const wxImage image = Picture();
    // Independent geometry: a ground point sees the satellite on its horizon at the central
    // angle arccos(R / r) from the sub-satellite point (R the Earth's equatorial radius, r the
    // orbit radius), 81.3 degrees; along the meridian that is the ring's latitude.
    const double edge = std::acos(6378137.0 / 42164570.0) * 180.0 / M_PI;
    EXPECT_NEAR(edge, 81.3, 0.01);
    auto redNear = [&](double lon, double lat) { return NearPixel(image, Pixel(lon, lat), red); };
    EXPECT_TRUE(redNear(0, edge));
    EXPECT_TRUE(redNear(0, -edge));
    EXPECT_TRUE(redNear(edge, 0));
    EXPECT_TRUE(redNear(-edge, 0));
    EXPECT_FALSE(redNear(0, 60));
    EXPECT_FALSE(redNear(100, 0));

    // Over the date line the ring leaves at one edge and comes back at the other.
    map->DrawBackground();
    map->SetColour(red);
    map->DrawFootprint(180, 0);
    const wxImage across = Picture();
    auto redAcross = [&](double lon, double lat) { return NearPixel(across, Pixel(lon, lat), red); };
    EXPECT_TRUE(redAcross(180 - edge, 0));
    EXPECT_TRUE(redAcross(-180 + edge, 0));
    EXPECT_TRUE(redAcross(180, edge));
    EXPECT_TRUE(redAcross(-180, -edge));
    for (double lon = -90; lon <= 90; lon += 15)
        EXPECT_FALSE(redAcross(lon, 0)) << lon;
}

TEST_F(FlatMapTest, ZoomWindowStaysInsideTheHighResolutionPicture)
{
    map->SetSize(644, 324);
    map->CreateBuffer();
    wxBitmap hires(2048, 1024);
    map->hiresMap = &hires;
    bool zoom = true;
    double lat = 0, lon = 0;
    map->SetZoom(zoom, lat, lon);
    EXPECT_TRUE(zoom);
    EXPECT_TRUE(map->zoomActive);
    EXPECT_EQ(map->zoomRect.GetSize(), wxSize(644, 324));
    EXPECT_NEAR(map->lonMax - map->lonMin, 643 * 360.0 / 2047, 1e-9);
    EXPECT_NEAR(lon, 0, 0.2);
    // Near the pole the window sticks to the top row and the centre follows it.
    lat = 85;
    lon = 175;
    map->SetZoom(zoom, lat, lon);
    EXPECT_EQ(map->zoomRect.GetTop(), 0);
    EXPECT_EQ(map->zoomRect.GetRight(), 2047);
    EXPECT_DOUBLE_EQ(map->latMax, 90);
    EXPECT_DOUBLE_EQ(map->lonMax, 180);
    // The bottom edge is the row just below the 324 rows: 1024 - 324 - 1 rows above the south pole.
    EXPECT_NEAR(map->latMin, 699 * 180.0 / 1023 - 90, 1e-9);
    EXPECT_NEAR(lat, (map->latMin + 90) / 2, 1e-9);
    EXPECT_LT(lon, 175);
    // The picture at one pixel per pixel: the fitted rectangle is the whole buffer.
    wxRect rect(0, 0, 644, 324);
    map->FitToMapAspect(rect);
    EXPECT_EQ(rect.GetSize(), wxSize(644, 324));
    // Without the picture a zoom request falls back to the world.
    map->hiresMap = nullptr;
    map->SetZoom(zoom, lat, lon);
    EXPECT_FALSE(zoom);
    EXPECT_EQ(lat, 0);
    EXPECT_DOUBLE_EQ(map->lonMin, -180);
    EXPECT_DOUBLE_EQ(map->latMax, 90);
}

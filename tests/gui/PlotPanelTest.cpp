// The plot canvas drawing into its off-screen buffer: grids and axes as pixels, text, the
// polar grid, non-finite points, image files by extension, the resize notice, and painting after
// a canvas far larger than the screen.

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/image.h>

#include "MainFrameTestSupport.h"
#include "PlotPanel.h"
#include "TestSupport.h"
#include "WindowPicture.h"

namespace
{
class PlotPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "plot");
        // A frame stretches its only child to its client area whenever it gets a size event:
        // the canvas sits in a holder so that its test size stays.
        panel = new PlotPanel(new wxPanel(frame));
        panel->SetSize(401, 301);
        panel->CreateBuffer();
    }
    void TearDown() override
    {
        frame->Destroy();
        ProcessQueuedEvents();
    }

    wxImage Picture() const
    {
        panel->memoryDC->SelectObject(wxNullBitmap);
        wxImage image = panel->bitmap->ConvertToImage();
        panel->memoryDC->SelectObject(*panel->bitmap);
        return image;
    }
    static bool Dark(const wxImage& image, int x, int y)
    {
        return image.GetRed(x, y) < 160 && image.GetGreen(x, y) < 160 && image.GetBlue(x, y) < 160;
    }
    // Groups of neighbouring dark rows in one column: one per drawn horizontal line.
    static int LinesAcross(const wxImage& image, int x)
    {
        int lines = 0;
        bool inLine = false;
        for (int y = 0; y < image.GetHeight(); ++y)
        {
            const bool dark = Dark(image, x, y);
            lines += dark && !inLine;
            inLine = dark;
        }
        return lines;
    }
    static int DarkPixels(const wxImage& image)
    {
        int n = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                n += Dark(image, x, y);
        return n;
    }

    wxFrame* frame = nullptr;
    PlotPanel* panel = nullptr;
};
} // namespace

TEST_F(PlotPanelTest, BufferTakesTheClientSizeWithItsDefaults)
{
    EXPECT_EQ(panel->bufferMaxX, 400);
    EXPECT_EQ(panel->bufferMaxY, 300);
    EXPECT_EQ(panel->markerSize, 2);
    EXPECT_EQ(panel->fontPixelHeight, 6);
    EXPECT_FALSE(panel->polar);
    EXPECT_EQ(DarkPixels(Picture()), 0);
    panel->SetSize(801, 600);
    panel->CreateBuffer();
    EXPECT_EQ(panel->markerSize, 3);
    EXPECT_EQ(panel->fontPixelHeight, 11);
    panel->SetFontSize(1.5);
    EXPECT_EQ(panel->fontPixelHeight, 17);
    wxFont font = panel->font;
    panel->ScaleFont(font, 1.5);
    EXPECT_EQ(font.GetPixelSize().y, 18);
    EXPECT_FALSE(panel->SetTextFont(wxFont()));
    EXPECT_GT(panel->TextWidth(""), 0);
}

TEST_F(PlotPanelTest, GridLinesCountFloorOfRangeOverStepPlusOne)
{
    struct Case
    {
        double step;
        int lines;
    } cases[] = {{2.5, 5}, {3, 4}, {10, 2}};
    for (const Case& c : cases)
    {
        panel->CreateBuffer();
        panel->SetRange(0, 10, 0, 10);
        // Vertical lines far apart: only the one at x = 0 is drawn.
        panel->DrawGrid(100, c.step);
        EXPECT_EQ(LinesAcross(Picture(), 200), c.lines) << c.step;
        EXPECT_EQ(panel->currentX, panel->xMin);
        EXPECT_EQ(panel->currentY, panel->yMin);
    }
}

TEST_F(PlotPanelTest, AxesWithLongTicksAtMajorSteps)
{
    panel->SetRange(0, 1, 0, 1);
    panel->DrawAxes(0.5, 0.5, 0.1, 0.1, 1, 0);
    const wxImage image = Picture();
    const int axisY = panel->YToPixel(0.5);
    // x ticks: 6 pixels at 0 and 1 (the accumulated 0.9999999999999999 counts), 3 elsewhere.
    const int at0 = panel->XToPixel(0), at02 = panel->XToPixel(0.2);
    EXPECT_TRUE(Dark(image, at0, axisY - 5));
    EXPECT_FALSE(Dark(image, at02, axisY - 5));
    EXPECT_TRUE(Dark(image, at02, axisY - 3));
    // A major step of 0 makes every y tick short.
    const int axisX = panel->XToPixel(0.5), at1 = panel->YToPixel(1.0 - 0.1 * 3);
    EXPECT_TRUE(Dark(image, axisX - 3, at1));
    EXPECT_FALSE(Dark(image, axisX - 5, at1));
    EXPECT_TRUE(panel->clipping);
}

// Axis limits as far out as a field takes them: at 1e16 a step of 1 is below the spacing of
// doubles, and ticks and numbers counted by adding the step up never reached the end.
TEST_F(PlotPanelTest, AxesFarFromZeroEndInAMoment)
{
    for (const double from : {1e16, -1e18, 1e300})
    {
        SCOPED_TRACE(from);
        panel->SetRange(from, from + 100 * std::max(1.0, std::nextafter(from, 2 * from) - from), 0, 90);
        panel->DrawAxes(panel->xMin, 0, 1, 1, 10, 10);
        panel->DrawAxisLabels(panel->xMin, 0, panel->xMax, 90, 10, 10);
        panel->DrawGrid(10, 10);
        EXPECT_EQ(panel->currentX, panel->xMin);
    }
}

TEST_F(PlotPanelTest, TextIsDrawnAlignedAndRotated)
{
    panel->textAngle = 900;
    panel->textAlignX = 2;
    panel->textAlignY = 1;
    panel->MoveToPixel(200, 150);
    panel->DrawText("HORIZON");
    EXPECT_EQ(panel->currentPixelX, 200);
    EXPECT_EQ(panel->currentPixelY, 150);
    const wxImage image = Picture();
    // Vertical text ending at the point: ink below it in a narrow column, none above.
    int below = 0, above = 0, wide = 0;
    for (int y = 0; y < 301; ++y)
        for (int x = 0; x < 401; ++x)
            if (Dark(image, x, y))
            {
                (y >= 150 ? below : above)++;
                wide += std::abs(x - 200) > panel->fontPixelHeight;
            }
    EXPECT_GT(below, 0);
    EXPECT_EQ(above, 0);
    EXPECT_EQ(wide, 0);
}

TEST_F(PlotPanelTest, NonFinitePointsDrawNothing)
{
    panel->SetRange(0, 10, 0, 10);
    panel->MoveTo(5, 5);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    panel->LineTo(nan, 5);
    panel->LineTo(5, std::numeric_limits<double>::infinity());
    panel->DrawCrossMarker(nan, nan);
    panel->DrawCircle(5, 5, nan);
    EXPECT_EQ(DarkPixels(Picture()), 0);
    // An empty range draws where its value is, not across infinity.
    panel->SetRange(5, 5, 5, 5);
    panel->DrawCrossMarker(5, 5);
    EXPECT_GT(DarkPixels(Picture()), 0);
    EXPECT_TRUE(Dark(Picture(), 200, 150));
}

TEST_F(PlotPanelTest, PolarGridOnlyInPolarMode)
{
    panel->DrawPolarGrid(10, 10, 30, 30);
    EXPECT_EQ(DarkPixels(Picture()), 0);
    panel->SetPlotArea(40, 125, 4, 96);
    panel->SetBrushColour(wxColour(164, 214, 228));
    panel->SetPolarMode(0);
    panel->DrawPolarGrid(10, 10, 30, 30);
    panel->DrawPolarLabels(30, 30);
    const wxImage image = Picture();
    // The rim and the elevation circles show although they are not ANDed on.
    const int cx = panel->polarCentreX, cy = panel->polarCentreY, r = panel->polarRadius;
    EXPECT_TRUE(Dark(image, cx + r, cy + 10) || Dark(image, cx + r - 1, cy + 10));
    int px, py;
    panel->WorldToPixel(45, 30, &px, &py);
    bool circle = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            circle = circle || Dark(image, px + dx, py + dy);
    EXPECT_TRUE(circle);
}

// The polar grid is kept between redraws: a redraw must still follow its colour and mapping,
// leave the background between its lines, and end at the same current position.
TEST_F(PlotPanelTest, RedrawnPolarGridFollowsColourAndMappingOverTheBackground)
{
    const wxColour blue(30, 60, 200);
    auto draw = [&](wxColour pen, double top) {
        panel->ClearBuffer(blue);
        panel->SetPlotArea(40, 125, 4, top);
        panel->SetBrushColour(blue);
        panel->SetPolarMode(0);
        panel->SetColour(pen);
        panel->DrawPolarGrid(10, 10, 30, 30);
        return Picture();
    };
    auto near = [](const wxImage& image, int x, int y, auto test) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (test(image.GetRed(x + dx, y + dy), image.GetGreen(x + dx, y + dy), image.GetBlue(x + dx, y + dy)))
                    return true;
        return false;
    };
    auto black = [](int r, int g, int b) { return r < 60 && g < 60 && b < 60; };
    auto red = [](int r, int g, int b) { return r > 150 && g < 90 && b < 90; };

    wxImage image = draw(*wxBLACK, 96);
    int spokeX, spokeY, gapX, gapY;
    panel->WorldToPixel(30, 45, &spokeX, &spokeY);
    panel->WorldToPixel(15, 45, &gapX, &gapY);
    const int firstRim = panel->polarCentreX + panel->polarRadius;
    const double endX = panel->currentX, endY = panel->currentY;
    EXPECT_TRUE(near(image, spokeX, spokeY, black));
    EXPECT_EQ(image.GetRed(gapX, gapY), 30);
    EXPECT_EQ(image.GetGreen(gapX, gapY), 60);
    EXPECT_EQ(image.GetBlue(gapX, gapY), 200);

    image = draw(*wxBLACK, 96);
    EXPECT_TRUE(near(image, spokeX, spokeY, black));
    EXPECT_EQ(panel->currentX, endX);
    EXPECT_EQ(panel->currentY, endY);

    image = draw(*wxRED, 96);
    EXPECT_TRUE(near(image, spokeX, spokeY, red));
    EXPECT_FALSE(near(image, spokeX, spokeY, black));

    // A smaller chart moves the rim in.
    image = draw(*wxBLACK, 60);
    const int rim = panel->polarCentreX + panel->polarRadius;
    ASSERT_LT(rim + 3, firstRim);
    EXPECT_TRUE(near(image, rim, panel->polarCentreY + 10, black));
    EXPECT_FALSE(near(image, firstRim, panel->polarCentreY + 10, black));
}

TEST(PixelPolylines, OnlyVerticesThatChangeNothingAreDropped)
{
    struct Case
    {
        std::vector<wxPoint> in, out;
    } const cases[] = {
        // Repeats, and points straight on between their neighbours.
        {{{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 0}, {3, 0}}, {{0, 0}, {3, 0}}},
        {{{0, 0}, {1, 1}, {2, 2}, {2, 3}}, {{0, 0}, {2, 2}, {2, 3}}},
        // A turn back on the same line is a spike that must stay.
        {{{0, 0}, {4, 0}, {1, 0}}, {{0, 0}, {4, 0}, {1, 0}}},
        // Corners stay; single points and empty lines pass through.
        {{{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0}}, {{0, 0}, {5, 0}, {5, 5}, {0, 5}, {0, 0}}},
        {{{7, 7}}, {{7, 7}}},
        {{}, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<wxPoint> points = c.in;
        DropRedundantVertices(points);
        EXPECT_EQ(points, c.out);
    }
}

TEST_F(PlotPanelTest, ImagesAreWrittenByExtension)
{
    TempFolder folder;
    struct Case
    {
        const char* name;
        wxBitmapType type;
        const char* written;
        const char* magic;
    } cases[] = {
        {"plot.JPG", wxBITMAP_TYPE_JPEG, "plot.JPG", "\xFF\xD8"},
        {"plot.png", wxBITMAP_TYPE_PNG, "plot.png", "\x89PNG"},
        {"plot.bmp", wxBITMAP_TYPE_BMP, "plot.bmp", "BM"},
        {"plot.tif", wxBITMAP_TYPE_TIFF, "plot.tif", "II"},
        {"plot.tga", wxBITMAP_TYPE_TGA, "plot.tga", ""},
        {"plot.gif", wxBITMAP_TYPE_INVALID, "plot.gif.png", "\x89PNG"},
        // Read as JPEG and TIFF (a background picture), but a name typed with them is saved
        // as it always was.
        {"plot.jpeg", wxBITMAP_TYPE_INVALID, "plot.jpeg.png", "\x89PNG"},
        {"plot.tiff", wxBITMAP_TYPE_INVALID, "plot.tiff.png", "\x89PNG"},
        {"plot", wxBITMAP_TYPE_INVALID, "plot.png", "\x89PNG"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PlotPanel::ImageTypeFromExt(c.name), c.type) << c.name;
        EXPECT_TRUE(panel->SaveImage(folder.File(c.name))) << c.name;
        const std::string bytes = ReadWholeFile(folder.File(c.written));
        ASSERT_FALSE(bytes.empty()) << c.written;
        EXPECT_EQ(bytes.substr(0, std::string(c.magic).size()), c.magic) << c.written;
    }
}

TEST_F(PlotPanelTest, ResizingQueuesOneRefreshPerPaintUntilTheBufferFits)
{
    int refreshes = 0;
    int paints = 0;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { refreshes += event.GetId() == wxID_REFRESH; });
    panel->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    frame->Show();
    ProcessQueuedEvents();
    panel->SetSize(401, 301);
    panel->CreateBuffer();
    // One paint, counted alone: what earlier changes queued (the resize's own paint, which GTK
    // may deliver a frame or two later) is done first, until no paint has come for 100 ms.
    const auto paintOnce = [&] {
        for (int quiet = 0, seen = -1, round = 0; quiet < 5 && round < 250; ++round)
        {
            ProcessQueuedEvents();
            wxMilliSleep(20);
            quiet = paints == seen ? quiet + 1 : 0;
            seen = paints;
        }
        refreshes = 0;
        paints = 0;
        panel->Refresh();
        panel->Update();
        ProcessQueuedEvents();
    };
    paintOnce();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(refreshes, 0);
    panel->SetSize(500, 320);
    paintOnce();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(refreshes, 1);
    panel->CreateBuffer();
    paintOnce();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(panel->bufferMaxX, 499);
}

// A page's picture is drawn on a buffer of its own size, not the window's; painting shows it
// scaled into the window and asks for no redraw at the window's size, which would draw every
// page twice. An empty size makes the buffer follow the window again.
TEST_F(PlotPanelTest, ABufferOfASetSizeIsShownWithoutAskingForARedraw)
{
    int refreshes = 0;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { refreshes += event.GetId() == wxID_REFRESH; });
    frame->Show();
    panel->SetBufferSize(wxSize(1477, 1063));
    panel->CreateBuffer();
    EXPECT_EQ(panel->bufferMaxX, 1476);
    EXPECT_EQ(panel->bufferMaxY, 1062);
    for (int i = 0; i < 5; ++i)
    {
        panel->Refresh();
        panel->Update();
        ProcessQueuedEvents();
        wxMilliSleep(20);
    }
    EXPECT_EQ(refreshes, 0);
    panel->SetBufferSize(wxDefaultSize);
    panel->CreateBuffer();
    EXPECT_EQ(panel->bufferMaxX, 400);
    EXPECT_EQ(panel->bufferMaxY, 300);
}

// A canvas far larger than the screen, as a window stretched that far gets (550 MB of pixels):
// copying all of it to the screen at once failed, and every later picture on the screen, in
// this window or any other, stayed black until the program ended. Back at a small size, the
// canvas shows again.
TEST_F(PlotPanelTest, ACanvasFarLargerThanTheScreenLeavesLaterPaintingIntact)
{
    frame->Show();
    frame->SetSize(12800, 11000);
    panel->SetSize(12800, 11000);
    panel->CreateBuffer();
    ASSERT_TRUE(panel->bitmap->IsOk()) << "no buffer of that size on this machine";
    ASSERT_EQ(panel->bufferMaxX, 12799);
    EXPECT_TRUE(WaitForPaint(*panel));

    frame->SetSize(500, 400);
    panel->SetSize(401, 301);
    panel->CreateBuffer();
    panel->ClearBuffer(*wxRED);
    panel->SetColour(*wxBLACK);
    panel->MoveTo(0, 0);
    panel->LineTo(100, 100);
    const wxImage drawn = Picture();
    // A loaded machine may still be finishing the resize when the screen is first read; the
    // fault left the screen black for good, so a few looks apart tell the two apart.
    int same = 0, all = -1;
    for (int look = 0; look < 5 && same != all; ++look)
    {
        ASSERT_TRUE(SaveWindowPicture(*panel, "PlotPanelAfterHugeCanvas.png"));
        wxImage shown;
        ASSERT_TRUE(shown.LoadFile(ArtefactPath("PlotPanelAfterHugeCanvas.png"), wxBITMAP_TYPE_PNG));
        ASSERT_EQ(shown.GetSize(), drawn.GetSize());
        same = 0;
        all = shown.GetWidth() * shown.GetHeight();
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x)
                same += shown.GetRed(x, y) == drawn.GetRed(x, y) && shown.GetGreen(x, y) == drawn.GetGreen(x, y) &&
                        shown.GetBlue(x, y) == drawn.GetBlue(x, y);
    }
    EXPECT_EQ(same, all);
}

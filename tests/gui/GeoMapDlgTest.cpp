// The world map dialog: the pointing and overlays it shows, clicks that move the site, zoom and
// pan on the high-resolution map, the keys, the contour export read back by our readers and by
// GDAL, and the main window's "Map..." command with what it takes back.

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <json/value.h>

#include "EarthVectors.h"
#include "FileCommonGui.h"
#include "FlatMap.h"
#include "GeoMapDlg.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "MapList.h"
#include "ModalTestSupport.h"
#include "Platform.h"
#include "wxJSONFile.h"

namespace
{
const wxColour kRed(255, 0, 0), kCyan(0, 255, 255), kGreen(0, 255, 0), kWhite(255, 255, 255);


// Runs act inside the dialog's modal loop; act ends it with a button. The result of ShowModal.
int RunModal(GeoMapDlg& dialog, const std::function<void(GeoMapDlg&)>& act)
{
    WhenModal when([&](wxDialog&) { act(dialog); });
    const int result = dialog.ShowModal();
    EXPECT_TRUE(when.Fired());
    return result;
}

wxImage Picture(FlatMap* map)
{
    map->memoryDC->SelectObject(wxNullBitmap);
    wxImage image = map->bitmap->ConvertToImage();
    map->memoryDC->SelectObject(*map->bitmap);
    return image;
}

// How many pixels of the picture have each of the overlay colours.
std::map<wxString, int> ColourCounts(const wxImage& image)
{
    std::map<wxString, int> counts{{"red", 0}, {"cyan", 0}, {"green", 0}};
    const unsigned char* p = image.GetData();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i, p += 3)
    {
        const wxColour c(p[0], p[1], p[2]);
        if (c == kRed)
            ++counts["red"];
        else if (c == kCyan)
            ++counts["cyan"];
        else if (c == kGreen)
            ++counts["green"];
    }
    return counts;
}

void Click(GeoMapDlg& dialog, int x, int y, bool right = false)
{
    wxMouseEvent event(right ? wxEVT_RIGHT_DOWN : wxEVT_LEFT_DOWN);
    event.m_x = x;
    event.m_y = y;
    event.SetEventObject(dialog.mapPanel);
    dialog.mapPanel->GetEventHandler()->ProcessEvent(event);
}

void Press(GeoMapDlg& dialog, wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    dialog.GetEventHandler()->ProcessEvent(event);
}

bool ArrowsShown(const GeoMapDlg& dialog)
{
    return dialog.leftButton->IsShown() && dialog.upButton->IsShown() && dialog.downButton->IsShown() &&
           dialog.rightButton->IsShown();
}

bool ArrowsHidden(const GeoMapDlg& dialog)
{
    return !dialog.leftButton->IsShown() && !dialog.upButton->IsShown() && !dialog.downButton->IsShown() &&
           !dialog.rightButton->IsShown();
}

// The main window's map button, and what it queued.
void OpenWorldMap(MainFrame* frame)
{
    wxCommandEvent map(wxEVT_BUTTON, ID_MAP);
    frame->ProcessWindowEvent(map);
    ProcessQueuedEvents();
}

// Look angles on a spherical Earth without refraction, from the site and satellite vectors in
// the site's east/north/up frame: an independent check of the dialog's pointing.
void SphericalLook(double latDeg, double lonDeg, double satLonDeg, double* az, double* el)
{
    const double d = M_PI / 180.0, R = 6378.137, r = 42164.57;
    const double la = latDeg * d, lo = lonDeg * d, sl = satLonDeg * d;
    const double sx = R * std::cos(la) * std::cos(lo), sy = R * std::cos(la) * std::sin(lo), sz = R * std::sin(la);
    const double dx = r * std::cos(sl) - sx, dy = r * std::sin(sl) - sy, dz = -sz;
    const double e = -std::sin(lo) * dx + std::cos(lo) * dy;
    const double n = -std::sin(la) * std::cos(lo) * dx - std::sin(la) * std::sin(lo) * dy + std::cos(la) * dz;
    const double u = std::cos(la) * std::cos(lo) * dx + std::cos(la) * std::sin(lo) * dy + std::sin(la) * dz;
    *el = std::atan2(u, std::hypot(e, n)) / d;
    *az = std::fmod(std::atan2(e, n) / d + 360.0, 360.0);
}

class GeoMapDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog = new GeoMapDlg(nullptr, wxID_ANY, "World Map - click to select new location.");
        dialog->siteLat = -33.87;
        dialog->siteLon = 151.21;
        dialog->siteName = "Sydney";
        dialog->satelliteLon = 156;
        dialog->notifyHook = [this](const wxString& message) { notices.push_back(message); };
    }
    void TearDown() override
    {
        dialog->Destroy();
        ProcessQueuedEvents();
    }

    GeoMapDlg* dialog = nullptr;
    std::vector<wxString> notices;
};
} // namespace

TEST_F(GeoMapDlgTest, ShowsThePointingAndTheTickedOverlays)
{
    dialog->showGrid = dialog->showElevationContours = dialog->showAzimuthContours = true;
    RunModal(*dialog, [&](GeoMapDlg& d) {
        EXPECT_FALSE(d.zoomed);
        EXPECT_TRUE(ArrowsHidden(d));
        EXPECT_GE(d.mapPanel->GetClientSize().x, 640);
        double az = 0, el = 0;
        SphericalLook(-33.87, 151.21, 156, &az, &el);
        EXPECT_NEAR(d.azimuth, az, 0.3);
        EXPECT_NEAR(d.elevation, el, 0.3);
        EXPECT_EQ(d.latCtrl->GetValue(), "-33.8700");
        EXPECT_EQ(d.lonCtrl->GetValue(), " 151.2100");
        EXPECT_EQ(d.azCtrl->GetValue(), wxString::Format("%5.1f", d.azimuth));
        EXPECT_EQ(d.satLonCtrl->GetValue(), "156");
        EXPECT_TRUE(d.gridCheck->GetValue());

        const std::map<wxString, int> all = ColourCounts(Picture(d.mapPanel));
        EXPECT_GT(all.at("red"), 50);
        EXPECT_GT(all.at("cyan"), 200);
        EXPECT_GT(all.at("green"), 400);
        d.mapPanel->SaveImage(PickerArtefactPath("GeoMapDlgAllOverlays.png"));
        SaveWindowPicture(d, "GeoMapDlgScreen.png");

        // Elevation contours only, then nothing: the other colours go with their boxes.
        d.azimuthCheck->SetValue(false);
        d.gridCheck->SetValue(false);
        wxCommandEvent tick(wxEVT_CHECKBOX, d.azimuthCheck->GetId());
        d.GetEventHandler()->ProcessEvent(tick);
        EXPECT_FALSE(d.showAzimuthContours);
        std::map<wxString, int> counts = ColourCounts(Picture(d.mapPanel));
        EXPECT_GT(counts.at("red"), 50);
        EXPECT_EQ(counts.at("green"), 0);
        d.elevationCheck->SetValue(false);
        d.GetEventHandler()->ProcessEvent(tick);
        counts = ColourCounts(Picture(d.mapPanel));
        EXPECT_EQ(counts.at("red") + counts.at("cyan") + counts.at("green"), 0);

        // A satellite at 200 E: the white sub-satellite square stands at 160 W.
        d.satLonCtrl->SetValue("200");
        d.GetEventHandler()->ProcessEvent(tick);
        EXPECT_EQ(d.satelliteLon, 200);
        const wxImage image = Picture(d.mapPanel);
        int x = 0, y = 0;
        d.mapPanel->WorldToPixel(-160, 0, &x, &y);
        const int m = d.mapPanel->markerSize;
        // The square's right side, drawn white over the equator.
        EXPECT_GT(image.GetRed(x + m, y), 200);
        EXPECT_GT(image.GetGreen(x + m, y), 200);
        EXPECT_EQ(image.GetRed(x + m + 2, y), 0);
        // Below the horizon the elevation reads so.
        d.satLonCtrl->SetValue("-30");
        d.GetEventHandler()->ProcessEvent(tick);
        EXPECT_EQ(d.elCtrl->GetValue(), "Below Horizon");
        PressButton(d, wxID_OK);
    });
}

TEST_F(GeoMapDlgTest, ClicksMoveTheSiteAndStayOnTheMap)
{
    dialog->hiresMapPath = "/nonexistent/map2048.jpg";
    RunModal(*dialog, [&](GeoMapDlg& d) {
        // The 640 x 320 map fitted into the canvas: its last column and row are the edges.
        const int right = d.mapPanel->plotRight, bottom = d.mapPanel->plotBottom;
        const struct
        {
            int x, y;
            double lat, lon;
        } cases[] = {{0, 0, 90, -180}, {right, bottom, -90, 180}, {right / 2, bottom / 2, 0, 0}};
        for (const auto& c : cases)
        {
            Click(d, c.x, c.y);
            EXPECT_NEAR(d.siteLat, c.lat, 0.3) << c.x << "," << c.y;
            EXPECT_NEAR(d.siteLon, c.lon, 0.3) << c.x << "," << c.y;
        }
        EXPECT_TRUE(d.locationChanged);
        EXPECT_TRUE(d.siteName.empty());
        EXPECT_EQ(d.latCtrl->GetValue(), wxString::Format("%8.4f", d.siteLat));
        EXPECT_EQ(d.lonCtrl->GetValue(), wxString::Format("%9.4f", d.siteLon));
        // Beyond the drawn map (the strip below it, past the right edge): held at the edge.
        Click(d, right / 2, d.mapPanel->GetClientSize().y - 1);
        EXPECT_GE(d.siteLat, -90.0);
        EXPECT_NEAR(d.siteLat, -90.0, 1e-9);
        Click(d, right + 3, 10);
        EXPECT_DOUBLE_EQ(d.siteLon, 180.0);
        EXPECT_NEAR(d.siteLat, d.mapPanel->PixelToWorldY(10), 1e-9);

        // A right click without the high-resolution map: the site moves, a notice, no zoom.
        Click(d, right / 4, bottom / 4, true);
        EXPECT_NEAR(d.siteLon, -90, 0.6);
        EXPECT_EQ(notices, std::vector<wxString>{"Hires map not found, using lores map."});
        EXPECT_FALSE(d.zoomed);
        EXPECT_TRUE(ArrowsHidden(d));
        Press(d, d.zoomInButton);
        EXPECT_EQ(notices.size(), 2u);
        EXPECT_FALSE(d.zoomed);
        PressButton(d, wxID_OK);
    });
}

TEST_F(GeoMapDlgTest, ZoomsAndPansOnTheHighResolutionMap)
{
    ASSERT_TRUE(wxFileExists(ResourceFile("map2048.jpg")));
    // A site well inside the picture, so the zoom window can centre on it.
    dialog->siteLat = 45;
    dialog->siteLon = 10;
    dialog->siteName = "Alps";
    dialog->satelliteLon = 19.2;
    dialog->showElevationContours = dialog->showAzimuthContours = dialog->showGrid = true;
    RunModal(*dialog, [&](GeoMapDlg& d) {
        Press(d, d.zoomInButton);
        ASSERT_TRUE(d.zoomed);
        ASSERT_NE(d.hiresMap, nullptr);
        EXPECT_EQ(d.hiresMap->GetWidth(), 2048);
        EXPECT_EQ(d.mapPanel->hiresMap, d.hiresMap);
        EXPECT_TRUE(ArrowsShown(d));
        EXPECT_TRUE(notices.empty());
        // Centred on the site, at one picture pixel per buffer pixel.
        EXPECT_NEAR(d.viewCentreLat, 45, 0.3);
        EXPECT_NEAR(d.viewCentreLon, 10, 0.3);
        EXPECT_NEAR(d.mapPanel->lonMax - d.mapPanel->lonMin, d.mapPanel->bufferMaxX * 360.0 / 2047, 1e-9);
        const double lat = d.viewCentreLat, lon = d.viewCentreLon;
        // Zooming in again keeps the centre, to the picture pixel a late resize of the canvas
        // by a pixel can move it (seen where the GTK theme lacks its image loaders).
        Press(d, d.zoomInButton);
        EXPECT_NEAR(d.viewCentreLat, lat, 180.0 / 1023 + 1e-9);
        EXPECT_NEAR(d.viewCentreLon, lon, 360.0 / 2047 + 1e-9);
        d.mapPanel->SaveImage(PickerArtefactPath("GeoMapDlgZoomed.png"));
        SaveWindowPicture(d, "GeoMapDlgZoomedScreen.png");

        // Up from 85 N: the centre is first held at 90, then the window stops at the top.
        d.viewCentreLat = 85;
        Press(d, d.upButton);
        EXPECT_DOUBLE_EQ(d.mapPanel->latMax, 90);
        EXPECT_LT(d.viewCentreLat, 85);
        const double top = d.viewCentreLat;
        Press(d, d.upButton);
        EXPECT_DOUBLE_EQ(d.viewCentreLat, top);
        Press(d, d.leftButton);
        EXPECT_NEAR(d.viewCentreLon, lon - 10, 0.3);

        // Out and in again: the view is centred on the site once more.
        Press(d, d.zoomOutButton);
        EXPECT_FALSE(d.zoomed);
        EXPECT_TRUE(ArrowsHidden(d));
        EXPECT_DOUBLE_EQ(d.mapPanel->lonMin, -180);
        Press(d, d.zoomInButton);
        EXPECT_NEAR(d.viewCentreLat, 45, 0.3);

        // A larger canvas: the zoom window follows the buffer size.
        d.mapPanel->SetMinSize(wxSize(1288, 648));
        d.Fit();
        wxTheApp->Yield(true);
        wxCommandEvent refresh(wxEVT_MENU, wxID_REFRESH);
        d.GetEventHandler()->ProcessEvent(refresh);
        EXPECT_EQ(d.mapPanel->zoomRect.GetWidth(), d.mapPanel->bufferMaxX + 1);
        Press(d, d.zoomOutButton);
        d.mapPanel->SaveImage(PickerArtefactPath("GeoMapDlgLarge.png"));
        EXPECT_EQ(d.mapPanel->plotRight, d.mapPanel->bufferMaxX);
        SaveWindowPicture(d, "GeoMapDlgLargeScreen.png");
        PressButton(d, wxID_CANCEL);
    });
    EXPECT_TRUE(notices.empty());
}

// Where no desktop notification service runs, a notice would show nothing: the missing map is
// said in the log instead, once for each time the map was looked for.
TEST_F(GeoMapDlgTest, MissingMapWithoutANotificationServiceIsSaidInTheLog)
{
    // The tests run without a session bus, so no notification service answers.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    dialog->notifyHook = nullptr;
    dialog->hiresMapPath = "/nonexistent/map2048.jpg";
    LogCapture log;
    dialog->LoadHiresMap();
    dialog->LoadHiresMap();
    ASSERT_EQ(log.entries.size(), 2u) << log.AllText();
    for (const LogCapture::Entry& entry : log.entries)
    {
        EXPECT_EQ(entry.level, wxLOG_Warning);
        EXPECT_EQ(entry.text, "Hires map not found, using lores map.");
    }
}

TEST_F(GeoMapDlgTest, EscapeCancelsAndF1AsksTheParentForHelp)
{
    wxFrame* parent = new wxFrame(nullptr, wxID_ANY, "parent");
    int helpAsked = 0;
    parent->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++helpAsked; }, wxID_HELP_CONTEXT);
    GeoMapDlg child(parent, wxID_ANY, "World Map - click to select new location.");
    child.satelliteLon = 156;
    const int result = RunModal(child, [&](GeoMapDlg& d) {
        wxKeyEvent f1(wxEVT_CHAR_HOOK);
        f1.m_keyCode = WXK_F1;
        d.GetEventHandler()->ProcessEvent(f1);
        ProcessQueuedEvents();
        EXPECT_TRUE(d.IsModal());
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        d.GetEventHandler()->ProcessEvent(escape);
        EndIfStillOpen(d);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(helpAsked, 1);
    parent->Destroy();
}

TEST_F(GeoMapDlgTest, ContourExportHoldsEveryContourWhateverIsTicked)
{
    TempFolder folder;
    // A satellite beyond 180 E keeps its longitude in the export.
    MapList list;
    BuildContourList(list, 200);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().type, kMapPoints);
    EXPECT_EQ(list.front().label, "Sub Satellite 200.0E");
    EXPECT_DOUBLE_EQ(list.front().longitude, 200);
    EXPECT_DOUBLE_EQ(list.front().altitude, kNoAltitude);
    EXPECT_EQ(list.front().colour, kWhite);

    // Runs (joined points) by length and colour: ten rings of 73 points, thirty-six lines of 46.
    auto runs = [](const MapList& l) {
        std::map<std::pair<size_t, wxString>, int> found;
        size_t length = 0;
        wxColour colour;
        for (const MapPoint& p : l)
        {
            if (p.type == kMapRun)
            {
                colour = p.colour;
                ++length;
                continue;
            }
            if (length)
                ++found[{length, colour.GetAsString(wxC2S_HTML_SYNTAX)}];
            length = 0;
        }
        if (length)
            ++found[{length, colour.GetAsString(wxC2S_HTML_SYNTAX)}];
        return found;
    };
    const std::map<std::pair<size_t, wxString>, int> expected{
        {{73, "#FF0000"}, 2}, {{73, "#00FFFF"}, 8}, {{46, "#00FF00"}, 36}};
    EXPECT_EQ(runs(list), expected);

    // Through the dialog's own button, for each format, with nothing ticked; read back.
    dialog->satelliteLon = -97;
    for (const wxString name : {"contours.maplist", "contours.kml", "contours.json", "contours.geojson"})
    {
        const wxString path = folder.File(name);
        SetFileDialogAnswer([&](const wxString& title) {
            EXPECT_EQ(title, "Select Output File..");
            return path;
        });
        RunModal(*dialog, [&](GeoMapDlg& d) {
            Press(d, d.saveContoursButton);
            PressButton(d, wxID_OK);
        });
        SetFileDialogAnswer(nullptr);
        EXPECT_EQ(dialog->lastDir, folder.Path()) << name;
        MapList back;
        ASSERT_TRUE(back.LoadFile(path)) << name;
        bool subSatellite = false;
        for (const MapPoint& p : back)
            subSatellite |= p.label == "Sub Satellite -97.0E" && std::fabs(p.longitude + 97) < 1e-6;
        EXPECT_TRUE(subSatellite) << name;
        if (name.EndsWith(".maplist"))
        {
            const auto found = runs(back);
            int rings = 0, lines = 0;
            for (const auto& [key, count] : found)
                (key.first == 73 ? rings : lines) += key.first == 73 || key.first == 46 ? count : 0;
            EXPECT_EQ(rings, 10);
            EXPECT_EQ(lines, 36);
        }
        if (name.EndsWith(".kml"))
        {
            // GDAL reads the file on its own: one LineString per ring and line.
            wxArrayString output, errors;
            ASSERT_EQ(wxExecute("ogrinfo -ro -al \"" + path + "\"", output, errors, wxEXEC_SYNC), 0);
            int lineStrings = 0, points = 0, subPoints = 0;
            for (const wxString& line : output)
            {
                const wxString t = wxString(line).Trim(false);
                lineStrings += t.StartsWith("LINESTRING");
                points += t.StartsWith("POINT");
                subPoints += t.Contains("Sub Satellite -97.0E");
            }
            EXPECT_EQ(lineStrings, 46);
            EXPECT_GE(points, 1);
            EXPECT_GE(subPoints, 1);
        }
        if (name.EndsWith(".json") || name.EndsWith(".geojson"))
        {
            wxArrayString output, errors;
            ASSERT_EQ(wxExecute("ogrinfo -ro -al \"" + path + "\"", output, errors, wxEXEC_SYNC), 0);
            // The runs come as one MultiLineString per colour: red, cyan and green.
            int subPoints = 0, multiLines = 0;
            for (const wxString& line : output)
            {
                subPoints += line.Contains("Sub Satellite -97.0E");
                multiLines += wxString(line).Trim(false).StartsWith("MULTILINESTRING");
            }
            EXPECT_GE(subPoints, 1);
            EXPECT_EQ(multiLines, 3);
        }
    }
}

// The GeoJSON export of satellites held anywhere from 97 W (or 263 E) round to 359.5 E: every
// position lies on the globe, as a finite longitude from 180 W to 180 E and latitude, no step
// of a line jumps across the map, and our own reader takes the file back.
TEST_F(GeoMapDlgTest, ContourExportAsGeoJSONStaysOnTheGlobeWhereverTheSatelliteIsHeld)
{
    TempFolder folder;
    for (const double satelliteLon : {263.0, 200.0, 359.5, -97.0, 180.0})
    {
        SCOPED_TRACE(testing::Message() << "satellite at " << satelliteLon);
        MapList list;
        BuildContourList(list, satelliteLon);
        const wxString path = folder.File("contours.json");
        list.SaveData(path, "//File created by test \n");
        Json::Value root;
        {
            wxFFileInputStream input(path, "rb");
            ASSERT_TRUE(wxJSONFile::LoadFromFile(input, root, path));
        }
        int positions = 0, badPositions = 0, jumps = 0;
        const auto check = [&](const Json::Value& position) {
            ++positions;
            const bool onGlobe = position.isArray() && position.size() >= 2 && position[0].isDouble() &&
                                 position[1].isDouble() && std::isfinite(position[0].asDouble()) &&
                                 std::isfinite(position[1].asDouble()) && std::fabs(position[0].asDouble()) <= 180 &&
                                 std::fabs(position[1].asDouble()) <= 90;
            if (!onGlobe && ++badPositions == 1)
                ADD_FAILURE() << "first position off the globe: " << position.toStyledString();
            return onGlobe;
        };
        for (const Json::Value& feature : root["features"])
        {
            const Json::Value& geometry = feature["geometry"];
            const std::string type = geometry["type"].asString();
            if (type == "Point")
                check(geometry["coordinates"]);
            else if (type == "MultiPoint")
                for (const Json::Value& position : geometry["coordinates"])
                    check(position);
            else if (type == "MultiLineString")
                for (const Json::Value& line : geometry["coordinates"])
                {
                    bool lastOnGlobe = false;
                    for (Json::ArrayIndex k = 0; k < line.size(); ++k)
                    {
                        const bool onGlobe = check(line[k]);
                        if (onGlobe && lastOnGlobe && std::fabs(line[k][0].asDouble() - line[k - 1][0].asDouble()) >= 180)
                            ++jumps;
                        lastOnGlobe = onGlobe;
                    }
                }
        }
        EXPECT_GT(positions, 46 * 46);
        EXPECT_EQ(badPositions, 0);
        EXPECT_EQ(jumps, 0);
        MapList back;
        EXPECT_TRUE(back.LoadFile(path));
        EXPECT_GT(back.size(), 46u * 46u);
    }
}

TEST_F(GeoMapDlgTest, SaveImageProposesASafeNameAndWritesTheCurrentPicture)
{
    TempFolder folder;
    EXPECT_EQ(dialog->DefaultImageName(), "GeoMapImage-Sydney");
    dialog->siteName = wxString();
    EXPECT_EQ(dialog->DefaultImageName(), "GeoMapImage");
    dialog->siteName = "Perth: \"West\" / <1>";
    const wxString proposed = dialog->DefaultImageName();
    EXPECT_TRUE(proposed.StartsWith("GeoMapImage-Perth")) << proposed;
    for (const char bad : {':', '"', '/', '<', '>', ' '})
        EXPECT_EQ(proposed.find(bad), wxString::npos) << proposed;
    const wxString path = folder.File("map.png");
    dialog->showElevationContours = true;
    RunModal(*dialog, [&](GeoMapDlg& d) {
        SetFileDialogAnswer([&](const wxString& title) {
            EXPECT_EQ(title, "Save Image As ...");
            return path;
        });
        Press(d, d.saveImageButton);
        SetFileDialogAnswer(nullptr);
        PressButton(d, wxID_CANCEL);
    });
    wxImage image;
    ASSERT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(image.GetWidth(), dialog->mapPanel->bufferMaxX + 1);
    EXPECT_GT(ColourCounts(image).at("red"), 50);
    EXPECT_EQ(dialog->lastDir, folder.Path());
}

TEST_F(MainFrameTest, WorldMapClickSetsTheSiteInWholeMinutesWithTheTerrainAltitude)
{
    MakeFrame();
    ASSERT_TRUE(frame->topo.loaded);
    ASSERT_TRUE(frame->mapButton->IsEnabled());
    std::vector<wxString> questions;
    frame->answerQuestion = [&](const wxString& question) {
        questions.push_back(question);
        return wxYES;
    };
    // 33 59' 45" S, 150 30' 10" E: a clicked point inland of Sydney.
    const double lat = -(33 + 59 / 60.0 + 45 / 3600.0), lon = 150 + 30 / 60.0 + 10 / 3600.0;
    int help = -1;
    frame->showWorldMap = [&](GeoMapDlg& dialog) {
        EXPECT_DOUBLE_EQ(dialog.siteLat, frame->siteLatitude);
        EXPECT_DOUBLE_EQ(dialog.satelliteLon, 180);
    };
    WhenModal act([&](wxDialog& d) {
        auto& dialog = static_cast<GeoMapDlg&>(d);
        help = frame->helpContext;
        dialog.siteLat = lat;
        dialog.siteLon = lon;
        dialog.locationChanged = true;
        dialog.satLonCtrl->SetValue("-20.5");
        PressButton(dialog, wxID_OK);
    });
    OpenWorldMap(frame);
    ASSERT_TRUE(act.Fired());
    EXPECT_EQ(help, 4);
    EXPECT_EQ(frame->helpContext, 0);
    EXPECT_TRUE(frame->siteName.empty());
    EXPECT_EQ(frame->latDegCtrl->GetValue(), "33");
    EXPECT_EQ(frame->latMinCtrl->GetValue(), "60");
    EXPECT_EQ(frame->latSecCtrl->GetValue(), "0");
    EXPECT_EQ(frame->lonMinCtrl->GetValue(), "30");
    EXPECT_EQ(frame->lonSecCtrl->GetValue(), "0");
    // The recalculation reads 33 60' as 34 degrees.
    EXPECT_NEAR(frame->siteLatitude, -34.0, 1e-9);
    EXPECT_NEAR(frame->siteLongitude, 150.5, 1e-9);
    // The terrain height of the clicked point, before rounding, asked for and taken.
    const double height = frame->topo.Height(lat, lon);
    ASSERT_NE(height, 0.0);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].Contains(wxString::Format("%1.0f metres", height * 1000.0)));
    EXPECT_NEAR(frame->siteAltitude, height * 1000.0, 1e-6);
    EXPECT_FALSE(frame->satEast);
    EXPECT_DOUBLE_EQ(frame->satLongitude, 20.5);
    EXPECT_TRUE(frame->satWestRadio->GetValue());
}

// At 89 59 59.99 N 0 0 1 W, 0.3 m from the pole, a satellite at 180 E stands 1" west of the
// site's north (359.99972 from the vectors): the map reads it 0.0, as north reads everywhere.
TEST_F(MainFrameTest, WorldMapReadsNorthAsZero)
{
    MakeFrame();
    TypeSite(frame, {"89", "59", "59.99"}, true, {"0", "0", "1"}, false);
    ASSERT_DOUBLE_EQ(frame->satLongitude, 180.0);
    const double reference =
        earth::SatelliteAzimuthDeg(90 - 0.01 / 3600, -1 / 3600.0, frame->siteAltitudeKm, 0, 180);
    ASSERT_GT(reference, 359.95); // north, at one decimal
    wxString shown;
    WhenModal act([&](wxDialog& d) {
        shown = static_cast<GeoMapDlg&>(d).azCtrl->GetValue();
        PressButton(d, wxID_CANCEL);
    });
    OpenWorldMap(frame);
    ASSERT_TRUE(act.Fired());
    EXPECT_EQ(shown, "  0.0");
}

TEST_F(MainFrameTest, WorldMapCancelKeepsOnlyTheFlagsAndZeroComesBackWest)
{
    MakeFrame();
    const double lat = frame->siteLatitude, sat = frame->satLongitude;
    {
        WhenModal act([&](wxDialog& d) {
            auto& dialog = static_cast<GeoMapDlg&>(d);
            dialog.elevationCheck->SetValue(true);
            wxCommandEvent tick(wxEVT_CHECKBOX, dialog.elevationCheck->GetId());
            dialog.GetEventHandler()->ProcessEvent(tick);
            Click(dialog, 10, 10);
            dialog.satLonCtrl->SetValue("12");
            PressButton(dialog, wxID_CANCEL);
        });
        OpenWorldMap(frame);
        ASSERT_TRUE(act.Fired());
    }
    EXPECT_TRUE(frame->mapShowFlags[1]);
    EXPECT_FALSE(frame->mapShowFlags[0]);
    EXPECT_DOUBLE_EQ(frame->siteLatitude, lat);
    EXPECT_DOUBLE_EQ(frame->satLongitude, sat);

    // The flags go back in next time; a satellite at 0 comes back as 0 W.
    {
        WhenModal act([&](wxDialog& d) {
            auto& dialog = static_cast<GeoMapDlg&>(d);
            EXPECT_TRUE(dialog.elevationCheck->GetValue());
            dialog.satLonCtrl->SetValue("0");
            PressButton(dialog, wxID_OK);
        });
        OpenWorldMap(frame);
        ASSERT_TRUE(act.Fired());
    }
    EXPECT_DOUBLE_EQ(frame->satLongitude, 0);
    EXPECT_FALSE(frame->satEast);
    EXPECT_DOUBLE_EQ(frame->siteLatitude, lat);
}

TEST_F(GeoMapDlgTest, WrongLongitudeKeepsTheSatelliteAndOKWaitsForANumber)
{
    // No test hook: the missing map is told by a real desktop notice, which must not disturb.
    dialog->notifyHook = nullptr;
    dialog->hiresMapPath = "/nonexistent/map2048.jpg";
    const int result = RunModal(*dialog, [&](GeoMapDlg& d) {
        Press(d, d.zoomInButton);
        EXPECT_FALSE(d.zoomed);
        for (const wxString text : {"", "-", "abc", "12..5", "1e3"})
        {
            // OK does not close on a text that is no number...
            d.satLonCtrl->SetValue(text);
            PressButton(d, wxID_OK);
            ProcessQueuedEvents();
            EXPECT_TRUE(d.IsModal()) << text;
            // ...and a redraw keeps the satellite and shows its longitude again.
            wxCommandEvent tick(wxEVT_CHECKBOX, d.gridCheck->GetId());
            d.GetEventHandler()->ProcessEvent(tick);
            EXPECT_EQ(d.satelliteLon, 156) << text;
            EXPECT_EQ(d.satLonCtrl->GetValue(), "156") << text;
        }
        d.satLonCtrl->SetValue("-97,5");
        PressButton(d, wxID_OK);
        EndIfStillOpen(d);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_DOUBLE_EQ(dialog->satelliteLon, -97.5);
}

// A longitude the main window could not take, or no number, is named once where it is typed,
// and the field shows the satellite kept; the message box giving the focus back says nothing
// more, and OK does not take it.
TEST_F(GeoMapDlgTest, RefusedLongitudeIsNamedOnceAndTheKeptOneShown)
{
    dialog->notifyHook = nullptr;
    RunModal(*dialog, [&](GeoMapDlg& d) {
        for (const wxString text : {"361", "-361", "1e20", "nan", "", "-"})
        {
            SCOPED_TRACE(text.ToStdString());
            d.satLonCtrl->ChangeValue(text);
            LogCapture log;
            wxChildFocusEvent leave(d.gridCheck);
            d.ProcessWindowEvent(leave);
            EXPECT_EQ(log.entries.size(), 1u) << log.AllText();
            if (log.entries.empty())
                continue;
            EXPECT_EQ(log.entries[0].level, wxLOG_Error);
            EXPECT_EQ(log.entries[0].text, "Satellite longitude: \"" + text +
                                               "\" is not a number from -360 to 360; the previous value is kept.");
            EXPECT_EQ(d.satelliteLon, 156);
            EXPECT_EQ(d.satLonCtrl->GetValue(), "156");
            wxChildFocusEvent back(d.satLonCtrl);
            d.ProcessWindowEvent(back);
            EXPECT_EQ(log.entries.size(), 1u) << log.AllText();
        }
        // OK says it once too, and stays open on the kept longitude.
        d.satLonCtrl->ChangeValue("361");
        {
            LogCapture log;
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            d.ProcessWindowEvent(ok);
            ProcessQueuedEvents();
            EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
            EXPECT_TRUE(d.IsModal());
            EXPECT_EQ(d.satLonCtrl->GetValue(), "156");
        }
        // The ends of the range are taken.
        d.satLonCtrl->ChangeValue("-360");
        PressButton(d, wxID_OK);
        EndIfStillOpen(d);
    });
    EXPECT_EQ(dialog->satelliteLon, -360);
}

// The main window never receives a longitude it would refuse: before, it took 361 from the map
// and then refused it at every recalculation, each message box's closing starting the next.
TEST_F(MainFrameTest, WorldMapLongitudeOutOfRangeNeverReachesTheMainWindow)
{
    MakeFrame();
    const double sat = frame->satLongitude;
    const bool east = frame->satEast;
    LogCapture log;
    {
        WhenModal act([&](wxDialog& d) {
            auto& dialog = static_cast<GeoMapDlg&>(d);
            dialog.satLonCtrl->ChangeValue("361");
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            dialog.ProcessWindowEvent(ok);
            // A second OK takes the longitude the field shows again.
            PressButton(dialog, wxID_OK);
            EndIfStillOpen(dialog);
        });
        OpenWorldMap(frame);
        ASSERT_TRUE(act.Fired());
    }
    EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_DOUBLE_EQ(frame->satLongitude, sat);
    EXPECT_EQ(frame->satEast, east);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(frame->TransferDataFromWindow());
    EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
}

// "Sydney.v2" is saved as "Sydney.v2.png", a file the dialog never asked about: the user is asked
// before it is replaced, and No leaves it.
TEST_F(GeoMapDlgTest, SaveImageAsksBeforeReplacingTheNameWithPngAdded)
{
    TempFolder folder;
    const wxString written = folder.File("Sydney.v2.png");
    ASSERT_TRUE(WriteWholeFile(written, "the user's picture"));
    std::vector<wxString> questions;
    DialogAnswers answers([&](wxDialog* shown) {
        if (auto* box = dynamic_cast<wxMessageDialog*>(shown))
        {
            questions.push_back(box->GetMessage());
            return static_cast<int>(wxID_NO);
        }
        return static_cast<int>(wxID_NONE);
    });
    int shown = 0;
    RunModal(*dialog, [&](GeoMapDlg& d) {
        SetFileDialogAnswer([&](const wxString&) { return ++shown == 1 ? folder.File("Sydney.v2") : wxString(); });
        Press(d, d.saveImageButton);
        SetFileDialogAnswer(nullptr);
        PressButton(d, wxID_CANCEL);
    });
    EXPECT_EQ(questions,
              std::vector<wxString>{"File '" + written + "' already exists, do you really want to overwrite it?"});
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(ReadWholeFile(written) == "the user's picture") << "the picture was replaced";
}

TEST_F(GeoMapDlgTest, ImageThatCannotBeWrittenIsReported)
{
    // A folder where the image should go: the save dialog lets the name pass, the write fails.
    TempFolder folder;
    const wxString path = folder.File("taken.png");
    ASSERT_TRUE(wxFileName::Mkdir(path));
    LogCapture log;
    RunModal(*dialog, [&](GeoMapDlg& d) {
        SetFileDialogAnswer([&](const wxString&) { return path; });
        Press(d, d.saveImageButton);
        SetFileDialogAnswer(nullptr);
        PressButton(d, wxID_CANCEL);
    });
    ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_EQ(log.entries.back().text, "Error Writing to File:\n" + path);
}

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "CitySelectDlg.h"
#include "EphemDat.h"
#include "FileCommonGui.h"
#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "MapList.h"
#include "ModalTestSupport.h"
#include "Platform.h"
#include "PickerListCtrl.h"
#include "SatSelectDlg.h"
#include "TLEList.h"

namespace
{
// Answers the file dialogs with the given paths in turn and notes their titles.
struct FileAnswers
{
    std::vector<wxString> paths;
    std::vector<wxString> titles;
    FileAnswers(std::initializer_list<wxString> answers) : paths(answers)
    {
        SetFileDialogAnswer([this](const wxString& title) {
            titles.push_back(title);
            if (titles.size() > paths.size())
                return wxString();
            return paths[titles.size() - 1];
        });
    }
    ~FileAnswers() { SetFileDialogAnswer(nullptr); }
};

// The row of a picker's list whose first column reads text; -1 when none.
long RowOf(const wxListCtrl& list, const wxString& text)
{
    for (long row = 0; row < list.GetItemCount(); ++row)
    {
        if (list.GetItemText(row, 0) == text)
            return row;
    }
    return -1;
}

// The main window's help topic while its last picker was open.
int helpWhilePicking = -2;

// In the modal picker that opens: selects the row that reads text (after typing filter into
// a satellite picker) and presses OK; Cancel when text is empty.
WhenModal ChooseInPicker(const wxString& text, const wxString& filter = wxString(),
                         const wxString& screenshot = wxString())
{
    return WhenModal([text, filter, screenshot](wxDialog& dialog) {
        if (!screenshot.empty())
        {
            SaveWindowPicture(dialog, screenshot);
        }
        if (auto* frame = dynamic_cast<MainFrame*>(dialog.GetParent()))
            helpWhilePicking = frame->helpContext;
        wxListCtrl* list = nullptr;
        if (auto* sats = dynamic_cast<SatSelectDlg*>(&dialog))
        {
            if (!filter.empty())
                sats->filterText->SetValue(filter);
            list = sats->listCtrl;
        }
        else if (auto* cities = dynamic_cast<CitySelectDlg*>(&dialog))
            list = cities->listCtrl;
        const long row = list && !text.empty() ? RowOf(*list, text) : -1;
        if (row < 0)
        {
            PressButton(dialog, wxID_CANCEL);
            return;
        }
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        PressButton(dialog, wxID_OK);
    });
}

wxString RealTLEFile()
{
    return wxString(ORVANTA_TEST_DATA) + "/tle/geo-2026-08.txt";
}

void RunCommand(MainFrame* frame, int command)
{
    wxCommandEvent event(wxEVT_MENU, command);
    frame->ProcessWindowEvent(event);
    ProcessQueuedEvents();
}

wxString SiteTitle(MainFrame* frame)
{
    return frame->siteBoxSizer->GetStaticBox()->GetLabel();
}

wxString SatTitle(MainFrame* frame)
{
    return frame->satBoxSizer->GetStaticBox()->GetLabel();
}
} // namespace

TEST_F(MainFrameTest, MajorCitySetsTheSiteAndATerrainAltitudeNeverBelowSeaLevel)
{
    MakeFrame();
    ASSERT_TRUE(frame->topo.loaded);
    {
        auto pick = ChooseInPicker("Sydney", wxString(), "CitySelectDlgMajorCities.png");
        RunCommand(frame, ID_MAJOR_CITY);
        ASSERT_TRUE(pick.Fired());
    }
    EXPECT_EQ(helpWhilePicking, 11);
    EXPECT_EQ(frame->siteName, "Sydney");
    EXPECT_EQ(SiteTitle(frame), "Earth Station Coordinates: (Sydney)");
    EXPECT_NEAR(frame->siteLatitude, -33.86785, 1e-6);
    EXPECT_NEAR(frame->siteLongitude, 151.20732, 1e-6);
    EXPECT_EQ(frame->latDegCtrl->GetValue(), "33");
    EXPECT_EQ(frame->latMinCtrl->GetValue(), "52");
    // The city file says 58 m; the terrain model's height is taken instead.
    EXPECT_DOUBLE_EQ(frame->siteAltitude, std::max(0.0, frame->topo.Height(-33.86785, 151.20732)) * 1000.0);
    EXPECT_EQ(frame->helpContext, 0);

    // A city whose terrain cell lies below sea level gets 0 m, without a question.
    MapList cities;
    ASSERT_TRUE(cities.LoadFile(ResourceFile("majorcities.txt")));
    wxString below;
    for (const MapPoint& point : cities)
    {
        if (point.latitude >= -90 && frame->topo.Height(point.latitude, point.longitude) < 0)
        {
            below = point.label.BeforeLast(',');
            break;
        }
    }
    ASSERT_FALSE(below.empty()) << "no city below sea level in the terrain model";
    int questions = 0;
    frame->answerQuestion = [&](const wxString&) { return ++questions, wxYES; };
    {
        auto pick = ChooseInPicker(below);
        RunCommand(frame, ID_MAJOR_CITY);
        ASSERT_TRUE(pick.Fired());
    }
    EXPECT_EQ(frame->siteName, below);
    EXPECT_DOUBLE_EQ(frame->siteAltitude, 0.0);
    EXPECT_EQ(questions, 0);

    // Cancel keeps everything.
    {
        auto cancel = ChooseInPicker("");
        RunCommand(frame, ID_MAJOR_CITY);
        ASSERT_TRUE(cancel.Fired());
    }
    EXPECT_EQ(frame->siteName, below);
}

TEST_F(MainFrameTest, UserSiteTakesItsAltitudeOrAsksForTheTerrainOne)
{
    MakeFrame();
    const wxString sites = home.File("sites.maplist");
    ASSERT_TRUE(WriteWholeFile(sites, "-35.28,149.13,,\"Canberra site\"\n"
                                      "-33.80,151.00,0,\"Zero site\"\n"
                                      "-31.95,115.86,123,\"Perth site\"\n"));
    std::vector<wxString> questions;
    frame->answerQuestion = [&](const wxString& question) {
        questions.push_back(question);
        return wxNO;
    };
    struct Case
    {
        wxString name;
        double altitude;
        bool asks;
    };
    for (const Case& c : {Case{"Canberra site", 0.0, true}, Case{"Zero site", 0.0, false}, Case{"Perth site", 123.0, false}})
    {
        questions.clear();
        frame->siteAltitude = 55;
        frame->TransferDataToWindow();
        FileAnswers answers{sites};
        auto pick = ChooseInPicker(c.name);
        RunCommand(frame, ID_USER_SITE);
        ASSERT_TRUE(pick.Fired()) << c.name;
        EXPECT_EQ(helpWhilePicking, 12);
        EXPECT_EQ(answers.titles, std::vector<wxString>{"Select User Input File..."});
        EXPECT_EQ(frame->siteName, c.name);
        EXPECT_EQ(SiteTitle(frame), "Earth Station Coordinates: (" + c.name + ")");
        EXPECT_DOUBLE_EQ(frame->siteAltitude, c.altitude) << c.name;
        EXPECT_EQ(frame->altitudeCtrl->GetValue(), wxString::Format("%g", c.altitude));
        ASSERT_EQ(questions.size(), c.asks ? 1u : 0u) << c.name;
        if (c.asks)
        {
            EXPECT_TRUE(questions[0].StartsWith("Selected Location does not include valid altitude data.\n\n"
                                                "The estimated altitude from ITU-R data is "))
                << questions[0];
            EXPECT_TRUE(questions[0].EndsWith(" metres.\n\nDo you want to use this altitude?\n"));
        }
    }
    EXPECT_EQ(frame->lastPath, home.Path());
}

// A height is taken only where the file gives it above sea level; a line or polygon is offered
// by its first position, under its name.
TEST_F(MainFrameTest, UserSiteTakesHeightsAboveSeaLevelAndLinesByTheirFirstPosition)
{
    MakeFrame();
    const wxString kml = home.File("sites.kml");
    ASSERT_TRUE(WriteWholeFile(
        kml, "<kml><Document>\n"
             "<Placemark><name>Absolute</name><Point><altitudeMode>absolute</altitudeMode>"
             "<coordinates>149.13,-35.28,25</coordinates></Point></Placemark>\n"
             "<Placemark><name>Clamped</name><Point><coordinates>149.2,-35.3,30</coordinates></Point></Placemark>\n"
             "<Placemark><name>Relative</name><Point><altitudeMode>relativeToGround</altitudeMode>"
             "<coordinates>149.3,-35.4,12.5</coordinates></Point></Placemark>\n"
             "<Placemark><name>Path</name><LineString><altitudeMode>absolute</altitudeMode>"
             "<coordinates>150,-34,40 151,-34.5,50</coordinates></LineString></Placemark>\n"
             "</Document></kml>\n"));
    const wxString json = home.File("roads.geojson");
    ASSERT_TRUE(WriteWholeFile(json, R"({"type":"Feature","properties":{"name":"Road"},)"
                                     R"("geometry":{"type":"LineString","coordinates":[[150.5,-33.5,70],[151,-33,80]]}})"));
    std::vector<wxString> questions;
    frame->answerQuestion = [&](const wxString& question) {
        questions.push_back(question);
        return wxNO;
    };
    struct Case
    {
        wxString path, name;
        double latitude, longitude, altitude;
        bool asks;
    };
    const Case cases[] = {
        {kml, "Absolute", -35.28, 149.13, 25, false}, {kml, "Clamped", -35.3, 149.2, 0, true},
        {kml, "Relative", -35.4, 149.3, 0, true},     {kml, "Path", -34, 150, 40, false},
        {json, "Road", -33.5, 150.5, 70, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        questions.clear();
        FileAnswers answers{c.path};
        auto pick = ChooseInPicker(c.name);
        RunCommand(frame, ID_USER_SITE);
        ASSERT_TRUE(pick.Fired());
        EXPECT_EQ(frame->siteName, c.name);
        EXPECT_NEAR(frame->siteLatitude, c.latitude, 1e-9);
        EXPECT_NEAR(frame->siteLongitude, c.longitude, 1e-9);
        EXPECT_DOUBLE_EQ(frame->siteAltitude, c.altitude);
        EXPECT_EQ(questions.size(), c.asks ? 1u : 0u);
    }
}

// A file may give an altitude the Altitude field refuses (it takes -1000 to 100000 m). Taken,
// it was refused at every recalculation, and each message box's closing started the next: the
// window could not be used again. It counts as no altitude, said so in the terrain question;
// the ends of the range are taken as they stand, and the field's own rounding judges. Every map
// format the picker reads.
TEST_F(MainFrameTest, UserSiteAltitudeTheFieldRefusesCountsAsNone)
{
    MakeFrame();
    ASSERT_TRUE(frame->topo.loaded);
    auto point = [](const wxString& name, const wxString& altitude) {
        return R"({"type":"Feature","properties":{"name":")" + name +
               R"("},"geometry":{"type":"Point","coordinates":[149.13,-35.28,)" + altitude + "]}}";
    };
    struct Case
    {
        wxString file, text, name;
        double altitude; // -1: none, the terrain is offered
        wxString value;  // the refused altitude the question names
    };
    const Case cases[] = {
        {"high.geojson", point("High", "100001"), "High", -1, "100001"},
        {"low.gpx",
         "<gpx><wpt lat=\"-35.28\" lon=\"149.13\"><ele>-1001</ele><name>Low</name></wpt></gpx>", "Low", -1,
         "-1001"},
        {"high.kml",
         "<kml><Placemark><name>High</name><Point><altitudeMode>absolute</altitudeMode>"
         "<coordinates>149.13,-35.28,100001</coordinates></Point></Placemark></kml>",
         "High", -1, "100001"},
        {"high.maplist.txt", "-35.28,149.13,100001,\"High\"\n", "High", -1, "100001"},
        {"top.geojson", point("Top", "100000"), "Top", 100000, ""},
        {"bottom.gpx",
         "<gpx><wpt lat=\"-35.28\" lon=\"149.13\"><ele>-1000</ele><name>Bottom</name></wpt></gpx>", "Bottom",
         -1000, ""},
        // Judged as the field shows it, to six decimals: this one reads 100000 there.
        {"just.gpx", "<gpx><wpt lat=\"-35.28\" lon=\"149.13\"><ele>100000.0000004</ele><name>Just</name></wpt></gpx>",
         "Just", 100000.0000004, ""},
        {"over.gpx", "<gpx><wpt lat=\"-35.28\" lon=\"149.13\"><ele>100000.0000006</ele><name>Over</name></wpt></gpx>",
         "Over", -1, "100000.000001"},
        // Far below the range, past the value that marks no altitude, and still named.
        {"deep.gpx", "<gpx><wpt lat=\"-35.28\" lon=\"149.13\"><ele>-12000</ele><name>Deep</name></wpt></gpx>", "Deep",
         -1, "-12000"},
    };
    std::vector<wxString> questions;
    frame->answerQuestion = [&](const wxString& question) {
        questions.push_back(question);
        return wxNO;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const wxString path = home.File(c.file);
        ASSERT_TRUE(WriteWholeFile(path, c.text.utf8_string()));
        frame->altitudeCtrl->ChangeValue("250");
        Recalculate();
        questions.clear();
        LogCapture log;
        {
            FileAnswers answers{path};
            auto pick = ChooseInPicker(c.name);
            RunCommand(frame, ID_USER_SITE);
            ASSERT_TRUE(pick.Fired());
        }
        EXPECT_EQ(frame->siteName, c.name);
        if (c.altitude == -1)
        {
            ASSERT_EQ(questions.size(), 1u);
            EXPECT_TRUE(questions[0].StartsWith("Selected Location does not include valid altitude data: " + c.value +
                                                " metres lies outside -1000 to 100000 metres.\n\nThe estimated "
                                                "altitude from ITU-R data is "))
                << questions[0];
            EXPECT_EQ(frame->siteAltitude, 0.0);
        }
        else
        {
            EXPECT_TRUE(questions.empty());
            // A focus change may already have read the field's six decimals back.
            EXPECT_NEAR(frame->siteAltitude, c.altitude, 1e-6);
        }
        // Focus changes, as closing a box makes them, refuse nothing; typed input is taken.
        for (int round = 0; round < 3; ++round)
        {
            wxChildFocusEvent focus(frame->latDegCtrl);
            frame->GetEventHandler()->ProcessEvent(focus);
            ProcessQueuedEvents();
        }
        frame->altitudeCtrl->ChangeValue("42");
        Recalculate();
        EXPECT_EQ(frame->siteAltitude, 42.0);
        // Only the pressure model's own warning of an altitude above 10 km may come.
        for (const auto& entry : log.entries)
            EXPECT_TRUE(entry.text.Contains("only valid for altitudes<10km")) << entry.text;
    }
}

// At sea the terrain offers no height and no question is asked: an altitude the file gave and the
// field refuses is still named, once, with what became of it; a point without one says nothing.
TEST_F(MainFrameTest, UserSiteAtSeaNamesTheAltitudeItDidNotTake)
{
    MakeFrame();
    ASSERT_TRUE(frame->topo.loaded);
    ASSERT_EQ(frame->topo.UnroundedHeight(-40, -150), 0.0);
    const struct Case
    {
        const char* ele;
        const char* said; // nullptr: nothing
    } cases[] = {
        {"<ele>100001</ele>", "Selected Location does not include valid altitude data: 100001 metres lies outside -1000 "
                              "to 100000 metres.\n\nThe location lies at sea: the altitude is set to 0 metres."},
        {"<ele>-1000.0000006</ele>", "Selected Location does not include valid altitude data: -1000.000001 metres lies "
                                     "outside -1000 to 100000 metres.\n\nThe location lies at sea: the altitude is "
                                     "set to 0 metres."},
        {"<ele>-9999</ele>", nullptr},
        {"", nullptr},
    };
    std::vector<wxString> questions;
    frame->answerQuestion = [&](const wxString& question) {
        questions.push_back(question);
        return wxYES;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ele);
        const wxString path = home.File("sea.gpx");
        ASSERT_TRUE(WriteWholeFile(path, std::string("<gpx><wpt lat=\"-40\" lon=\"-150\">") + c.ele +
                                             "<name>Sea</name></wpt></gpx>"));
        frame->altitudeCtrl->ChangeValue("250");
        Recalculate();
        LogCapture log;
        {
            FileAnswers answers{path};
            auto pick = ChooseInPicker("Sea");
            RunCommand(frame, ID_USER_SITE);
            ASSERT_TRUE(pick.Fired());
        }
        EXPECT_TRUE(questions.empty());
        EXPECT_EQ(frame->siteAltitude, 0.0);
        if (!c.said)
        {
            EXPECT_TRUE(log.entries.empty()) << log.AllText();
            continue;
        }
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].level, wxLOG_Warning);
        EXPECT_EQ(log.entries[0].text, c.said);
    }
}

TEST_F(MainFrameTest, AltitudeEstimateOffersTheTerrainHeight)
{
    MakeFrame();
    wxString asked;
    frame->answerQuestion = [&](const wxString& question) {
        asked = question;
        return wxYES;
    };
    RunCommand(frame, ID_ITU_ALTITUDE);
    const double height = frame->topo.Height(-34, 151);
    ASSERT_NE(height, 0.0);
    EXPECT_EQ(asked, wxString::Format("The estimated altitude from ITU-R data is %1.0f metres.\n\n"
                                      "Do you want to use this altitude?\n",
                                      height * 1000.0));
    EXPECT_DOUBLE_EQ(frame->siteAltitude, height * 1000.0);
}

// The question gives the height as it prints it, with "metre" after 1 and -1 (it said "1 metres"),
// whatever the height before rounding.
TEST_F(MainFrameTest, AltitudeEstimateSaysMetreAfterOne)
{
    MakeFrame(true, true);
    ASSERT_TRUE(models->topo.loaded);
    // 34 S 150 59' 30" E lies half a grid step south of a node row and 0.4 of a step east of a
    // node column: the 4 x 4 nodes around it are rows 1488..1491 and columns 3972..3975.
    frame->latDeg = 34, frame->latMin = 0, frame->latSec = 0, frame->siteNorth = false;
    frame->lonDeg = 150, frame->lonMin = 59, frame->lonSec = 30, frame->siteEast = true;
    frame->TransferDataToWindow();
    const struct
    {
        const char* heights;
        std::function<int(int column)> node; // column 0..3 of the 4 x 4
        const char* said;
    } cases[] = {
        {"1 m all round", [](int) { return 1; }, "1 metre"},
        {"-1 m all round", [](int) { return -1; }, "-1 metre"},
        {"2 m all round", [](int) { return 2; }, "2 metres"},
        {"rising 1 m a column: 1.4 m at the site", [](int column) { return column; }, "1 metre"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.heights);
        for (int row = 1488; row <= 1491; ++row)
            for (int column = 0; column < 4; ++column)
                models->topo.heights[row][3972 + column] = static_cast<std::int16_t>(c.node(column));
        wxString asked;
        frame->answerQuestion = [&](const wxString& question) {
            asked = question;
            return wxNO;
        };
        RunCommand(frame, ID_ITU_ALTITUDE);
        EXPECT_EQ(asked, wxString("The estimated altitude from ITU-R data is ") + c.said +
                             ".\n\nDo you want to use this altitude?\n");
    }
}

// Only the open sea, where the grid is 0 all round, sets the altitude to 0 without a question;
// a site on land whose terrain height only rounds to 0 m is asked about, and No keeps its own.
TEST_F(MainFrameTest, AltitudeEstimateAsksUnlessTheGridIsZeroAllRound)
{
    MakeFrame();
    ASSERT_TRUE(frame->topo.loaded);
    struct Case
    {
        const char* where;
        double lat, lon;
        bool asks;
        double altitudeAfterNo;
    } cases[] = {
        {"Sydney's city centre, on land, a few cm above the grid's 0", -33.86785, 151.20732, true, 55.0},
        {"the Tasman Sea, far from any coast", -36.0, 160.0, false, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        ASSERT_EQ(frame->topo.Height(c.lat, c.lon), 0.0) << "the case needs a height that reads 0 m";
        frame->siteLatitude = c.lat;
        frame->siteLongitude = c.lon;
        frame->siteAltitude = 55;
        frame->siteAltitudeKm = 0.055;
        frame->SiteToDMS();
        frame->TransferDataToWindow();
        std::vector<wxString> questions;
        frame->answerQuestion = [&](const wxString& question) {
            questions.push_back(question);
            return wxNO;
        };
        RunCommand(frame, ID_ITU_ALTITUDE);
        ASSERT_EQ(questions.size(), c.asks ? 1u : 0u);
        if (c.asks)
        {
            EXPECT_TRUE(questions[0].StartsWith("The estimated altitude from ITU-R data is 0 metres.")) << questions[0];
        }
        EXPECT_DOUBLE_EQ(frame->siteAltitude, c.altitudeAfterNo);
        EXPECT_EQ(frame->altitudeCtrl->GetValue(), wxString::Format("%g", c.altitudeAfterNo));
    }
}

TEST_F(MainFrameTest, AnEmptyOrUnreadableSiteFileIsReportedWithoutAnEmptyPicker)
{
    MakeFrame();
    const wxString empty = home.File("empty.maplist");
    ASSERT_TRUE(WriteWholeFile(empty, ""));
    const wxString unlabelled = home.File("unlabelled.maplist");
    ASSERT_TRUE(WriteWholeFile(unlabelled, "-35.28,149.13\n-35.30,149.20\n"));
    // Bytes that are no text (0x81 and 0x90 have no character in code page 1252).
    const wxString binary = home.File("picture.maplist");
    ASSERT_TRUE(WriteWholeFile(binary, std::string("\x89PNG\r\n\x1A\n\0\0\x01\x90\x81", 13)));
    for (const wxString& path : {empty, unlabelled, binary, home.File("missing.maplist")})
    {
        FileAnswers answers{path};
        LogCapture log;
        auto pick = ChooseInPicker("");
        RunCommand(frame, ID_USER_SITE);
        EXPECT_FALSE(pick.Fired()) << path;
        EXPECT_EQ(log.ErrorCount(), 1u) << path << log.AllText();
        EXPECT_TRUE(log.AllText().Contains(path)) << log.AllText();
        if (path == empty || path == binary)
        {
            EXPECT_TRUE(log.AllText().StartsWith("No points found in file:")) << log.AllText();
        }
        // Points were read, but none can be offered: no fault of the disk.
        if (path == unlabelled)
        {
            EXPECT_TRUE(log.AllText().StartsWith("No labelled sites found in file:\n" + path + "\n")) << log.AllText();
        }
    }
}

// The real geostationary file: the picked set's mean longitude over a day to 0.1 degree and its
// largest latitude to 0.001 degree, against python3-sgp4 2.15 positions (hourly samples, the
// mean on the circle with the IAU-82 sidereal time, from tools/gen_satlist_reference.py; the
// latitudes asin(z/r) of the same samples).
TEST_F(MainFrameTest, TLEFromTheRealFileSetsLongitudeAndInclination)
{
    MakeFrame();
    struct Case
    {
        wxString name;
        double longitude;   // rounded to 0.1
        double maxLatitude; // reference to 4 decimals
    };
    const Case cases[] = {
        {"NSS-11", 176.0, 2.3074},
        {"INTELSAT 10-02", 359.0, 0.0379}, // at 359 degrees: the spread is taken across 0
    };
    for (const Case& c : cases)
    {
        FileAnswers answers{RealTLEFile()};
        auto pick = ChooseInPicker(c.name, c.name, "SatSelectDlg" + c.name + ".png");
        LogCapture log;
        RunCommand(frame, ID_SAT_FROM_TLE);
        ASSERT_TRUE(pick.Fired());
        EXPECT_EQ(helpWhilePicking, 13);
        EXPECT_EQ(log.entries.size(), 0u) << log.AllText();
        EXPECT_EQ(answers.titles, std::vector<wxString>{"Select TLE Input File..."});
        EXPECT_EQ(frame->satName, c.name);
        EXPECT_EQ(SatTitle(frame), "Satellite Coordinates: (" + c.name + ")");
        EXPECT_NEAR(frame->satLongitude, c.longitude, 1e-9) << c.name;
        EXPECT_TRUE(frame->satEast);
        EXPECT_TRUE(frame->inclinedOrbit);
        EXPECT_TRUE(frame->inclinationCtrl->IsEnabled());
        EXPECT_NEAR(frame->inclination, c.maxLatitude, 0.001) << c.name;
        EXPECT_EQ(frame->helpContext, 0);
    }
    EXPECT_EQ(frame->satPath, RealTLEFile().BeforeLast('/'));

    // A drifting set (2 degrees over the day) is refused and changes nothing.
    const double before = frame->satLongitude;
    {
        FileAnswers answers{RealTLEFile()};
        auto pick = ChooseInPicker("TDRS 3", "TDRS 3");
        LogCapture log;
        RunCommand(frame, ID_SAT_FROM_TLE);
        ASSERT_TRUE(pick.Fired());
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, wxLOG_Message);
        EXPECT_EQ(log.entries[0].text, "TDRS 3 satellite drifting in longitude.\nNot geostationary.\nData not loaded.");
    }
    EXPECT_DOUBLE_EQ(frame->satLongitude, before);
    EXPECT_EQ(frame->satName, "INTELSAT 10-02");

    // Cancel in the picker: unchanged.
    {
        FileAnswers answers{RealTLEFile()};
        auto cancel = ChooseInPicker("");
        RunCommand(frame, ID_SAT_FROM_TLE);
        ASSERT_TRUE(cancel.Fired());
    }
    EXPECT_DOUBLE_EQ(frame->satLongitude, before);
}

TEST_F(MainFrameTest, SatelliteListEntryMakesTheOrbitGeostationary)
{
    MakeFrame();
    frame->inclinedOrbit = true;
    frame->inclination = 3;
    frame->TransferDataToWindow();
    const wxString list = home.File("sats.csv");
    ASSERT_TRUE(WriteWholeFile(list, "345.5,Test Sat\n156,Other\n"));
    {
        FileAnswers answers{list};
        auto pick = ChooseInPicker("Test Sat");
        RunCommand(frame, ID_SAT_FROM_LIST);
        ASSERT_TRUE(pick.Fired());
    }
    EXPECT_DOUBLE_EQ(frame->satLongitude, 345.5);
    EXPECT_TRUE(frame->satEast);
    EXPECT_FALSE(frame->inclinedOrbit);
    EXPECT_DOUBLE_EQ(frame->inclination, 0.1);
    EXPECT_FALSE(frame->inclinationCtrl->IsEnabled());
    EXPECT_EQ(frame->satName, "Test Sat");
    EXPECT_EQ(SatTitle(frame), "Satellite Coordinates: (Test Sat)");
    EXPECT_EQ(frame->satLongitudeCtrl->GetValue(), "345.5");

    // An empty list file, or element sets without their name lines, are reported with the form
    // a set needs; no empty picker opens.
    const wxString empty = home.File("empty.tle");
    ASSERT_TRUE(WriteWholeFile(empty, ""));
    const wxString twoLine = home.File("two-line.tle");
    ASSERT_TRUE(WriteWholeFile(twoLine, ReadWholeFile(wxString(ORVANTA_TEST_DATA) + "/tle/geo-two-line.txt")));
    for (const wxString& path : {empty, twoLine})
        for (int command : {ID_SAT_FROM_LIST, ID_SAT_FROM_TLE})
        {
            FileAnswers answers{path};
            LogCapture log;
            auto pick = ChooseInPicker("");
            RunCommand(frame, command);
            EXPECT_FALSE(pick.Fired());
            ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
            EXPECT_TRUE(log.entries.back().text.StartsWith("No element sets found in file:\n" + path + "\n"))
                << log.AllText();
        }
    EXPECT_DOUBLE_EQ(frame->satLongitude, 345.5);

    // A list may give West as negative degrees east: the satellite lies where the list puts it
    // (97 W is 263 E) and keeps its name through the recalculation, on either side of 0.
    const wxString sides = home.File("sides.txt");
    ASSERT_TRUE(WriteWholeFile(sides, "19.2,Astra 1KR\n-97,Galaxy 19\n-0.5,Near West\n"));
    const struct
    {
        const char* name;
        double east;
        const char* field;
    } listed[] = {
        {"Astra 1KR", 19.2, "19.2"},
        {"Galaxy 19", 263.0, "263"},
        {"Near West", 359.5, "359.5"},
    };
    for (const auto& row : listed)
    {
        SCOPED_TRACE(row.name);
        {
            FileAnswers answers{sides};
            auto pick = ChooseInPicker(row.name);
            RunCommand(frame, ID_SAT_FROM_LIST);
            ASSERT_TRUE(pick.Fired());
        }
        Recalculate(); // as the next focus change does
        EXPECT_EQ(frame->satName, row.name);
        EXPECT_EQ(SatTitle(frame), "Satellite Coordinates: (" + wxString(row.name) + ")");
        EXPECT_NEAR(frame->SignedSatLongitude(), row.east, 1e-9);
        EXPECT_TRUE(frame->satEastRadio->GetValue());
        EXPECT_EQ(frame->satLongitudeCtrl->GetValue(), row.field);
    }
}

// A satellite list that gives no satellite (empty, no text, or element sets of which none is
// geostationary or passes its checks) says so with its name, not as a read error, and opens no
// empty picker.
TEST_F(MainFrameTest, SatelliteListWithoutASatelliteSaysSo)
{
    MakeFrame();
    const wxString lowOrbit = home.File("low-orbit.txt");
    ASSERT_TRUE(WriteWholeFile(lowOrbit, "COSMOS 2492 [GLONASS-M]\n"
                                         "1 39620U 14012A   26234.50000000  .00000000  00000-0  00000-0 0  9990\n"
                                         "2 39620  64.8000  45.0000 0010000  90.0000 270.0000  2.13100000    16\n"));
    const struct
    {
        const char* what;
        wxString path;
        std::string bytes;
    } cases[] = {
        {"empty", home.File("empty.csv"), ""},
        {"only blanks and commas", home.File("blank.txt"), " ,\n\t\n"},
        {"no text", home.File("picture.csv"), std::string("\x89PNG\r\n\x1A\n\0\0\x01\x90\x81", 13)},
        {"element sets, none geostationary", lowOrbit, ReadWholeFile(lowOrbit)},
        // OPTUS D3 with the last digit of line 2 wrong: its checksum fails.
        {"element sets, none passing its checks", home.File("bad.tle"),
         "OPTUS D3\n"
         "1 35756U 09044B   26234.64111339 -.00000148  00000+0  00000+0 0  9990\n"
         "2 35756   0.8783 268.1658 0004221 241.4144 208.3018  1.00272914 62232\n"},
    };
    const double before = frame->satLongitude;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteWholeFile(c.path, c.bytes));
        FileAnswers answers{c.path};
        LogCapture log;
        auto pick = ChooseInPicker("");
        RunCommand(frame, ID_SAT_FROM_LIST);
        EXPECT_FALSE(pick.Fired());
        ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
        EXPECT_TRUE(log.entries.back().text.StartsWith("No satellites found in file:\n" + c.path + "\n"))
            << log.AllText();
    }
    EXPECT_DOUBLE_EQ(frame->satLongitude, before);
}

// The real geostationary element-set file is handed out as .txt: the list picker offers its
// geostationary satellites under their own names. OPTUS D3's mean longitude over the day after
// its epoch is 156.1419 by python3-sgp4 (tests/data/tle/geo-2026-08-longitudes.csv).
TEST_F(MainFrameTest, ElementSetFileNamedTxtOffersItsGeostationarySatellites)
{
    MakeFrame();
    {
        FileAnswers answers{RealTLEFile()};
        LogCapture log;
        auto pick = ChooseInPicker("OPTUS D3");
        RunCommand(frame, ID_SAT_FROM_LIST);
        ASSERT_TRUE(pick.Fired());
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
    }
    EXPECT_NEAR(frame->satLongitude, 156.1419, 0.05);
    EXPECT_EQ(frame->satName, "OPTUS D3");
}

// The same file in the list picker: the Designation column holds each satellite's mean
// longitude in degrees east, and the rows stand in the order of the file. The reference is
// python3-sgp4's mean longitude over a day (tests/data/tle/geo-2026-08-longitudes.csv, in the
// file's order), kept where the spread is within a degree.
TEST_F(MainFrameTest, ElementSetFileAsAListShowsMeanLongitudesInFileOrder)
{
    MakeFrame();
    std::vector<std::pair<wxString, double>> expected;
    const wxString reference(ReadWholeFile(wxString(ORVANTA_TEST_DATA) + "/tle/geo-2026-08-longitudes.csv"));
    for (const wxString& line : wxSplit(reference, '\n', '\0'))
    {
        const wxArrayString fields = wxSplit(line, ',', '\0');
        double longitude = 0, spread = 0;
        if (fields.size() >= 4 && fields[1].ToCDouble(&longitude) && fields[2].ToCDouble(&spread) && spread <= 1)
            expected.emplace_back(wxString(fields[3]).Trim(), longitude);
    }
    ASSERT_GT(expected.size(), 300u);
    std::vector<std::pair<wxString, wxString>> shown;
    FileAnswers answers{RealTLEFile()};
    WhenModal look([&](wxDialog& dialog) {
        auto& picker = dynamic_cast<SatSelectDlg&>(dialog);
        for (long row = 0; row < picker.listCtrl->GetItemCount(); ++row)
            shown.emplace_back(picker.listCtrl->GetItemText(row, 0), picker.listCtrl->GetItemText(row, 1));
        PressButton(dialog, wxID_CANCEL);
    });
    RunCommand(frame, ID_SAT_FROM_LIST);
    ASSERT_TRUE(look.Fired());
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i)
    {
        SCOPED_TRACE(expected[i].first.ToStdString());
        EXPECT_EQ(wxString(shown[i].first).Trim(), expected[i].first);
        double designation = -1;
        ASSERT_TRUE(shown[i].second.ToCDouble(&designation)) << shown[i].second;
        EXPECT_NEAR(std::remainder(designation - expected[i].second, 360.0), 0, 0.05);
    }
}

// Rows as the picker's page says: a satellite list, and an element-set file read as one, in the
// file's order; the element sets of From TLE File and of the GEO Arc window's Add TLE Track by
// name, capitals and small letters alike.
TEST_F(MainFrameTest, PickerRowsStandInTheFilesOrderOrByName)
{
    MakeFrame();
    // Three real geostationary sets (tle/geo-2026-08.txt) under made-up names.
    const std::string sets =
        "ZULU\n1 38356U 12030A   26234.63019891 -.00000059  00000+0  00000+0 0  9998\n"
        "2 38356   0.0164 100.8081 0003093  50.1548 212.8531  1.00272132 51112\n"
        "alpha\n1 38087U 12007A   26234.40452588 -.00000171  00000+0  00000+0 0  9997\n"
        "2 38087   0.0245  42.9994 0002067 103.3831 307.9600  1.00269881 52894\n"
        "Mike\n1 29055U 06012A   26234.62653351  .00000116  00000+0  00000+0 0  9994\n"
        "2 29055   0.6395  82.9656 0003561  62.0095  70.5022  1.00270863 46361\n";
    const std::vector<wxString> fileOrder = {"ZULU", "alpha", "Mike"};
    const std::vector<wxString> byName = {"alpha", "Mike", "ZULU"};
    auto* arc = new GeoArcDlg(frame, -1, "Geostationary Arc");
    struct Case
    {
        const char* command;
        wxWindow* window;
        int id;
        const char* file;
        std::string bytes;
        std::vector<wxString> rows;
    };
    const Case cases[] = {
        {"From List File, a satellite list", frame, ID_SAT_FROM_LIST, "sats.txt", "156,ZULU\n19.2,alpha\n338,Mike\n",
         fileOrder},
        {"From List File, element sets", frame, ID_SAT_FROM_LIST, "sets.tle", sets, fileOrder},
        {"From TLE File", frame, ID_SAT_FROM_TLE, "sets.tle", sets, byName},
        {"From TLE File, a .txt", frame, ID_SAT_FROM_TLE, "sets.txt", sets, byName},
        {"Add TLE Track", arc, ID_GEO_TLE_TRACK, "sets.tle", sets, byName},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        const wxString path = home.File(c.file);
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        FileAnswers answers{path};
        std::vector<wxString> shown;
        WhenModal look([&](wxDialog& dialog) {
            auto& picker = dynamic_cast<SatSelectDlg&>(dialog);
            for (long row = 0; row < picker.listCtrl->GetItemCount(); ++row)
                shown.push_back(wxString(picker.listCtrl->GetItemText(row, 0)).Trim());
            PressButton(dialog, wxID_CANCEL);
        });
        LogCapture log;
        wxCommandEvent command(wxEVT_MENU, c.id);
        c.window->GetEventHandler()->ProcessEvent(command);
        ProcessQueuedEvents();
        ASSERT_TRUE(look.Fired());
        EXPECT_EQ(shown, c.rows);
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
    }
    arc->Destroy();
}

// The main window remembers three folders, each shared by several commands: a file chosen in
// one command moves the folder the others start in. User Site Selection reads from the report
// folder; the batch report reads its sites from the site folder and writes to the report folder.
TEST_F(MainFrameTest, EachCommandRemembersTheFolderItShares)
{
    MakeFrame();
    const ViewerLauncher previous = SetViewerLauncher([](const wxString&) { return true; });
    enum Folder
    {
        kReports,
        kSatellites,
        kSites
    };
    struct Case
    {
        const char* name;
        int command;
        const char* file; // chosen in a folder of its own
        std::string bytes;
        Folder folder;
    };
    const Case cases[] = {
        {"User Site Selection", ID_USER_SITE, "sites.txt", "-35.28,149.13,\"Canberra site\"\n", kReports},
        {"Save AzEl List > All Visible Locations", ID_LIST_ALL, "arc.csv", "", kReports},
        {"Satellite Selection > From List File", ID_SAT_FROM_LIST, "sats.txt", "156,OPTUS D3\n", kSatellites},
        {"Run Batch Report, its sites", ID_BATCH_REPORT, "batch.txt", "-35.28,149.13,\"Canberra site\"\n", kSites},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString folder = home.File(wxString::Format("folder%d", ++n));
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        const wxString path = folder + "/" + c.file;
        if (!c.bytes.empty())
        {
            ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        }
        frame->lastPath = frame->satPath = frame->pointPath = home.Path();
        {
            FileAnswers answers{path}; // a second dialog (the batch report's output) is cancelled
            auto pick = ChooseInPicker("");
            LogCapture log;
            RunCommand(frame, c.command);
        }
        const wxString* folders[] = {&frame->lastPath, &frame->satPath, &frame->pointPath};
        for (int f = kReports; f <= kSites; ++f)
            EXPECT_EQ(*folders[f], f == c.folder ? folder : home.Path()) << f;
    }
    SetViewerLauncher(previous);
}

TEST_F(MainFrameTest, SortTLEFileWritesTheSetsSortedByName)
{
    MakeFrame();
    const std::string all = ReadWholeFile(RealTLEFile());
    size_t firstSetEnd = 0;
    for (int line = 0; line < 3; ++line)
        firstSetEnd = all.find('\n', firstSetEnd) + 1;
    // The count is said with "record" after 1 (it said "1 TLE records").
    const struct
    {
        const char* name;
        std::string sets;
        size_t count;
        const char* said;
    } cases[] = {
        {"geo.tle", all, 568, "Sorted and Saved TLE File OK.\nFile contains 568 TLE records.\n"},
        {"one.tle", all.substr(0, firstSetEnd), 1, "Sorted and Saved TLE File OK.\nFile contains 1 TLE record.\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString input = home.File(c.name);
        ASSERT_TRUE(WriteWholeFile(input, c.sets));
        const wxString output = home.File(wxString("sorted-") + c.name);
        {
            FileAnswers answers{input, output};
            LogCapture log;
            RunCommand(frame, ID_SORT_TLE);
            EXPECT_EQ(answers.titles,
                      (std::vector<wxString>{"Select TLE Input File...", "Select TLE Output File Name..."}));
            ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
            EXPECT_EQ(log.entries[0].level, wxLOG_Message);
            EXPECT_EQ(log.entries[0].text, c.said);
        }
        TLEList sorted;
        ASSERT_TRUE(sorted.LoadFile(output, false));
        ASSERT_EQ(sorted.size(), c.count);
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), LessByTLEName));
    }

    // An input without element sets says what a set needs; no output file is asked for.
    const wxString empty = home.File("none.tle");
    ASSERT_TRUE(WriteWholeFile(empty, "not an element set\n"));
    const wxString untouched = home.File("untouched.tle");
    ASSERT_TRUE(WriteWholeFile(untouched, "keep"));
    {
        FileAnswers answers{empty, untouched};
        LogCapture log;
        RunCommand(frame, ID_SORT_TLE);
        EXPECT_EQ(answers.titles.size(), 1u);
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_TRUE(log.entries[0].text.StartsWith("No element sets found in file:\n" + empty + "\n")) << log.AllText();
    }
    EXPECT_EQ(ReadWholeFile(untouched), "keep");
}

// The ephemeris's nominal longitude to 0.1 degree, and as inclination the largest latitude of
// its hourly positions up to its check time (the test set swings by about 8.57 degrees).
TEST_F(MainFrameTest, EphemerisFileSetsNominalLongitudeAndInclination)
{
    MakeFrame();
    {
        FileAnswers answers{wxString(ORVANTA_TEST_DATA) + "/ephemeris/TestSet177E.txt"};
        LogCapture log;
        RunCommand(frame, ID_SAT_FROM_EPHEMERIS);
        EXPECT_EQ(answers.titles, std::vector<wxString>{"Select 11 Parameter Ephemeris File..."});
        EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
    }
    EphemDat reference;
    double maxAbsLat = 0;
    for (int hour = 0; hour <= reference.checkHours; ++hour)
    {
        double lat = 0;
        reference.GetPosition(hour / 24.0, &lat, nullptr, nullptr);
        maxAbsLat = std::max(maxAbsLat, std::fabs(lat));
    }
    EXPECT_NEAR(frame->satLongitude, 177.9, 1e-9);
    EXPECT_TRUE(frame->satEast);
    EXPECT_TRUE(frame->inclinedOrbit);
    EXPECT_TRUE(frame->inclinationCtrl->IsEnabled());
    EXPECT_NEAR(frame->inclination, maxAbsLat, 0.0005 + 1e-9);
    EXPECT_NEAR(frame->inclination, 8.57, 0.05);
    EXPECT_FALSE(frame->satName.empty());
    EXPECT_EQ(SatTitle(frame), "Satellite Coordinates: (" + frame->satName.Left(22) + ")");

    // A file that is no ephemeris changes nothing; nor does Cancel.
    const wxString wrong = home.File("wrong.txt");
    ASSERT_TRUE(WriteWholeFile(wrong, "not an ephemeris\n"));
    for (const wxString& answer : {wrong, wxString()})
    {
        FileAnswers answers{answer};
        LogCapture log;
        RunCommand(frame, ID_SAT_FROM_EPHEMERIS);
        EXPECT_EQ(log.AllText(), answer.empty() ? wxString() : wxString("Data could not be loaded.\nInvalid Ephemeris data file.\n"));
        EXPECT_NEAR(frame->satLongitude, 177.9, 1e-9);
    }
}

// An ephemeris whose nominal location the satellite longitude field cannot take (beyond 360
// degrees east or west) is refused once by its name, and the satellite stays as it was: before,
// the field refused it again at every recalculation, each message box's closing starting one.
TEST_F(MainFrameTest, EphemerisNominalLocationOutOfRangeIsRefusedOnce)
{
    MakeFrame();
    const std::string set = ReadWholeFile(wxString(ORVANTA_TEST_DATA) + "/ephemeris/TestSet177E.txt");
    const std::string nominal = "IS 177.85 DEG. EAST";
    ASSERT_NE(set.find(nominal), std::string::npos);
    const double sat = frame->satLongitude;
    const wxString name = frame->satName;
    for (const char* location : {"999.5", "-360.06"})
    {
        SCOPED_TRACE(location);
        std::string text = set;
        text.replace(text.find(nominal), nominal.size(), std::string("IS ") + location + " DEG. EAST");
        const wxString path = home.File("far.txt");
        ASSERT_TRUE(WriteWholeFile(path, text));
        LogCapture log;
        {
            FileAnswers answers{path};
            RunCommand(frame, ID_SAT_FROM_EPHEMERIS);
        }
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, wxString::Format("Data could not be loaded.\nNOMINAL ORBITAL LOCATION: \"%s\" "
                                                        "is not a number from -360 to 360.",
                                                        location));
        EXPECT_DOUBLE_EQ(frame->satLongitude, sat);
        EXPECT_EQ(frame->satName, name);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(frame->TransferDataFromWindow());
        EXPECT_EQ(log.entries.size(), 1u) << log.AllText();
    }
}

// A check time beyond a year after the epoch is refused once by name: the hourly walk to it, for
// the inclination, would hold the window (for ever at the largest int).
TEST_F(MainFrameTest, EphemerisCheckTimeBeyondAYearIsRefusedOnce)
{
    MakeFrame();
    std::string text = ReadWholeFile(wxString(ORVANTA_TEST_DATA) + "/ephemeris/TestSetStationary.txt");
    const std::string hours = "AT 170 HOURS";
    ASSERT_NE(text.find(hours), std::string::npos);
    text.replace(text.find(hours), hours.size(), "AT 2147483647 HOURS");
    const wxString path = home.File("late.txt");
    ASSERT_TRUE(WriteWholeFile(path, text));
    const double sat = frame->satLongitude;
    LogCapture log;
    {
        FileAnswers answers{path};
        RunCommand(frame, ID_SAT_FROM_EPHEMERIS);
    }
    ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
    EXPECT_EQ(log.entries[0].text,
              "Data could not be loaded.\nHOURS AFTER EPOCH: \"2147483647\" is more than 8784 (366 days).");
    EXPECT_DOUBLE_EQ(frame->satLongitude, sat);
}

// Large latitude terms carry the formula's track beyond the pole: the inclination taken from it
// (120.066) was one the inclination field refuses, again at every recalculation. The file is
// refused once, saying so, and the satellite stays as it was; so is one whose track passes the
// pole only between the whole hours, whose hourly inclination (89.916) the field would take.
// The latitudes named: tools/gen_ephemeris_reference.py.
TEST_F(MainFrameTest, EphemerisWhoseTrackPassesThePoleIsRefusedOnce)
{
    MakeFrame();
    const std::pair<const char*, const char*> cases[] = {{"TestSetBeyondPole.txt", "-120.079"},
                                                         {"TestSetPoleBetweenHours.txt", "90.5"}};
    for (const auto& [file, reached] : cases)
    {
        SCOPED_TRACE(file);
        const wxString path = wxString(ORVANTA_TEST_DATA) + "/ephemeris/" + file;
        const wxString refusal = "Data could not be loaded.\nThe ephemeris's track reaches latitude " +
                                 wxString(reached) + ", beyond 90 degrees north or south.";
        const double sat = frame->satLongitude;
        const double inclination = frame->inclination;
        const wxString name = frame->satName;
        LogCapture log;
        {
            FileAnswers answers{path};
            RunCommand(frame, ID_SAT_FROM_EPHEMERIS);
        }
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, refusal);
        EXPECT_DOUBLE_EQ(frame->satLongitude, sat);
        EXPECT_DOUBLE_EQ(frame->inclination, inclination);
        EXPECT_EQ(frame->satName, name);
        for (int round = 0; round < 3; ++round)
        {
            wxChildFocusEvent focus(frame->satLongitudeCtrl);
            frame->GetEventHandler()->ProcessEvent(focus);
            ProcessQueuedEvents();
        }
        EXPECT_EQ(log.entries.size(), 1u) << log.AllText();
    }
}

// An ephemeris may give a nominal location west of Greenwich as negative degrees east: the
// satellite lies there (97 W is 263 E) and keeps the ephemeris's name through the
// recalculation, as a satellite picked from a list does.
TEST_F(MainFrameTest, EphemerisWestOfGreenwichKeepsItsName)
{
    MakeFrame();
    const std::string set = ReadWholeFile(wxString(ORVANTA_TEST_DATA) + "/ephemeris/TestSet177E.txt");
    const std::string nominal = "IS 177.85 DEG. EAST";
    ASSERT_NE(set.find(nominal), std::string::npos);
    const struct
    {
        const char* location;
        double east;
        const char* field;
    } rows[] = {
        {"-97", 263.0, "263"},
        {"-0.5", 359.5, "359.5"},
        {"-0.04", 0.0, "0"},
        {"-359.96", 0.0, "0"},
        {"12.04", 12.0, "12"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.location);
        std::string text = set;
        text.replace(text.find(nominal), nominal.size(), std::string("IS ") + row.location + " DEG. EAST");
        const wxString path = home.File("west.txt");
        ASSERT_TRUE(WriteWholeFile(path, text));
        LogCapture log;
        {
            FileAnswers answers{path};
            RunCommand(frame, ID_SAT_FROM_EPHEMERIS);
        }
        Recalculate(); // as the next focus change does
        EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
        EXPECT_EQ(frame->satName, "TESTSAT 177.85E ");
        EXPECT_EQ(SatTitle(frame), "Satellite Coordinates: (TESTSAT 177.85E )");
        EXPECT_NEAR(frame->SignedSatLongitude(), row.east, 1e-9);
        EXPECT_TRUE(frame->satEastRadio->GetValue());
        EXPECT_EQ(frame->satLongitudeCtrl->GetValue(), row.field);
        EXPECT_TRUE(frame->inclinedOrbit);
    }
}

namespace
{
// Makes every block read from a file fail as an allocation does, while it lives.
class ReadsRunOutOfMemory
{
public:
    ReadsRunOutOfMemory() : previous_(SetReadBlockHook([]() -> bool { throw std::bad_alloc(); })) {}
    ~ReadsRunOutOfMemory() { SetReadBlockHook(previous_); }

private:
    ReadBlockHook previous_;
};
} // namespace

// A file too big for the memory left ends the command that reads it with the message, and the
// window keeps its site and satellite: nothing half-read reaches a picker or a report.
TEST_F(MainFrameTest, ACommandWhoseFileRunsOutOfMemoryKeepsTheOldDataAndSaysSo)
{
    MakeFrame();
    const wxString sites = home.File("sites.maplist");
    ASSERT_TRUE(WriteWholeFile(sites, "-35.28,149.13,,\"Canberra site\"\n"));
    const wxString satellites = home.File("sats.csv");
    ASSERT_TRUE(WriteWholeFile(satellites, "151.5,Alpha\n"));
    const wxString ephemeris = wxString(ORVANTA_TEST_DATA) + "/ephemeris/TestSet177E.txt";
    const struct
    {
        const char* what;
        int command;
        wxString path;
    } cases[] = {
        {"user site", ID_USER_SITE, sites},
        {"batch report", ID_BATCH_REPORT, sites},
        {"satellite list", ID_SAT_FROM_LIST, satellites},
        {"element-set picker", ID_SAT_FROM_TLE, RealTLEFile()},
        {"element-set sort", ID_SORT_TLE, RealTLEFile()},
        {"ephemeris", ID_SAT_FROM_EPHEMERIS, ephemeris},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const double latitude = frame->siteLatitude;
        const wxString site = frame->siteName;
        const double longitude = frame->satLongitude;
        const wxString satellite = frame->satName;
        FileAnswers answers{c.path};
        LogCapture log;
        auto pick = ChooseInPicker("");
        {
            ReadsRunOutOfMemory full;
            RunCommand(frame, c.command);
        }
        EXPECT_FALSE(pick.Fired());
        EXPECT_EQ(answers.titles.size(), 1u); // no save dialog follows
        ASSERT_GE(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].text, "Insufficient memory to read file:\n" + c.path) << log.AllText();
        EXPECT_EQ(frame->siteLatitude, latitude);
        EXPECT_EQ(frame->siteName, site);
        EXPECT_EQ(frame->satLongitude, longitude);
        EXPECT_EQ(frame->satName, satellite);
    }
}

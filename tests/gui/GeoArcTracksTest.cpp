// Orbit tracks of the GEO-arc window: element-set and ephemeris tracks for the window's site,
// the axes fitted to a first track, tracks that follow the site, clearing and saving them.

#include <cmath>
#include <functional>
#include <optional>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/listctrl.h>

#include "EphemerisDlg.h"
#include "FileCommonGui.h"
#include "GeoArcCalc.h"
#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "OptionsDlg.h"
#include "PickerListCtrl.h"
#include "Platform.h"
#include "PlotPanel.h"
#include "SatSelectDlg.h"

namespace
{
const wxString kGeoFile = wxString(ORVANTA_TEST_DATA) + "/tle/geo-2026-08.txt";

TLEData RealSet(const wxString& name)
{
    TLEList sets;
    EXPECT_TRUE(sets.LoadFile(kGeoFile, false));
    for (const TLEData& set : sets)
        if (set.name == name)
            return set;
    ADD_FAILURE() << name;
    return {};
}

// The pointing model's own azimuth and elevation of a geostationary longitude.
std::pair<double, double> Pointing(double siteLat, double siteLon, double satLon)
{
    GeoArcCalc geometry;
    geometry.SetSite(siteLat, siteLon, 0);
    geometry.SetSatellite(0, satLon);
    double az = 0, el = 0;
    geometry.CalcAzEl(&az, &el);
    return {az, el};
}

// Counts the buffer's pixels of one colour.
int CountColour(PlotPanel& panel, const wxColour& colour)
{
    const wxImage image = panel.bitmap->ConvertToImage();
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
                     image.GetBlue(x, y) == colour.Blue();
    return count;
}

// Pixels of the tracks in one plot drawn in a colour nothing else has; the picture is saved for a
// person to look at.
int TrackPixels(GeoArcDlg* arc, bool fullSky, const wxString& picture)
{
    arc->colourTrack = wxColour(255, 0, 255);
    arc->fullSky = fullSky;
    arc->Redraw();
    arc->panel->SaveImage(PickerArtefactPath(picture));
    return CountColour(*arc->panel, arc->colourTrack);
}

class TracksTest : public MainFrameTest
{
protected:
    GeoArcDlg* MakeWindow(double lat = -34, double lon = 151)
    {
        MakeFrame(false);
        auto* arc = new GeoArcDlg(frame, -1, "Geostationary Arc");
        arc->panel->SetSize(1000, 620);
        arc->panel->CreateBuffer();
        arc->ApplyFontSizes();
        arc->siteLat = lat;
        arc->siteLon = lon;
        arc->Recompute();
        return arc;
    }
    void Send(GeoArcDlg* arc, int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        arc->GetEventHandler()->ProcessEvent(command);
    }
    // Add Ephemeris with path answered in the file dialog: what was logged. An entry dialog that
    // opens is a failure (the file was to be refused before it), ended at once unshown.
    std::vector<LogCapture::Entry> AddEphemerisFile(GeoArcDlg* arc, const wxString& path)
    {
        LogCapture log;
        DialogAnswers shown([](wxDialog*) { return wxID_CANCEL; });
        SetFileDialogAnswer([path](const wxString&) { return path; });
        Send(arc, ID_GEO_EPHEMERIS_FILE);
        SetFileDialogAnswer(nullptr);
        ProcessQueuedEvents();
        EXPECT_EQ(shown.count, 0);
        return log.entries;
    }
    // Manual ephemeris entry: type, then OK, noting what was said and whether the dialog stayed
    // open; finish then ends the dialog.
    struct HandEntry
    {
        std::vector<wxString> said;
        bool stayedOpen = false;
    };
    HandEntry EnterByHand(GeoArcDlg* arc, const std::function<void(EphemerisDlg&)>& type,
                          const std::function<void(EphemerisDlg&)>& finish)
    {
        HandEntry entry;
        WhenModal typed([&](wxDialog& shown) {
            auto& dialog = dynamic_cast<EphemerisDlg&>(shown);
            type(dialog);
            {
                LogCapture log;
                wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
                dialog.ProcessWindowEvent(ok);
                for (const auto& logged : log.entries)
                    entry.said.push_back(logged.text);
            }
            entry.stayedOpen = dialog.IsShown() && dialog.IsModal();
            finish(dialog);
        });
        Send(arc, ID_GEO_EPHEMERIS_MANUAL);
        EXPECT_TRUE(typed.Fired());
        return entry;
    }
};
} // namespace

TEST_F(TracksTest, TLETrackFromThePickerFitsTheAxesAndIsDrawn)
{
    GeoArcDlg* arc = MakeWindow();
    arc->satPath = home.Path();
    // The picker: one row, OPTUS D3, chosen. Two OKs queued before it closes (a double press)
    // once gave the window the same track twice.
    SetFileDialogAnswer([](const wxString&) { return kGeoFile; });
    WhenModal pick([](wxDialog& dialog) {
        auto& picker = dynamic_cast<SatSelectDlg&>(dialog);
        for (long row = 0; row < picker.listCtrl->GetItemCount(); ++row)
            if (picker.listCtrl->GetItemText(row, 0).Trim() == "OPTUS D3")
                picker.listCtrl->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        PressButton(dialog, wxID_OK);
        PressButton(dialog, wxID_OK);
    });
    Send(arc, ID_GEO_TLE_TRACK);
    SetFileDialogAnswer(nullptr);
    ASSERT_TRUE(pick.Fired());
    ASSERT_EQ(arc->tleList.size(), 1u);
    ASSERT_EQ(arc->tracks.size(), 1u);
    EXPECT_TRUE(arc->hasTracks);
    EXPECT_EQ(arc->helpTopic, 15);
    const AzElTrack& track = arc->tracks[0];
    // Fitted around the track, within the rounding step of the fit.
    ASSERT_TRUE(arc->axesFitted);
    const double step = track.maxAzimuth - track.minAzimuth > 1 ? 1 : 0.1;
    EXPECT_LE(arc->azMin, track.minAzimuth);
    EXPECT_GT(arc->azMin, track.minAzimuth - step);
    EXPECT_GE(arc->azMax, track.maxAzimuth);
    EXPECT_LT(arc->azMax, track.maxAzimuth + step);
    EXPECT_LE(arc->elMin, track.minElevation);
    EXPECT_GE(arc->elMax, track.maxElevation);
    // A geostationary satellite near 156 E stays close to where the pointing model puts it.
    const auto [az, el] = Pointing(-34, 151, 156);
    EXPECT_NEAR(track.nominalAzimuth, az, 2.0);
    EXPECT_NEAR(track.nominalElevation, el, 1.0);

    EXPECT_GT(TrackPixels(arc, false, "GeoArcTLETrack.png"), 50);
    // Round the zenith a week of drift is a few pixels.
    EXPECT_GT(TrackPixels(arc, true, "GeoArcTLETrackFullSky.png"), 0);
}

// A first track from one element set is fitted to, whatever axes it finds: the window's own,
// those set in Options, or those brought back by Default Axis Scale.
TEST_F(TracksTest, AFirstTrackFitsTheAxesWhetherOrNotTheyWereSetInOptions)
{
    GeoArcDlg* arc = MakeWindow();
    const auto setInOptions = [&] {
        WhenModal answer([](wxDialog& dialog) {
            auto& options = dynamic_cast<OptionsDlg&>(dialog);
            options.azMinField->ChangeValue("-90");
            options.azMaxField->ChangeValue("90");
            options.elMinField->ChangeValue("0");
            options.elMaxField->ChangeValue("60");
            PressButton(options, wxID_OK);
        });
        Send(arc, ID_GEO_OPTIONS);
        ASSERT_TRUE(answer.Fired());
    };
    struct Case
    {
        const char* name;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"the window's own axes", [] {}},
        {"axes set in Options", setInOptions},
        {"set in Options, then Default Axis Scale",
         [&] {
             setInOptions();
             Send(arc, ID_GEO_DEFAULT_AXES);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Send(arc, ID_GEO_CLEAR_TRACKS);
        arc->SetDefaultAxes();
        c.before();
        const double before[] = {arc->azMin, arc->azMax, arc->elMin, arc->elMax};
        bool above = false;
        ASSERT_TRUE(arc->AddTLETrack(RealSet("OPTUS D3"), true, &above));
        ASSERT_TRUE(above);
        const AzElTrack& track = arc->tracks[0];
        EXPECT_TRUE(arc->axesFitted);
        EXPECT_NE(arc->azMin, before[0]);
        EXPECT_NE(arc->elMax, before[3]);
        // Round the track, within the whole degree the fit rounds a span over a degree to.
        EXPECT_LE(arc->azMin, track.minAzimuth);
        EXPECT_GT(arc->azMin, track.minAzimuth - 1);
        EXPECT_GE(arc->azMax, track.maxAzimuth);
        EXPECT_LT(arc->azMax, track.maxAzimuth + 1);
        EXPECT_LE(arc->elMin, track.minElevation);
        EXPECT_GE(arc->elMax, track.maxElevation);
    }
}

// An inclined set whose week-long track stays near north, at azimuths 330 to 2, from a site at
// 52.8 N: the standard plot looks south (80 to 280) and shows none of it; the full-sky plot
// shows it near north. Each pass over north was once drawn as a line across the whole chart.
TEST_F(TracksTest, TrackRoundNorthStaysOffTheSouthernChart)
{
    GeoArcDlg* arc = MakeWindow(52.8, -95.5833);
    bool above = false;
    ASSERT_TRUE(arc->AddTLETrack(RealSet("BEIDOU-2 IGSO-3"), true, &above));
    ASSERT_TRUE(above);
    arc->hasTracks = true;
    for (const auto& [azimuth, elevation] : arc->tracks[0].points)
        EXPECT_TRUE(elevation < 0 || azimuth >= 330 || azimuth <= 2) << azimuth;
    EXPECT_EQ(arc->azMin, 80);
    EXPECT_EQ(arc->azMax, 280);

    EXPECT_EQ(TrackPixels(arc, false, "GeoArcTrackRoundNorth.png"), 0);
    EXPECT_GT(TrackPixels(arc, true, "GeoArcTrackRoundNorthFullSky.png"), 50);
}

TEST_F(TracksTest, EphemerisTrackFollowsTheSiteAndClearing)
{
    LogCapture log;
    GeoArcDlg* arc = MakeWindow();
    // The built-in test set through "Manual Data Entry".
    WhenModal accept([](wxDialog& dialog) { PressButton(dialog, wxID_OK); });
    Send(arc, ID_GEO_EPHEMERIS_MANUAL);
    ASSERT_TRUE(accept.Fired());
    ASSERT_EQ(arc->ephemList.size(), 1u);
    ASSERT_EQ(arc->tracks.size(), 1u);
    EXPECT_EQ(arc->tracks[0].name, "TEST DATA 177.85E");
    EXPECT_TRUE(arc->axesFitted);
    const auto [az, el] = Pointing(-34, 151, 177.85);
    EXPECT_NEAR(arc->tracks[0].nominalElevation, el, 0.01);
    EXPECT_NEAR(arc->tracks[0].nominalAzimuth, az, 0.01);
    arc->Redraw();
    arc->panel->SaveImage(PickerArtefactPath("GeoArcEphemerisTrack.png"));

    // From a site where 177.85 E is never up the track goes, the source stays; back again, it
    // returns. Every recompute starts from the default axes.
    arc->siteLat = 40;
    arc->siteLon = -20;
    arc->Recompute();
    EXPECT_TRUE(arc->tracks.empty());
    EXPECT_FALSE(arc->hasTracks);
    EXPECT_EQ(arc->ephemList.size(), 1u);
    arc->siteLat = -34;
    arc->siteLon = 151;
    arc->Recompute();
    EXPECT_EQ(arc->tracks.size(), 1u);
    EXPECT_TRUE(arc->hasTracks);
    EXPECT_FALSE(arc->axesFitted);

    // Adding it where it is below the horizon keeps the source and says so.
    arc->siteLat = 40;
    arc->siteLon = -20;
    arc->Recompute();
    WhenModal again([](wxDialog& dialog) { PressButton(dialog, wxID_OK); });
    Send(arc, ID_GEO_EPHEMERIS_MANUAL);
    EXPECT_EQ(arc->ephemList.size(), 2u);
    EXPECT_TRUE(arc->tracks.empty());
    EXPECT_NE(log.AllText().Find("always below the horizon at the current location."), wxNOT_FOUND);

    // Clearing after a fit restores the default axes.
    arc->siteLat = -34;
    arc->siteLon = 151;
    arc->Recompute();
    arc->FitAxesToTrack(arc->tracks[0]);
    ASSERT_TRUE(arc->axesFitted);
    Send(arc, ID_GEO_CLEAR_TRACKS);
    EXPECT_TRUE(arc->tracks.empty());
    EXPECT_TRUE(arc->ephemList.empty());
    EXPECT_FALSE(arc->hasTracks);
    EXPECT_FALSE(arc->axesFitted);
    EXPECT_EQ(arc->azMin, -100);
}

TEST_F(TracksTest, EphemerisFileErrorsAndCancel)
{
    LogCapture log;
    GeoArcDlg* arc = MakeWindow();
    ASSERT_TRUE(WriteWholeFile(home.File("broken.txt"), "not an ephemeris\n"));
    SetFileDialogAnswer([this](const wxString&) { return home.File("broken.txt"); });
    Send(arc, ID_GEO_EPHEMERIS_FILE);
    SetFileDialogAnswer(nullptr);
    EXPECT_NE(log.AllText().Find("Data could not be loaded.  \nInvalid Ephemeris data file.   "), wxNOT_FOUND);
    EXPECT_TRUE(arc->ephemList.empty());
    EXPECT_EQ(arc->helpTopic, 15);
}

// An ephemeris file that cannot be opened or read is said to be so, in the common file module's
// words, and not as a file whose data are invalid; in the main window and here alike, nothing
// changes.
TEST_F(TracksTest, UnreadableEphemerisFileIsSaidSoNotInvalid)
{
    GeoArcDlg* arc = MakeWindow();
    const double satellite = frame->satLongitude;
    const wxString present = home.File("set.txt");
    ASSERT_TRUE(WriteWholeFile(present, ReadWholeFile(wxString(ORVANTA_TEST_DATA) + "/ephemeris/TestSet177E.txt")));
    const wxString gone = home.File("gone.txt");
    const struct
    {
        const char* what;
        wxString path;
        bool readFails;
        wxString said;
    } rows[] = {
        {"a file gone before it is read", gone, false, "Error - Failed to open file:\n" + gone},
        {"a file whose read fails", present, true, "Error Reading from File:\n" + present},
    };
    const struct
    {
        const char* name;
        wxWindow* window;
        int command;
    } windows[] = {{"main window", frame, ID_SAT_FROM_EPHEMERIS}, {"GEO-arc window", arc, ID_GEO_EPHEMERIS_FILE}};
    for (const auto& where : windows)
        for (const auto& row : rows)
        {
            SCOPED_TRACE(std::string(where.name) + ", " + row.what);
            LogCapture log;
            WhenModal shown([](wxDialog& dialog) { PressButton(dialog, wxID_OK); });
            SetFileDialogAnswer([&row](const wxString&) { return row.path; });
            {
                std::optional<FailingReads> failing;
                if (row.readFails)
                    failing.emplace(0);
                wxCommandEvent command(wxEVT_MENU, where.command);
                where.window->GetEventHandler()->ProcessEvent(command);
            }
            SetFileDialogAnswer(nullptr);
            ProcessQueuedEvents();
            EXPECT_FALSE(shown.Fired());
            ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
            EXPECT_EQ(log.entries[0].level, wxLOG_Error);
            EXPECT_EQ(log.entries[0].text, row.said);
            EXPECT_TRUE(arc->ephemList.empty());
            EXPECT_EQ(frame->satLongitude, satellite);
        }
}

// A nominal location no satellite can be given at (beyond 360 degrees east or west) is refused
// as the main window refuses it, from a file before it is shown and in manual entry while it
// can be corrected: the satellite list saved from the tracks then reads back.
TEST_F(TracksTest, NominalLocationBeyond360IsRefusedSoTheSavedListReadsBack)
{
    GeoArcDlg* arc = MakeWindow();
    const std::string set = ReadWholeFile(wxString(ORVANTA_TEST_DATA) + "/ephemeris/TestSet177E.txt");
    const std::string nominal = "IS 177.85 DEG. EAST";
    ASSERT_NE(set.find(nominal), std::string::npos);
    const auto refusal = [](const wxString& location) {
        return "Data could not be loaded.\nNOMINAL ORBITAL LOCATION: \"" + location +
               "\" is not a number from -360 to 360.";
    };
    for (const char* location : {"999.5", "-360.06", "360.004"})
    {
        SCOPED_TRACE(location);
        std::string text = set;
        text.replace(text.find(nominal), nominal.size(), std::string("IS ") + location + " DEG. EAST");
        ASSERT_TRUE(WriteWholeFile(home.File("far.txt"), text));
        const auto said = AddEphemerisFile(arc, home.File("far.txt"));
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].level, wxLOG_Error);
        EXPECT_EQ(said[0].text, refusal(location));
        EXPECT_TRUE(arc->ephemList.empty());
        EXPECT_TRUE(arc->tracks.empty());
    }

    // Typed by hand: refused with the same words, the dialog stays open; at the limit it is taken.
    const HandEntry typed = EnterByHand(
        arc, [](EphemerisDlg& dialog) { dialog.nominalField->SetValue("999.5"); },
        [](EphemerisDlg& dialog) {
            dialog.nominalField->SetValue("-360");
            PressButton(dialog, wxID_OK);
        });
    EXPECT_EQ(typed.said, std::vector<wxString>{refusal("999.5")});
    EXPECT_TRUE(typed.stayedOpen);
    ASSERT_EQ(arc->ephemList.size(), 1u);
    EXPECT_EQ(arc->ephemList.front().nominalLongitude, -360.0);

    SetFileDialogAnswer([this](const wxString&) { return home.File("tracks.csv"); });
    Send(arc, ID_GEO_SAVE_SATS_ALL);
    SetFileDialogAnswer(nullptr);
    LogCapture log;
    SatList saved;
    EXPECT_TRUE(saved.LoadFile(home.File("tracks.csv"), wxString())) << log.AllText();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front().longitude, -360.0);
    EXPECT_EQ(saved.front().name, "TEST DATA 177.85E");
}

// A check time beyond a year after the epoch is refused by name, from a file before it is shown
// and typed by hand while it can be corrected: the hourly track to it would hold the window.
TEST_F(TracksTest, CheckTimeBeyondAYearIsRefused)
{
    GeoArcDlg* arc = MakeWindow();
    const std::string set = ReadWholeFile(wxString(ORVANTA_TEST_DATA) + "/ephemeris/TestSetStationary.txt");
    const std::string hours = "AT 170 HOURS";
    ASSERT_NE(set.find(hours), std::string::npos);
    const auto refusal = [](const wxString& value) {
        return "Data could not be loaded.\nHOURS AFTER EPOCH: \"" + value + "\" is more than 8784 (366 days).";
    };
    for (const char* value : {"8785", "2147483647"})
    {
        SCOPED_TRACE(value);
        std::string text = set;
        text.replace(text.find(hours), hours.size(), std::string("AT ") + value + " HOURS");
        ASSERT_TRUE(WriteWholeFile(home.File("late.txt"), text));
        const auto said = AddEphemerisFile(arc, home.File("late.txt"));
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].level, wxLOG_Error);
        EXPECT_EQ(said[0].text, refusal(value));
        EXPECT_TRUE(arc->ephemList.empty());
    }

    // By hand, over the test set's values a stationary satellite's: refused, the dialog stays
    // open; at the limit the track of 8785 hours is taken.
    const HandEntry typed = EnterByHand(
        arc,
        [](EphemerisDlg& dialog) {
            for (int i = 1; i < 11; ++i)
                dialog.valueFields[i]->SetValue("0");
            dialog.valueFields[0]->SetValue("177.85");
            dialog.hoursField->SetValue("100000000");
            dialog.longitudeField->SetValue("177.85");
            dialog.latitudeField->SetValue("0");
        },
        [](EphemerisDlg& dialog) {
            dialog.hoursField->SetValue("8784");
            PressButton(dialog, wxID_OK);
        });
    EXPECT_EQ(typed.said, std::vector<wxString>{refusal("100000000")});
    EXPECT_TRUE(typed.stayedOpen);
    ASSERT_EQ(arc->ephemList.size(), 1u);
    EXPECT_EQ(arc->ephemList.front().checkHours, 8784);
}

// Large latitude terms carry the formula's track beyond the pole, where no satellite is: refused
// from a file before it is shown, and typed by hand while it can be corrected, as the main
// window refuses the file. The refusal names the latitude the track reaches between the whole
// hours too (tools/gen_ephemeris_reference.py).
TEST_F(TracksTest, TrackBeyondThePoleIsRefused)
{
    struct Case
    {
        const char* file;
        const char* reached;
        // The file's latitude terms (LATC, LATC1, LATS, LATS1) and check, typed over the test set.
        std::vector<wxString> terms;
        const char* hours;
        const char* longitude;
        const char* latitude;
    };
    const Case cases[] = {
        {"TestSetBeyondPole.txt", "-120.079", {"-120", "-0.0024", "-3.8563", "0.0008"}, "170", "236.9677", "-98.1868"},
        // Below 90 at every whole hour (89.916 at most).
        {"TestSetPoleBetweenHours.txt", "90.5", {"89.7258", "0", "11.8126", "0"}, "24", "169.8031", "89.9158"},
    };
    GeoArcDlg* arc = MakeWindow();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const wxString refusal = "Data could not be loaded.\nThe ephemeris's track reaches latitude " +
                                 wxString(c.reached) + ", beyond 90 degrees north or south.";
        const auto said = AddEphemerisFile(arc, wxString(ORVANTA_TEST_DATA) + "/ephemeris/" + c.file);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].level, wxLOG_Error);
        EXPECT_EQ(said[0].text, refusal);
        EXPECT_TRUE(arc->ephemList.empty());
        EXPECT_TRUE(arc->tracks.empty());

        const HandEntry typed = EnterByHand(
            arc,
            [&c](EphemerisDlg& dialog) {
                for (size_t i = 0; i < c.terms.size(); ++i)
                    dialog.valueFields[7 + i]->SetValue(c.terms[i]);
                dialog.hoursField->SetValue(c.hours);
                dialog.longitudeField->SetValue(c.longitude);
                dialog.latitudeField->SetValue(c.latitude);
            },
            [](EphemerisDlg& dialog) { PressButton(dialog, wxID_CANCEL); });
        EXPECT_EQ(typed.said, std::vector<wxString>{refusal});
        EXPECT_TRUE(typed.stayedOpen);
        EXPECT_TRUE(arc->ephemList.empty());
    }
}

TEST_F(TracksTest, SavedTLEsKeepTheOrderTheyWereAdded)
{
    GeoArcDlg* arc = MakeWindow();
    const char* names[] = {"OPTUS D3", "INTELSAT 10-02", "JCSAT-5A"};
    for (const char* name : names)
    {
        const TLEData set = RealSet(name);
        arc->tleList.Add(set);
        bool above = false;
        EXPECT_TRUE(arc->AddTLETrack(set, true, &above)) << name;
    }
    // Only the first fitted the axes, which recomputing undoes; the tracks come back.
    EXPECT_TRUE(arc->axesFitted);
    const size_t shown = arc->tracks.size();
    arc->Recompute();
    EXPECT_FALSE(arc->axesFitted);
    EXPECT_EQ(arc->tracks.size(), shown);
    EXPECT_GE(shown, 1u);
    // A set the propagator refuses: the caller is told, and no empty track is left behind
    // (its marker would stand on the horizon at azimuth 0).
    TLEData broken = RealSet("OPTUS D3");
    broken.line2 = broken.line2.Left(40);
    bool above = true;
    const size_t before = arc->tracks.size();
    {
        LogCapture log;
        EXPECT_FALSE(arc->AddTLETrack(broken, false, &above));
        EXPECT_NE(log.AllText().Find("Invalid TLE data.\nOPTUS D3"), wxNOT_FOUND) << log.AllText();
    }
    EXPECT_EQ(arc->tracks.size(), before);
    // A refused set among the listed ones is passed over: the sets after it still get tracks.
    auto second = std::next(arc->tleList.begin());
    arc->tleList.insert(second, broken);
    {
        LogCapture log;
        arc->Recompute();
    }
    EXPECT_EQ(arc->tracks.size(), shown);
    arc->tleList.erase(std::next(arc->tleList.begin()));

    SetFileDialogAnswer([this](const wxString&) { return home.File("saved.tle"); });
    Send(arc, ID_GEO_SAVE_TLES);
    SetFileDialogAnswer(nullptr);
    TLEList saved;
    ASSERT_TRUE(saved.LoadFile(home.File("saved.tle"), false));
    ASSERT_EQ(saved.size(), 3u);
    auto it = saved.begin();
    for (const char* name : names)
        EXPECT_EQ((it++)->name, name);
}

// The log box heads with the last message of the command, so that message has to be true of
// every chosen set: a refused set is not "below the horizon". From Sydney OPTUS D3 stands some
// 50 degrees up and SES-4 (338 E) and ASTRA 1KR (19.2 E) never rise.
TEST_F(TracksTest, AddTLETrackHeadlineSaysWhatBecameOfTheChosenSets)
{
    GeoArcDlg* arc = MakeWindow();
    // A copy whose line 2 has the wrong checksum digit.
    auto refused = [](const char* name) {
        TLEData set = RealSet(name);
        const wxUniChar last = set.line2.Last();
        set.line2.Last() = last == '9' ? wxUniChar('0') : wxUniChar(last.GetValue() + 1);
        return set;
    };
    const wxString kRefusedOptus =
        "Data could not be loaded.\nInvalid TLE data.\nOPTUS D3\nChecksum error in element line 2.";
    struct Case
    {
        const char* what;
        std::vector<TLEData> sets;
        wxString headline;
        wxLogLevel level;
        size_t tracks;
        // Save Current TLEs writes every set taken, also one whose track is never drawn.
        std::vector<wxString> saved;
    };
    const Case cases[] = {
        {"one refused set", {refused("OPTUS D3")}, kRefusedOptus, wxLOG_Error, 0, {}},
        {"every set refused",
         {refused("OPTUS D3"), refused("SES-4")},
         "Data could not be loaded.\nInvalid TLE data.\nNone of the 2 selected element sets could be read.",
         wxLOG_Error,
         0,
         {}},
        {"a set refused, the other below the horizon",
         {refused("OPTUS D3"), RealSet("SES-4")},
         "Invalid TLE data in 1 of the 2 selected element sets.\nThe rest are below the horizon at the current "
         "location.",
         wxLOG_Error,
         0,
         {"SES-4"}},
        {"the one set chosen below the horizon",
         {RealSet("SES-4")},
         " The selected Satellite track is always below the horizon at the current location.   ",
         wxLOG_Message,
         0,
         {"SES-4"}},
        {"every set below the horizon",
         {RealSet("SES-4"), RealSet("ASTRA 1KR")},
         " All of the selected Satellites are below the horizon at the current location.   ",
         wxLOG_Message,
         0,
         {"ASTRA 1KR", "SES-4"}}, // as the picker lists them
        {"a set refused, the other drawn",
         {RealSet("JCSAT-5A"), refused("OPTUS D3")},
         kRefusedOptus,
         wxLOG_Error,
         1,
         {"JCSAT-5A"}},
    };
    for (const Case& c : cases)
    {
        Send(arc, ID_GEO_CLEAR_TRACKS);
        TLEList file;
        for (const TLEData& set : c.sets)
            file.Add(set);
        const wxString path = home.File("chosen.tle");
        ASSERT_TRUE(file.SaveFile(path, ""));
        SetFileDialogAnswer([&](const wxString&) { return path; });
        WhenModal pickAll([](wxDialog& dialog) {
            auto& picker = dynamic_cast<SatSelectDlg&>(dialog);
            for (long row = 0; row < picker.listCtrl->GetItemCount(); ++row)
                picker.listCtrl->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            PressButton(dialog, wxID_OK);
        });
        LogCapture log;
        Send(arc, ID_GEO_TLE_TRACK);
        SetFileDialogAnswer(nullptr);
        ASSERT_TRUE(pickAll.Fired()) << c.what;
        ASSERT_FALSE(log.entries.empty()) << c.what;
        EXPECT_EQ(log.entries.back().text, c.headline) << c.what << "\n" << log.AllText();
        EXPECT_EQ(log.entries.back().level, c.level) << c.what;
        EXPECT_EQ(arc->tracks.size(), c.tracks) << c.what;

        const wxString savedPath = home.File("current.tle");
        wxRemoveFile(savedPath);
        SetFileDialogAnswer([&](const wxString&) { return savedPath; });
        Send(arc, ID_GEO_SAVE_TLES);
        SetFileDialogAnswer(nullptr);
        std::vector<wxString> saved;
        TLEList back;
        if (wxFileExists(savedPath) && back.LoadFile(savedPath, false))
            for (const TLEData& set : back)
                saved.push_back(set.name);
        EXPECT_EQ(saved, c.saved) << c.what;
    }
}

// A file without one set says what a set is and opens no empty picker.
TEST_F(TracksTest, AddTLETrackFromAFileWithoutASet)
{
    GeoArcDlg* arc = MakeWindow();
    const wxString path = wxString(ORVANTA_TEST_DATA) + "/tle/geo-two-line.txt";
    SetFileDialogAnswer([&](const wxString&) { return path; });
    WhenModal picker([](wxDialog& dialog) { PressButton(dialog, wxID_CANCEL); });
    LogCapture log;
    Send(arc, ID_GEO_TLE_TRACK);
    SetFileDialogAnswer(nullptr);
    EXPECT_FALSE(picker.Fired());
    ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
    EXPECT_TRUE(log.entries[0].text.StartsWith("No element sets found in file:\n" + path + "\n")) << log.AllText();
}

// A read that fails part-way gives the read error, not silence and no picker of half a file.
TEST_F(TracksTest, AddTLETrackFromAFileWhoseReadFailsSaysSo)
{
    GeoArcDlg* arc = MakeWindow();
    const wxString path = wxString(ORVANTA_TEST_DATA) + "/tle/geo-two-line.txt";
    SetFileDialogAnswer([&](const wxString&) { return path; });
    WhenModal picker([](wxDialog& dialog) { PressButton(dialog, wxID_CANCEL); });
    LogCapture log;
    const ReadBlockHook previous = SetReadBlockHook([] { return false; });
    Send(arc, ID_GEO_TLE_TRACK);
    SetReadBlockHook(previous);
    SetFileDialogAnswer(nullptr);
    EXPECT_FALSE(picker.Fired());
    ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
    EXPECT_EQ(log.entries[0].text, "Error Reading from File:\n" + path);
}

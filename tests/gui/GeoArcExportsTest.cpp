// What the GEO-arc window writes: the plot as an image of the type its extension names, and the
// satellite lists of what is labelled or tracked, all of it or only what is above the horizon.

#include <algorithm>
#include <cmath>
#include <map>

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/msgdlg.h>

#include "FileCommonGui.h"
#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "Platform.h"
#include "PlotPanel.h"

namespace
{
class ExportsTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        MakeFrame(false);
        arc = new GeoArcDlg(frame, -1, "Geostationary Arc");
        arc->panel->SetSize(500, 300);
        arc->siteLat = -34;
        arc->siteLon = 151;
        arc->Recompute();
    }
    void TearDown() override
    {
        SetFileDialogAnswer(nullptr);
        MainFrameTest::TearDown();
    }
    // Runs a command with every file dialog answered by path.
    void RunCommand(int id, const wxString& path)
    {
        titles.clear();
        SetFileDialogAnswer([this, path](const wxString& title) {
            titles.push_back(title);
            return path;
        });
        wxCommandEvent command(wxEVT_MENU, id);
        arc->GetEventHandler()->ProcessEvent(command);
        SetFileDialogAnswer(nullptr);
    }
    GeoArcDlg* arc = nullptr;
    std::vector<wxString> titles;
};
} // namespace

TEST_F(ExportsTest, ImageTypeFollowsTheExtensionAndOtherNamesBecomePng)
{
    struct Case
    {
        const char* name;
        const char* written;
        std::string magic;
    } cases[] = {
        {"plot.png", "plot.png", "\x89PNG"},
        {"plot.JPG", "plot.JPG", "\xFF\xD8\xFF"},
        {"plot.bmp", "plot.bmp", "BM"},
        {"plot.xyz", "plot.xyz.png", "\x89PNG"},
    };
    for (const Case& c : cases)
    {
        RunCommand(ID_GEO_SAVE_IMAGE, home.File(c.name));
        EXPECT_EQ(titles, std::vector<wxString>{"Save GEOArc Image As..."});
        const std::string bytes = ReadWholeFile(home.File(c.written));
        EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic) << c.name;
        // The canvas as it is now, drawn again before the save.
        wxImage image(home.File(c.written));
        EXPECT_EQ(image.GetSize(), wxSize(arc->panel->bufferMaxX + 1, arc->panel->bufferMaxY + 1)) << c.name;
    }
    // Cancel writes nothing.
    RunCommand(ID_GEO_SAVE_IMAGE, wxString());
    EXPECT_EQ(titles.size(), 1u);
}

TEST_F(ExportsTest, ImageThatCannotBeWrittenIsReported)
{
    // Folders where the image should go: the save dialog lets the names pass, the writes fail.
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"taken.png", "taken.png"},
        {"taken.xyz", "taken.xyz.png"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(wxFileName::Mkdir(home.File(c.written)));
        LogCapture log;
        RunCommand(ID_GEO_SAVE_IMAGE, home.File(c.chosen));
        ASSERT_EQ(log.ErrorCount(), 1u) << c.chosen << log.AllText();
        EXPECT_EQ(log.entries.back().text, "Error Writing to File:\n" + home.File(c.written));
    }
}

// A name of no image type is saved with ".png" added: the dialog asked about the name as typed,
// so the file under the name written is asked about before it is replaced. No brings the dialog
// again (here cancelled), and the file stays.
TEST_F(ExportsTest, ImageUnderAnAddedExtensionIsReplacedOnlyWhenTheUserSaysSo)
{
    const wxString written = home.File("victim.xyz.png");
    for (const int answer : {wxID_NO, wxID_YES})
    {
        SCOPED_TRACE(answer == wxID_YES ? "yes" : "no");
        ASSERT_TRUE(WriteWholeFile(written, "the user's picture"));
        std::vector<wxString> questions;
        DialogAnswers answers([&](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
                questions.push_back(box->GetMessage());
            return answer;
        });
        int shown = 0;
        SetFileDialogAnswer([&](const wxString&) { return ++shown == 1 ? home.File("victim.xyz") : wxString(); });
        wxCommandEvent command(wxEVT_MENU, ID_GEO_SAVE_IMAGE);
        arc->GetEventHandler()->ProcessEvent(command);
        SetFileDialogAnswer(nullptr);
        EXPECT_EQ(questions, std::vector<wxString>{"File '" + written +
                                                   "' already exists, do you really want to overwrite it?"});
        if (answer == wxID_NO)
        {
            EXPECT_EQ(shown, 2);
            EXPECT_TRUE(ReadWholeFile(written) == "the user's picture") << "the picture was replaced";
        }
        else
        {
            EXPECT_EQ(shown, 1);
            EXPECT_EQ(ReadWholeFile(written).substr(0, 4), "\x89PNG");
        }
        EXPECT_FALSE(wxFileName::Exists(home.File("victim.xyz")));
    }
}

TEST_F(ExportsTest, SatelliteListsOfLabelsAndTracksAllOrAboveTheHorizon)
{
    LogCapture log;
    // Labels from a file: one satellite seen from 34 S 151 E, two that are not (beyond 81
    // degrees of longitude from the site the arc is below the horizon).
    arc->labelsFromFile = true;
    arc->labelSats.Add({156.0, "OPTUS D3"});
    arc->labelSats.Add({10.0, "EUROBIRD"});
    arc->labelSats.Add({-30.0, "ATLANTIC"});
    arc->labelSats.Add({122.2, "ASIA"});
    // A track source: the built-in ephemeris at 177.85 E.
    arc->ephemList.push_back(EphemDat());
    arc->hasTracks = true;

    RunCommand(ID_GEO_SAVE_SATS_ALL, home.File("all.csv"));
    EXPECT_EQ(titles, std::vector<wxString>{"Select Satellite List Output File..."});
    SatList all;
    ASSERT_TRUE(all.LoadFile(home.File("all.csv"), wxString()));
    std::vector<wxString> names;
    for (const SatPoint& point : all)
        names.push_back(point.name);
    // Sorted by longitude; a list file keeps longitudes as written, west negative.
    EXPECT_EQ(names, (std::vector<wxString>{"ATLANTIC", "EUROBIRD", "ASIA", "OPTUS D3", "TEST DATA 177.85E"}));

    RunCommand(ID_GEO_SAVE_SATS_VISIBLE, home.File("visible.txt"));
    SatList visible;
    ASSERT_TRUE(visible.LoadFile(home.File("visible.txt"), wxString()));
    names.clear();
    for (const SatPoint& point : visible)
        names.push_back(point.name);
    EXPECT_EQ(names, (std::vector<wxString>{"ASIA", "OPTUS D3", "TEST DATA 177.85E"}));

    // Nothing above the horizon: the list writer's own error, nothing written.
    arc->siteLat = 60;
    arc->siteLon = -20;
    arc->ephemList.clear();
    arc->labelSats.clear();
    arc->labelSats.Add({156.0, "OPTUS D3"});
    RunCommand(ID_GEO_SAVE_SATS_VISIBLE, home.File("none.csv"));
    EXPECT_NE(log.AllText().Find("Found no satellites to list!  "), wxNOT_FOUND);
    EXPECT_FALSE(wxFileExists(home.File("none.csv")));
    EXPECT_TRUE(titles.empty());
}

// All Loaded writes a TLE track at its mean longitude over a day and leaves out the tracks
// that drift more than a degree in that day. The reference is python3-sgp4's mean longitude
// and spread of each set of the file (tests/data/tle/geo-2026-08-longitudes.csv).
TEST_F(ExportsTest, AllLoadedLeavesOutTheTracksThatDriftMoreThanADegreeADay)
{
    const wxString data = wxString(ORVANTA_TEST_DATA) + "/tle/";
    ASSERT_TRUE(arc->tleList.LoadFile(data + "geo-2026-08.txt", false));
    ASSERT_EQ(arc->tleList.size(), 568u);
    arc->hasTracks = true;
    std::map<wxString, double> expected;
    for (const wxString& line : wxSplit(wxString(ReadWholeFile(data + "geo-2026-08-longitudes.csv")), '\n', '\0'))
    {
        const wxArrayString fields = wxSplit(line, ',', '\0');
        double longitude = 0, spread = 0;
        if (fields.size() >= 4 && fields[1].ToCDouble(&longitude) && fields[2].ToCDouble(&spread) && spread <= 1)
            expected[wxString(fields[3]).Trim()] = longitude;
    }
    ASSERT_EQ(expected.size(), 506u);

    RunCommand(ID_GEO_SAVE_SATS_ALL, home.File("all.txt"));
    SatList all;
    ASSERT_TRUE(all.LoadFile(home.File("all.txt"), wxString()));
    EXPECT_EQ(all.size(), expected.size());
    for (const SatPoint& point : all)
    {
        const auto found = expected.find(wxString(point.name).Trim());
        ASSERT_NE(found, expected.end()) << point.name;
        EXPECT_NEAR(std::remainder(point.longitude - found->second, 360.0), 0, 0.05) << point.name;
    }

    // Save AzEl List > Currently Labelled leaves them out as well: what it lists is steady, and
    // every steady set up in Sydney's sky is listed (within 60 degrees of the site's meridian
    // they are well above the horizon).
    const ViewerLauncher previous = SetViewerLauncher(+[](const wxString&) { return true; });
    RunCommand(ID_GEO_LIST_CURRENT_BY_NAME, home.File("current.csv"));
    SetViewerLauncher(previous);
    // A row: the numbers, then the name as one quoted cell.
    std::vector<wxString> listed;
    for (const wxString& line : wxSplit(wxString::FromUTF8(ReadWholeFile(home.File("current.csv"))), '\n', '\0'))
    {
        if (line.empty() || !(wxIsdigit(line[0]) || line[0] == '-'))
            continue;
        const size_t at = line.find(",\"");
        ASSERT_NE(at, wxString::npos) << line;
        wxString name = line.Mid(at + 2);
        name.RemoveLast();
        name.Replace("\"\"", "\"");
        listed.push_back(name.Trim());
    }
    EXPECT_GT(listed.size(), 100u);
    for (const wxString& name : listed)
        EXPECT_EQ(expected.count(name), 1u) << name << " drifts, or was never loaded";
    for (const auto& [name, longitude] : expected)
    {
        if (std::fabs(std::remainder(longitude - 151, 360.0)) < 60)
        {
            EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
        }
    }
}

namespace
{
std::vector<wxString> viewed;
bool RecordViewer(const wxString& path)
{
    viewed.push_back(path);
    return true;
}
} // namespace

TEST_F(ExportsTest, AzElListsOfTheArcOfAFileAndOfWhatIsLabelledAndTracked)
{
    LogCapture log;
    viewed.clear();
    const ViewerLauncher previous = SetViewerLauncher(RecordViewer);
    // The visible arc: written, and opened.
    RunCommand(ID_GEO_LIST_ALL, home.File("arc.csv"));
    EXPECT_EQ(titles, std::vector<wxString>{"Save AzEl List As..."});
    EXPECT_EQ(viewed, std::vector<wxString>{home.File("arc.csv")});
    const std::string arcText = ReadWholeFile(home.File("arc.csv"));
    // The arc seen from 34 S 151 E runs to about 81 degrees either side of the site.
    EXPECT_NE(arcText.find("151"), std::string::npos);
    EXPECT_EQ(arcText.find("\n300"), std::string::npos);

    // A satellite file, sorted by name.
    ASSERT_TRUE(WriteWholeFile(home.File("sats.csv"), "156.0,OPTUS D3\n122.2,ASIA\n10.0,EUROBIRD\n"));
    viewed.clear();
    std::vector<wxString> answers = {home.File("sats.csv"), home.File("fromfile.csv")};
    size_t next = 0;
    SetFileDialogAnswer([&](const wxString& title) {
        titles.push_back(title);
        return next < answers.size() ? answers[next++] : wxString();
    });
    titles.clear();
    wxCommandEvent byName(wxEVT_MENU, ID_GEO_LIST_FILE_BY_NAME);
    arc->GetEventHandler()->ProcessEvent(byName);
    SetFileDialogAnswer(nullptr);
    EXPECT_EQ(titles, (std::vector<wxString>{"Satellite Label Input File...", "Save AzEl List As..."}));
    const std::string fromFile = ReadWholeFile(home.File("fromfile.csv"));
    ASSERT_NE(fromFile.find("ASIA"), std::string::npos) << fromFile;
    EXPECT_LT(fromFile.find("ASIA"), fromFile.find("OPTUS D3"));
    EXPECT_EQ(fromFile.find("EUROBIRD"), std::string::npos);

    // Labels and an ephemeris track together, by longitude: each entry with its own inclination.
    arc->labelsFromFile = true;
    arc->labelSats.Add({156.0, "OPTUS D3"});
    arc->labelSats.Add({122.2, "ASIA"});
    arc->ephemList.push_back(EphemDat());
    arc->hasTracks = true;
    viewed.clear();
    RunCommand(ID_GEO_LIST_CURRENT_BY_LOCATION, home.File("current.htm"));
    EXPECT_EQ(viewed, std::vector<wxString>{home.File("current.htm")});
    const std::string current = ReadWholeFile(home.File("current.htm"));
    ASSERT_NE(current.find("TEST DATA 177.85E"), std::string::npos);
    EXPECT_LT(current.find("ASIA"), current.find("OPTUS D3"));
    EXPECT_LT(current.find("OPTUS D3"), current.find("TEST DATA 177.85E"));

    // Nothing of the arc above the horizon: the message, no dialog, nothing opened.
    arc->siteLat = 85;
    arc->Recompute();
    viewed.clear();
    RunCommand(ID_GEO_LIST_ALL, home.File("none.csv"));
    EXPECT_TRUE(titles.empty());
    EXPECT_TRUE(viewed.empty());
    EXPECT_NE(log.AllText().Find("Found no satellites to list!"), wxNOT_FOUND);
    SetViewerLauncher(previous);
}

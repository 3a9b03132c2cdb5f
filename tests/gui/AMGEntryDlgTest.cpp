#include <cmath>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "AMGEntryDlg.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"

namespace
{
void Enter(AMGEntryDlg& dialog, const wxString& zone, const wxString& easting, const wxString& northing)
{
    dialog.zoneField->SetValue(zone);
    dialog.eastingField->SetValue(easting);
    dialog.northingField->SetValue(northing);
}

void Press(AMGEntryDlg& dialog, int id)
{
    wxCommandEvent press(wxEVT_BUTTON, id);
    dialog.ProcessWindowEvent(press);
    ProcessQueuedEvents();
}

double Dms(double deg, double min, double sec)
{
    return deg + min / 60.0 + sec / 3600.0;
}

// Spherical distance, km: enough to tell a datum shift of some 200 m.
double DistanceKm(double lat1, double lon1, double lat2, double lon2)
{
    const double k = M_PI / 180.0;
    const double x = (lon2 - lon1) * k * std::cos((lat1 + lat2) / 2 * k);
    const double y = (lat2 - lat1) * k;
    return 6371.0 * std::hypot(x, y);
}
} // namespace

// The published MGA94 example point, and the same numbers read as AMG66, which the datum shift
// moves about 0.2 km to the north-east.
TEST(AMGEntryDlg, GridCoordinatesConvertOnOK)
{
    AMGEntryDlg dialog(nullptr, wxID_ANY, "Enter AMG Coordinates");
    dialog.singlePointMode = true;
    dialog.InitDialog();
    EXPECT_TRUE(dialog.mga94Radio->GetValue());
    EXPECT_FALSE(dialog.point1Button->IsShown());
    Enter(dialog, "55", "228854.052", "5828259.038");
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog.resultPoint, 1);
    EXPECT_NEAR(dialog.latitude, -Dms(37, 39, 10.1561), 1e-7);
    EXPECT_NEAR(dialog.longitude, Dms(143, 55, 35.3839), 1e-7);
    const double mgaLat = dialog.latitude, mgaLon = dialog.longitude;

    // Every opening starts at MGA94, whatever the last one used.
    dialog.amg66Radio->SetValue(true);
    dialog.InitDialog();
    EXPECT_TRUE(dialog.mga94Radio->GetValue());
    dialog.amg66Radio->SetValue(true);
    Enter(dialog, "55", "228854.052", "5828259.038");
    ASSERT_TRUE(dialog.ConvertToLatLong());
    EXPECT_EQ(dialog.datum, 0);
    EXPECT_GT(dialog.latitude, mgaLat);
    EXPECT_GT(dialog.longitude, mgaLon);
    EXPECT_NEAR(DistanceKm(mgaLat, mgaLon, dialog.latitude, dialog.longitude), 0.2, 0.05);
}

TEST(AMGEntryDlg, PointsOffTheGlobeAreRefusedAndTheDialogStays)
{
    struct Case
    {
        wxString zone, easting, northing;
    };
    for (const Case& c : {Case{"0", "0", "0"}, Case{"55", "500000", "0"}})
    {
        AMGEntryDlg dialog(nullptr, wxID_ANY, "Enter AMG Coordinates");
        dialog.singlePointMode = true;
        dialog.InitDialog();
        dialog.Show();
        Enter(dialog, c.zone, c.easting, c.northing);
        LogCapture log;
        Press(dialog, wxID_OK);
        ASSERT_EQ(log.entries.size(), 1u) << c.northing;
        EXPECT_EQ(log.entries[0].level, wxLOG_Message);
        EXPECT_EQ(log.entries[0].text, "Invalid AMG Coordinates.\n");
        EXPECT_EQ(dialog.resultPoint, 0);
        EXPECT_TRUE(dialog.IsShown());
        if (c.zone == "55")
        {
            EXPECT_NEAR(dialog.latitude, -90.018, 0.001);
        }
    }
}

// Zones run from 1 (central meridian 177 W) to 60 (177 E); any other number has no central
// meridian on the globe and is refused as an impossible point is, in both modes.
TEST(AMGEntryDlg, ZonesOutsideOneToSixtyAreRefused)
{
    struct Case
    {
        const char* zone;
        bool taken;
        double centralMeridian;
    } cases[] = {
        {"-5", false, 0}, {"0", false, 0}, {"-1", false, 0}, {"61", false, 0},
        // Whole numbers of more digits than a zone is held in are no zones either, not words.
        {"99999999999", false, 0}, {"-99999999999", false, 0}, {"2147483648", false, 0},
        {"1", true, -177}, {"60", true, 177}, {"56", true, 153},
    };
    for (const Case& c : cases)
        for (bool single : {true, false})
        {
            SCOPED_TRACE(testing::Message() << "zone " << c.zone << (single ? ", OK" : ", Set Point 1"));
            AMGEntryDlg dialog(nullptr, wxID_ANY, "Enter AMG Coordinates");
            dialog.singlePointMode = single;
            dialog.InitDialog();
            dialog.Show();
            Enter(dialog, c.zone, "500000", "6000000");
            LogCapture log;
            Press(dialog, single ? wxID_OK : dialog.point1Button->GetId());
            if (c.taken)
            {
                EXPECT_TRUE(log.entries.empty()) << log.AllText();
                EXPECT_EQ(dialog.resultPoint, 1);
                // On the central meridian the easting is 500000 m.
                EXPECT_NEAR(dialog.longitude, c.centralMeridian, 1e-9);
                continue;
            }
            ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
            EXPECT_EQ(log.entries[0].level, wxLOG_Message);
            EXPECT_EQ(log.entries[0].text, "Invalid AMG Coordinates.\n");
            EXPECT_EQ(dialog.resultPoint, 0);
            EXPECT_TRUE(dialog.IsShown());
        }
}

// The help page says what the fields do with the decimals typed: they are kept, so the page's
// example gives its point to the millimetre.
TEST(AMGEntryDlg, EastingAndNorthingKeepEveryDecimalAsTheHelpSays)
{
    const std::string page = ReadWholeFile(wxString(ORVANTA_TEST_DATA) + "/../../resources/help/amgentry.htm");
    ASSERT_FALSE(page.empty());
    for (const std::string field : {"<b>Easting</b>", "<b>Northing</b>"})
    {
        const size_t row = page.find(field);
        ASSERT_NE(row, std::string::npos) << field;
        const std::string text = page.substr(row, page.find("</tr>", row) - row);
        EXPECT_NE(text.find("taken as typed"), std::string::npos) << text;
        EXPECT_EQ(text.find("shown to"), std::string::npos) << text;
    }
    AMGEntryDlg dialog(nullptr, wxID_ANY, "Enter AMG Coordinates");
    dialog.singlePointMode = true;
    dialog.InitDialog();
    dialog.Show();
    Enter(dialog, "55", "228854.052", "5828259.038");
    Press(dialog, wxID_OK);
    EXPECT_EQ(dialog.resultPoint, 1);
    EXPECT_EQ(dialog.easting, 228854.052);
    EXPECT_EQ(dialog.northing, 5828259.038);
    EXPECT_EQ(dialog.eastingField->GetValue(), "228854.052");
    EXPECT_EQ(dialog.northingField->GetValue(), "5828259.038");
}

TEST(AMGEntryDlg, TwoPointModeTellsWhichPointWasSet)
{
    AMGEntryDlg dialog(nullptr, wxID_ANY, "Enter AMG Coordinates");
    dialog.InitDialog();
    EXPECT_FALSE(dialog.okButton->IsShown());
    EXPECT_TRUE(dialog.point2Button->IsShown());
    Enter(dialog, "55", "228854.052", "5828259.038");
    Press(dialog, dialog.point2Button->GetId());
    EXPECT_EQ(dialog.resultPoint, 2);
    EXPECT_NEAR(dialog.latitude, -Dms(37, 39, 10.1561), 1e-7);
}

TEST_F(MainFrameTest, AMGEntrySetsTheSiteAndOffersTheTerrainAltitude)
{
    MakeFrame();
    frame->siteName = "Old";
    wxString asked;
    frame->answerQuestion = [&](const wxString& question) {
        asked = question;
        return wxYES;
    };
    int help = -1;
    WhenModal act([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<AMGEntryDlg&>(shown);
        help = frame->helpContext;
        Enter(dialog, "55", "228854.052", "5828259.038");
        PressButton(dialog, wxID_OK);
    });
    wxCommandEvent command(wxEVT_MENU, ID_AMG_ENTRY);
    frame->ProcessWindowEvent(command);
    ProcessQueuedEvents();
    ASSERT_TRUE(act.Fired());
    EXPECT_EQ(help, 14);
    EXPECT_EQ(frame->helpContext, 0);
    EXPECT_NEAR(frame->siteLatitude, -Dms(37, 39, 10.1561), 1e-6);
    EXPECT_NEAR(frame->siteLongitude, Dms(143, 55, 35.3839), 1e-6);
    EXPECT_TRUE(frame->siteName.empty());
    EXPECT_EQ(frame->siteBoxSizer->GetStaticBox()->GetLabel(), "Earth Station Coordinates:");
    EXPECT_TRUE(asked.StartsWith("The estimated altitude from ITU-R data is ")) << asked;
    EXPECT_DOUBLE_EQ(frame->siteAltitude, frame->topo.Height(frame->siteLatitude, frame->siteLongitude) * 1000.0);
}

// A word or a decimal comma in a field, as a user may type them: the word is named and the
// dialog stays open; the comma is a decimal separator.
TEST(AMGEntryDlg, WrongEntriesAreNamedAndKeepTheDialogOpen)
{
    AMGEntryDlg dialog(nullptr, wxID_ANY, "Enter AMG Coordinates");
    dialog.singlePointMode = true;
    dialog.InitDialog();
    dialog.Show();
    Enter(dialog, "55", "228854.052", "five million");
    {
        LogCapture log;
        Press(dialog, wxID_OK);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, "Northing: \"five million\" is not a number.");
        EXPECT_EQ(dialog.resultPoint, 0);
        EXPECT_TRUE(dialog.IsShown());
    }
    // A fraction is no zone: refused, not rounded to 55.
    Enter(dialog, "54.6", "228854.052", "5828259.038");
    {
        LogCapture log;
        Press(dialog, wxID_OK);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].text, "Zone: \"54.6\" is not a whole number.");
        EXPECT_EQ(dialog.resultPoint, 0);
        EXPECT_TRUE(dialog.IsShown());
    }
    Enter(dialog, "55", "228854,052", "5828259,038");
    LogCapture log;
    Press(dialog, wxID_OK);
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
    EXPECT_EQ(dialog.resultPoint, 1);
    EXPECT_NEAR(dialog.latitude, -Dms(37, 39, 10.1561), 1e-7);
}

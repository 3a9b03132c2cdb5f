// One site reads the same in every document the program writes for it and in the main window:
// each shown value rounded once from the full value, never from a value already rounded for
// another field.

#include <functional>

#include <wx/textctrl.h>

#include "BatchReport.h"
#include "GeoArcCalc.h"
#include "GeoReports.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "MapList.h"
#include "PathCalcDlg.h"
#include "ModalTestSupport.h"
#include "ReportToolSupport.h"
#include "StabilityDlg.h"

using namespace ReportTools;

namespace
{
const std::string kDeg = "\xC2\xB0";

int Year2026()
{
    return 2026;
}

// The year of the reports' magnetic model, fixed for as long as this lives.
struct ReportYear
{
    explicit ReportYear(int (*year)()) : previous(GeoReports::calendarYear) { GeoReports::calendarYear = year; }
    ~ReportYear() { GeoReports::calendarYear = previous; }
    int (*previous)();
};

// The pieces each document shows of the site, its magnetic azimuth and its temperature (empty
// where the document does not show one).
struct Document
{
    const char* name;
    std::string text;
    std::string latitude, magnetic;
    std::string temperature;
};

std::string BatchCSVMagnetic(const wxString& path)
{
    // Name, latitude, longitude, altitude, elevation, azimuth, magnetic azimuth.
    const std::string csv = ReadWholeFile(path);
    const size_t row = csv.find('\n', csv.find("\"Name\"")) + 1;
    std::string field;
    size_t at = row;
    for (int i = 0; i <= 6; ++i)
    {
        const size_t end = csv.find_first_of(",\n", at);
        field = csv.substr(at, end - at);
        at = end + 1;
    }
    return field;
}
// Runs an estimator from the main window and saves its report to path, as Save does after
// taking its fields back (after edit, when given, has typed into the dialog); the report's text.
std::string EstimatorReport(MainFrame* frame, int command, const wxString& path,
                            const std::function<void(wxDialog&)>& edit = nullptr)
{
    FileAnswers answers({path});
    WhenModal act([&](wxDialog& shown) {
        if (edit)
            edit(shown);
        wxCommandEvent save(wxEVT_BUTTON, wxID_OK);
        shown.ProcessWindowEvent(save);
        PressButton(shown, wxID_CANCEL);
        EndIfStillOpen(shown);
    });
    wxCommandEvent open(wxEVT_MENU, command);
    frame->ProcessWindowEvent(open);
    return ReadWholeFile(path);
}
} // namespace

using SiteValuesAcrossReports = MainFrameTest;

// 22.90278 S 43.2075 W looking at 61 W in 2026: 22.90278 degrees are 22 degrees 54 minutes
// 10.008 seconds; the azimuth 320.46237 less the variation -22.98993 is 343.45230 magnetic,
// 343.45 with two decimals and 343.5 with one. The stability report used to take its site
// back from its dialog's 4-decimal fields (10.08") and the batch report rounded 343.45 again.
// The mean surface temperature, bilinear in the ITU-R P.1510-1 annual grid read independently,
// is 296.3398 K, 23.19 C.
TEST_F(SiteValuesAcrossReports, OneSiteReadsTheSameInEveryDocument)
{
    MakeFrame();
    ReportYear year(Year2026);
    frame->calendarYear = Year2026;
    PlaceSite(frame, -22.90278, -43.2075, 0, -61);
    EXPECT_EQ(frame->azimuthMagneticCtrl->GetValue(), "343.45");

    RecordedViewer viewer;
    TempFolder out;
    wxString summary = out.File("summary.htm");
    frame->WriteSummaryHTML(summary);
    ASSERT_TRUE(frame->SaveRainReport(out.File("rain.csv")));
    ASSERT_TRUE(frame->SaveRainReport(out.File("rain.htm")));

    GeoArcCalc g;
    g.SetSatellite(0, frame->SignedSatLongitude());
    g.SetSite(frame->siteLatitude, frame->siteLongitude, frame->siteAltitudeKm);
    wxString sun = out.File("sun.txt");
    GeoReports().SunTextFile(sun, g, 2026);

    WriteWholeFile(out.File("sites.txt"), "-22.90278,-43.2075,0,\"Rio\"\n");
    MapList sites;
    ASSERT_TRUE(sites.LoadFile(out.File("sites.txt")));
    wxString batchHtml = out.File("batch.htm"), batchCsv = out.File("batch.csv");
    frame->WriteBatchReport(batchHtml, sites, "sites.txt");
    frame->WriteBatchReport(batchCsv, sites, "sites.txt");

    const std::string stability = EstimatorReport(frame, ID_STABILITY_ESTIMATOR, out.File("stability.htm"));
    const std::string pathLoss = EstimatorReport(frame, ID_PATH_LOSS_ESTIMATOR, out.File("pathloss.htm"));

    const std::string latitude = "22" + kDeg + " 54' 10.008\" S";
    const std::string magnetic = "343.5" + kDeg + " magnetic";
    const std::string temperature = "296.3" + kDeg + "K,  23.2" + kDeg + "C";
    EXPECT_EQ(frame->temperatureCtrl->GetValue().utf8_string(), temperature);
    const Document documents[] = {
        {"summary", ReadWholeFile(summary), latitude, magnetic, temperature},
        {"rain HTML", ReadWholeFile(out.File("rain.htm")), latitude, magnetic, temperature},
        {"rain CSV", ReadWholeFile(out.File("rain.csv")), "", "343.5,\"" + kDeg + " magnetic\"",
         "296.3,\"" + kDeg + "K\",23.2,\"" + kDeg + "C\""},
        {"sun text", ReadWholeFile(sun), latitude, magnetic, ""},
        {"stability", stability, latitude, magnetic, ""},
        {"path loss", pathLoss, latitude, magnetic, temperature},
        {"batch HTML", ReadWholeFile(batchHtml), "", "\">343.5\n", ""},
        {"batch CSV", BatchCSVMagnetic(batchCsv), "", "343.5", ""},
    };
    for (const Document& d : documents)
    {
        ASSERT_FALSE(d.text.empty()) << d.name;
        if (!d.latitude.empty())
        {
            EXPECT_NE(d.text.find(d.latitude), std::string::npos) << d.name << "\n" << d.text;
        }
        EXPECT_NE(d.text.find(d.magnetic), std::string::npos) << d.name << "\n" << d.text;
        if (!d.temperature.empty())
        {
            EXPECT_NE(d.text.find(d.temperature), std::string::npos) << d.name << "\n" << d.text;
        }
    }
}

// Buenos Aires looks at 61 W slightly west of north, 355.39 true with a variation of -10.16 in
// 2026: 365.55 reads 5.55 in the window and 5.6 in the batch report, as a compass reads it.
TEST_F(SiteValuesAcrossReports, MagneticAzimuthPastNorthReadsFromZero)
{
    MakeFrame();
    ReportYear year(Year2026);
    frame->calendarYear = Year2026;
    PlaceSite(frame, -34.61315, -58.37723, 31, -61);
    EXPECT_EQ(frame->azimuthMagneticCtrl->GetValue(), "5.55");
    SaveWindowPicture(*frame, "MainFrameMagneticPastNorth.png");

    RecordedViewer viewer;
    TempFolder out;
    WriteWholeFile(out.File("sites.txt"), "-34.61315,-58.37723,31,\"Buenos Aires\"\n");
    MapList sites;
    ASSERT_TRUE(sites.LoadFile(out.File("sites.txt")));
    wxString csv = out.File("batch.csv");
    frame->WriteBatchReport(csv, sites, "sites.txt");
    EXPECT_EQ(BatchCSVMagnetic(csv), "5.6");
}

// Washington, D.C. (38.8951 N 77.0364 W): the mean surface temperature, bilinear in the ITU-R
// P.1510-1 annual grid read independently, is 286.7860 K, 13.64 C. The path loss estimator's
// field holds the 286.8 K it shows; its report worked the Celsius out from that (13.65) and
// printed 13.7 where every other document reads 13.6.
TEST_F(SiteValuesAcrossReports, TheTemperatureReadsTheSameInEveryDocument)
{
    MakeFrame();
    PlaceSite(frame, 38.8951, -77.0364, 0, -30);
    const std::string temperature = "286.8" + kDeg + "K,  13.6" + kDeg + "C";
    EXPECT_EQ(frame->temperatureCtrl->GetValue().utf8_string(), temperature);

    RecordedViewer viewer;
    TempFolder out;
    wxString summary = out.File("summary.htm");
    frame->WriteSummaryHTML(summary);
    ASSERT_TRUE(frame->SaveRainReport(out.File("rain.csv")));
    ASSERT_TRUE(frame->SaveRainReport(out.File("rain.htm")));
    const struct
    {
        const char* name;
        std::string text, temperature;
    } documents[] = {
        {"summary", ReadWholeFile(summary), temperature},
        {"rain HTML", ReadWholeFile(out.File("rain.htm")), temperature},
        {"rain CSV", ReadWholeFile(out.File("rain.csv")), "286.8,\"" + kDeg + "K\",13.6,\"" + kDeg + "C\""},
        {"path loss", EstimatorReport(frame, ID_PATH_LOSS_ESTIMATOR, out.File("pathloss.htm")), temperature},
    };
    for (const auto& d : documents)
    {
        ASSERT_FALSE(d.text.empty()) << d.name;
        EXPECT_NE(d.text.find(d.temperature), std::string::npos) << d.name << "\n" << d.text;
    }

    // A temperature typed into the estimator is reported as typed: 290 K is 16.85 C.
    const std::string report =
        EstimatorReport(frame, ID_PATH_LOSS_ESTIMATOR, out.File("typed.htm"), [](wxDialog& shown) {
            dynamic_cast<PathCalcDlg&>(shown).ambientField->ChangeValue("290");
        });
    EXPECT_NE(report.find("290.0" + kDeg + "K,  16.9" + kDeg + "C"), std::string::npos) << report;
}

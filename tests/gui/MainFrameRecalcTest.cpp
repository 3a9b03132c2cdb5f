// The main window's recalculation, driven through its own fields, members and methods.

#include <cmath>

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CMagneticDeclination.h"
#include "EarthVectors.h"
#include "MainFrameTestSupport.h"
#include "NumericHelpers.h"
#include "StandardPalette.h"

namespace
{
int Year2031()
{
    return 2031;
}
int Year2026()
{
    return 2026;
}

// The published WMM2025 test point at 2025.0, 3 km, 50 S 103 W: X 19526.532799 nT,
// Y 10362.990980 nT, with dX/dt -31.417096 and dY/dt -30.696074 nT a year. At a fixed place the
// model's X and Y are linear in time, so the declination in any year follows from these alone.
double PublishedDeclination(int year)
{
    const double t = year - 2025.0;
    return std::atan2(10362.990980 - 30.696074 * t, 19526.532799 - 31.417096 * t) * 180.0 / M_PI;
}

// How many decimals a shown value has (at most 12).
int Decimals(double v)
{
    int n = 0;
    while (n < 12 && std::fabs(v * std::pow(10.0, n) - std::round(v * std::pow(10.0, n))) > 1e-6)
        ++n;
    return n;
}
} // namespace

// The defaults, 34 S 151 E at 0 m to a satellite at 180 E. Pointing from an independent
// geodetic-to-ENU computation on WGS-84 with the ITU-R P.834 refraction: azimuth 44.7762,
// elevation 39.8366 (39.8245 without refraction), range 37,789.385 km.
TEST_F(MainFrameTest, DefaultsShowThePointingAndBothSunDates)
{
    MakeFrame();
    EXPECT_EQ(frame->horizonText, "Above horizon");
    EXPECT_EQ(frame->horizonLabel->GetLabel(), "Above horizon");
    EXPECT_EQ(frame->elevationCtrl->GetValue(), "39.84");
    EXPECT_EQ(frame->azimuthCtrl->GetValue(), "44.78");
    EXPECT_EQ(frame->rangeCtrl->GetValue(), "37,789.4");
    // There and back at the speed of light from the unrounded range: 252.104 ms.
    EXPECT_EQ(frame->loopDelayCtrl->GetValue(), "252.1");
    // The vertical 54.09 degrees from the earth's axis, both seen across the line of sight.
    EXPECT_EQ(frame->vPolCtrl->GetValue(), "54.1");
    EXPECT_EQ(frame->hPolCtrl->GetValue(), "-35.9");

    EXPECT_TRUE(frame->sunSpringText.EndsWith(" UTC")) << frame->sunSpringText;
    EXPECT_TRUE(frame->sunAutumnText.EndsWith(" UTC")) << frame->sunAutumnText;
    // A southern site: its spring is the September crossing.
    EXPECT_NE(frame->sunSpringText.Find("September"), wxNOT_FOUND) << frame->sunSpringText;
    EXPECT_NE(frame->sunAutumnText.Find("April"), wxNOT_FOUND) << frame->sunAutumnText;
    EXPECT_EQ(frame->sunSpringCtrl->GetValue(), frame->sunSpringText);
    EXPECT_TRUE(frame->southRadio->GetValue());
    EXPECT_TRUE(frame->eastRadio->GetValue());
    EXPECT_TRUE(frame->satEastRadio->GetValue());
}

TEST_F(MainFrameTest, NorthernSiteHasItsSpringInMarch)
{
    MakeFrame();
    frame->northRadio->SetValue(true);
    frame->siteNorth = true;
    Recalculate();
    EXPECT_EQ(frame->azimuthCtrl->GetValue(), "135.22");
    EXPECT_NE(frame->sunSpringText.Find("March"), wxNOT_FOUND) << frame->sunSpringText;
    EXPECT_NE(frame->sunAutumnText.Find("October"), wxNOT_FOUND) << frame->sunAutumnText;
}

TEST_F(MainFrameTest, SatelliteBelowTheHorizonIsMarkedRed)
{
    MakeFrame();
    frame->satLongitudeCtrl->ChangeValue("0");
    Recalculate();
    EXPECT_LT(frame->elevation, 0.0);
    EXPECT_EQ(frame->horizonLabel->GetLabel(), "Below horizon");
    EXPECT_EQ(frame->horizonLabel->GetBackgroundColour(), StandardPalette[1]);
    EXPECT_EQ(frame->elevationPlusCtrl->GetBackgroundColour(), StandardPalette[1]);
    EXPECT_EQ(frame->elevationMinusCtrl->GetBackgroundColour(), StandardPalette[1]);
    for (const wxString* text : {&frame->sunSpringText, &frame->sunAutumnText, &frame->sunSpringDateTime,
                                 &frame->sunAutumnDateTime})
        EXPECT_EQ(*text, "Below horizon");
    EXPECT_EQ(frame->sunSpringCtrl->GetValue(), "Below horizon");
    EXPECT_EQ(frame->vPolTilt, 0.0);
    EXPECT_EQ(frame->hPolTilt, 0.0);
    EXPECT_EQ(frame->vPolCtrl->GetValue(), "0");

    // Back above: the status takes the label colour again.
    frame->satLongitudeCtrl->ChangeValue("180");
    Recalculate();
    EXPECT_EQ(frame->horizonLabel->GetBackgroundColour(), frame->elevationLabel->GetBackgroundColour());
    EXPECT_NE(frame->elevationPlusCtrl->GetBackgroundColour(), StandardPalette[1]);
}

TEST_F(MainFrameTest, SiteToDMSCarriesRoundedSecondsIntoTheDegrees)
{
    MakeFrame();
    frame->siteLatitude = -33.9999999;
    frame->siteLongitude = 151.2500001;
    frame->SiteToDMS();
    EXPECT_EQ(frame->latDeg, 34.0);
    EXPECT_EQ(frame->latMin, 0.0);
    EXPECT_EQ(frame->latSec, 0.0);
    EXPECT_FALSE(frame->siteNorth);
    EXPECT_EQ(frame->latDegCtrl->GetValue(), "34");
    EXPECT_EQ(frame->latMinCtrl->GetValue(), "0");
    EXPECT_EQ(frame->latSecCtrl->GetValue(), "0");
    EXPECT_TRUE(frame->southRadio->GetValue());
    EXPECT_EQ(frame->lonDegCtrl->GetValue(), "151");
    EXPECT_EQ(frame->lonMinCtrl->GetValue(), "15");
    EXPECT_EQ(frame->lonSecCtrl->GetValue(), "0");

    frame->siteLatitude = 12.5;
    frame->siteLongitude = -0.25;
    frame->SiteToDMS();
    EXPECT_TRUE(frame->northRadio->GetValue());
    EXPECT_TRUE(frame->westRadio->GetValue());
    EXPECT_EQ(frame->latMinCtrl->GetValue(), "30");
    EXPECT_EQ(frame->lonMinCtrl->GetValue(), "15");
}

TEST_F(MainFrameTest, FractionalDegreesOverrideMinutesAndSeconds)
{
    MakeFrame();
    frame->latDegCtrl->ChangeValue("34.5");
    frame->latMinCtrl->ChangeValue("10");
    frame->latSecCtrl->ChangeValue("20");
    Recalculate();
    EXPECT_DOUBLE_EQ(frame->siteLatitude, -34.5);
    EXPECT_EQ(frame->latDegCtrl->GetValue(), "34");
    EXPECT_EQ(frame->latMinCtrl->GetValue(), "30");
    EXPECT_EQ(frame->latSecCtrl->GetValue(), "0");
}

TEST_F(MainFrameTest, NamesBelongToTheirPositions)
{
    MakeFrame();
    frame->siteName = "A site name of thirty letters.";
    frame->siteNameLatitude = -34.0;
    frame->siteNameLongitude = 151.0;
    frame->satName = "Pacific Bird";
    frame->satNameLongitude = 180.0;
    frame->Recalculate();
    EXPECT_EQ(frame->siteBoxSizer->GetStaticBox()->GetLabel(), "Earth Station Coordinates: (A site name of thirty )");
    EXPECT_EQ(frame->satBoxSizer->GetStaticBox()->GetLabel(), "Satellite Coordinates: (Pacific Bird)");
    frame->siteName = "Harbour & <Bridge>";
    frame->satName = "A&B";
    frame->Recalculate();
    EXPECT_EQ(frame->siteBoxSizer->GetStaticBox()->GetLabelText(), "Earth Station Coordinates: (Harbour & <Bridge>)");
    EXPECT_EQ(frame->satBoxSizer->GetStaticBox()->GetLabelText(), "Satellite Coordinates: (A&B)");
    frame->satName = "Pacific Bird";

    struct Case
    {
        const char* latDeg;
        bool keepsName;
    };
    const Case cases[] = {
        {"34.0001", true},  // 0.0001 degree from where the name was given
        {"34", true},       // back
        {"34.0002", false}, // 0.0002 degree: another place
    };
    for (const Case& c : cases)
    {
        frame->latDegCtrl->ChangeValue(c.latDeg);
        Recalculate();
        EXPECT_EQ(!frame->siteName.empty(), c.keepsName) << c.latDeg;
    }
    EXPECT_EQ(frame->siteBoxSizer->GetStaticBox()->GetLabel(), "Earth Station Coordinates:");

    // A named East satellite keeps its name until it moves more than 0.001 degree; West clears it.
    frame->satLongitudeCtrl->ChangeValue("180.0009");
    Recalculate();
    EXPECT_EQ(frame->satName, "Pacific Bird");
    frame->satWestRadio->SetValue(true);
    frame->satEast = false;
    Recalculate();
    EXPECT_TRUE(frame->satName.empty());
    EXPECT_EQ(frame->satBoxSizer->GetStaticBox()->GetLabel(), "Satellite Coordinates:");
}

TEST_F(MainFrameTest, PolarisationTiltCases)
{
    MakeFrame();
    struct Case
    {
        const char* latDeg;
        bool north;
        const char* lonDeg;
        const char* satLon;
        bool satEast;
        const char* vPol;
        const char* hPol;
    };
    const Case cases[] = {
        // Same meridian as the satellite.
        {"34", false, "151", "151", true, "90", "0"},
        // On the equator at another longitude.
        {"0", true, "151", "160", true, "0", "-90"},
        // 180 E and 180 W are one meridian: the value of the same-meridian case, not NaN.
        {"0", true, "180", "180", false, "90", "0"},
        {"34", false, "180", "180", false, "90", "0"},
        // The defaults from the north: 125.91 between the vertical and the earth's axis seen
        // across the line of sight from the WGS-84 site, 35.91 for H-pol.
        {"34", true, "151", "180", true, "125.9", "35.9"},
    };
    for (const Case& c : cases)
    {
        frame->latDegCtrl->ChangeValue(c.latDeg);
        frame->siteNorth = c.north;
        frame->lonDegCtrl->ChangeValue(c.lonDeg);
        frame->satLongitudeCtrl->ChangeValue(c.satLon);
        frame->satEast = c.satEast;
        Recalculate();
        ASSERT_GT(frame->elevation, 0.0) << c.lonDeg << " " << c.satLon;
        EXPECT_EQ(frame->vPolCtrl->GetValue(), c.vPol) << c.latDeg << " " << c.lonDeg << " " << c.satLon;
        EXPECT_EQ(frame->hPolCtrl->GetValue(), c.hPol) << c.latDeg << " " << c.lonDeg << " " << c.satLon;
    }
}

TEST_F(MainFrameTest, ClimateValuesReadNotAvailableWithoutTheirGrid)
{
    MakeFrame(true, true);
    ASSERT_TRUE(frame->climate.climateLoaded);
    ASSERT_TRUE(frame->climate.vapourLoaded);
    for (wxTextCtrl* field : {frame->temperatureCtrl, frame->rainRateCtrl, frame->rainHeightCtrl,
                              frame->pressureCtrl, frame->waterVapourCtrl})
        EXPECT_NE(field->GetValue(), "N/A");
    EXPECT_TRUE(frame->temperatureText.EndsWith(DegreeSign + "C")) << frame->temperatureText;

    TempFolder empty;
    {
        LogCapture log;
        models->climate.LoadVapourFrom(empty.File("WVapour2017.dat"));
        EXPECT_EQ(log.ErrorCount(), 1u);
    }
    frame->Recalculate();
    EXPECT_EQ(frame->waterVapourCtrl->GetValue(), "N/A");
    for (wxTextCtrl* field : {frame->temperatureCtrl, frame->rainRateCtrl, frame->rainHeightCtrl, frame->pressureCtrl})
        EXPECT_NE(field->GetValue(), "N/A");

    {
        LogCapture log;
        models->climate.LoadClimateFrom(empty.File("Climate2018.dat"));
    }
    frame->Recalculate();
    // The pressure needs no grid, yet it reads "N/A" with the others.
    for (wxTextCtrl* field : {frame->temperatureCtrl, frame->rainRateCtrl, frame->rainHeightCtrl,
                              frame->pressureCtrl, frame->waterVapourCtrl})
        EXPECT_EQ(field->GetValue(), "N/A");
    EXPECT_EQ(frame->rainHeightKm, 0.0);
}

TEST_F(MainFrameTest, MagneticModelIsCappedAtItsLastYearWhileSunDatesAreNot)
{
    MakeFrame(false);
    frame->latDeg = 50;
    frame->siteNorth = false;
    frame->lonDeg = 103;
    frame->siteEast = false;
    frame->siteAltitude = 3000;
    frame->satLongitude = 60; // azimuth some 50 degrees, so the magnetic one stays positive
    frame->satEast = false;

    struct Case
    {
        int (*year)();
        int magneticYear;
        const char* sunYear;
        double shown; // the published declination of the model's year, to two decimals
    };
    // 27.9233 in 2026, 27.7934 in 2030 (and so in 2031).
    const Case cases[] = {{Year2026, 2026, "2026", 27.92}, {Year2031, 2030, "2031", 27.79}};
    for (const Case& c : cases)
    {
        frame->calendarYear = c.year;
        frame->Recalculate();
        ASSERT_EQ(CMagneticDeclination::LastValidYear(), 2030);
        EXPECT_EQ(frame->magneticYear, c.magneticYear);
        EXPECT_NEAR(PublishedDeclination(c.magneticYear), c.shown, 0.005);
        EXPECT_NEAR(frame->magneticVariation, c.shown, 1e-9);
        // The magnetic azimuth is formed from the unrounded azimuth and variation, then rounded.
        EXPECT_NEAR(frame->azimuthMagnetic, frame->azimuth - PublishedDeclination(c.magneticYear), 0.005 + 1e-6);
        EXPECT_LE(Decimals(frame->azimuthMagnetic), 2);
        EXPECT_NE(frame->sunSpringText.Find(c.sunYear), wxNOT_FOUND) << frame->sunSpringText;
        EXPECT_TRUE(frame->sunSpringDateTime.StartsWith(c.sunYear)) << frame->sunSpringDateTime;
    }
}

TEST_F(MainFrameTest, EachQuantityIsRoundedToItsOwnDecimals)
{
    MakeFrame();
    frame->inclinedCheck->SetValue(true);
    frame->inclinedOrbit = true;
    frame->inclinationCtrl->ChangeValue("3.3");
    frame->altitudeCtrl->ChangeValue("123.4");
    Recalculate();

    const struct
    {
        const char* name;
        double shown, full, step;
    } rounded[] = {
        {"elevation", frame->elevationShown, frame->elevation, 0.01},
        {"azimuth", frame->azimuthShown, frame->azimuth, 0.01},
        {"loop delay", frame->loopDelayMs, frame->geometry.slantRangeKm * 2.0 / 299.792458, 0.1},
        {"range", frame->rangeKm, frame->geometry.slantRangeKm, 0.1},
    };
    for (const auto& r : rounded)
    {
        EXPECT_NEAR(r.shown, r.full, r.step / 2 + 1e-9) << r.name;
        EXPECT_NEAR(r.shown / r.step, std::round(r.shown / r.step), 1e-6) << r.name;
    }
    EXPECT_NE(frame->elevationShown, frame->elevation); // the full value stays

    for (double v : {frame->azimuthPlusIncl, frame->azimuthMinusIncl, frame->elevationPlusIncl,
                     frame->elevationMinusIncl, frame->hourAngle, frame->declination, frame->hourAnglePlusIncl,
                     frame->declinationMinusIncl, frame->magneticVariation, frame->azimuthMagnetic})
        EXPECT_LE(Decimals(v), 2) << v;
    EXPECT_LE(Decimals(frame->vPolTilt), 1);
    EXPECT_LE(Decimals(frame->trackingAzimuth), 6);
    EXPECT_GT(Decimals(frame->trackingAzimuth), 2);

    // Fields show at most six decimals without trailing zeros, the delay at most two.
    EXPECT_EQ(frame->trackingAzimuthCtrl->GetValue(), FormatNumber(frame->trackingAzimuth, 6));
    EXPECT_EQ(frame->altitudeCtrl->GetValue(), "123.4");
    EXPECT_EQ(frame->inclinationCtrl->GetValue(), "3.3");
}

// At 90 N 0 0 0.01 W the site's north runs along its own meridian on over the pole, so a
// satellite at 180 E stands 0.01" west of north (359.9999972 from the vectors), also 0.1 degrees
// north or south of the equator. North reads 0 in every azimuth field, as a compass has it.
TEST_F(MainFrameTest, NorthReadsZeroInEveryAzimuthField)
{
    MakeFrame();
    TypeSite(frame, {"90", "0", "0"}, true, {"0", "0", "0.01"}, false);
    ASSERT_DOUBLE_EQ(frame->siteLatitude, 90.0);
    ASSERT_DOUBLE_EQ(frame->siteLongitude, -0.01 / 3600);
    ASSERT_DOUBLE_EQ(frame->satLongitude, 180.0);
    for (double satLat : {0.0, 0.1, -0.1})
    {
        const double reference = earth::SatelliteAzimuthDeg(90, -0.01 / 3600, 0, satLat, 180);
        ASSERT_GT(reference, 359.995) << satLat; // north, at two decimals
    }
    EXPECT_EQ(frame->azimuthCtrl->GetValue(), "0");
    EXPECT_EQ(frame->azimuthPlusCtrl->GetValue(), "0");
    EXPECT_EQ(frame->azimuthMinusCtrl->GetValue(), "0");
}

TEST_F(MainFrameTest, InclinedOrbitBoxResetsTheInclination)
{
    MakeFrame();
    frame->inclinedCheck->SetValue(true);
    wxCommandEvent check(wxEVT_CHECKBOX, frame->inclinedCheck->GetId());
    frame->OnInclinedCheck(check);
    EXPECT_TRUE(frame->inclinationCtrl->IsEnabled());
    EXPECT_EQ(frame->inclinationCtrl->GetValue(), "0.1");

    // Inclination 0 on an inclined orbit: the ranges are the nominal angles, the tracking
    // speeds still use 0.1 degree.
    frame->inclinationCtrl->ChangeValue("0");
    Recalculate();
    EXPECT_EQ(frame->azimuthPlusIncl, frame->azimuthShown);
    EXPECT_EQ(frame->elevationMinusIncl, frame->elevationShown);
    const double rate0 = frame->trackingElevation;
    frame->inclinedOrbit = false;
    frame->Recalculate();
    EXPECT_EQ(frame->trackingElevation, rate0);

    frame->inclinationCtrl->ChangeValue("5");
    frame->inclinedCheck->SetValue(false);
    frame->OnInclinedCheck(check);
    EXPECT_FALSE(frame->inclinationCtrl->IsEnabled());
    EXPECT_EQ(frame->inclination, 0.1);
    EXPECT_EQ(frame->azimuthPlusIncl, 0.0);
    ProcessQueuedEvents(); // the queued recalculation shows the 0.1 degree ranges
    EXPECT_NE(frame->azimuthPlusIncl, 0.0);
    EXPECT_NEAR(frame->elevationPlusIncl, frame->elevationShown, 0.2);
}

TEST_F(MainFrameTest, AnInvalidFieldKeepsLaterEditsAndIsReported)
{
    MakeFrame();
    frame->latMinCtrl->ChangeValue("");   // empty
    frame->lonDegCtrl->ChangeValue("100"); // a later field, edited too
    frame->satLongitudeCtrl->ChangeValue("400"); // out of range
    LogCapture log;
    EXPECT_FALSE(frame->TransferDataFromWindow());
    frame->Recalculate();
    EXPECT_EQ(frame->latMin, 0.0);
    EXPECT_EQ(frame->lonDeg, 100.0); // not lost behind the invalid field
    EXPECT_EQ(frame->satLongitude, 180.0);
    EXPECT_DOUBLE_EQ(frame->siteLongitude, 100.0);
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_NE(log.AllText().Find("Latitude minutes: \"\" is not a number from 0 to 60"), wxNOT_FOUND)
        << log.AllText();
    EXPECT_NE(log.AllText().Find("Satellite longitude: \"400\" is not a number from 0 to 360"), wxNOT_FOUND)
        << log.AllText();
    // The fields show the values in use again.
    EXPECT_EQ(frame->latMinCtrl->GetValue(), "0");
    EXPECT_EQ(frame->satLongitudeCtrl->GetValue(), "180");
}

TEST_F(MainFrameTest, EnterRecalculatesAndReachesTheField)
{
    MakeFrame();
    frame->lonDegCtrl->ChangeValue("150");
    wxKeyEvent enter(wxEVT_CHAR_HOOK);
    enter.m_keyCode = WXK_RETURN;
    frame->OnCharHook(enter);
    EXPECT_DOUBLE_EQ(frame->siteLongitude, 150.0);
    EXPECT_TRUE(enter.GetSkipped());

    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    frame->OnCharHook(f1);
    EXPECT_FALSE(f1.GetSkipped());
}

TEST_F(MainFrameTest, ShowingAgainKeepsThePageAndTheEntries)
{
    MakeFrame();
    EXPECT_EQ(frame->resultsNotebook->GetSelection(), 0);
    frame->resultsNotebook->SetSelection(3);
    frame->latDegCtrl->ChangeValue("12"); // typed, not yet taken
    frame->Hide();
    ProcessQueuedEvents();
    frame->Show();
    ProcessQueuedEvents();
    EXPECT_EQ(frame->resultsNotebook->GetSelection(), 3);
    EXPECT_EQ(frame->latDegCtrl->GetValue(), "12");
}

TEST_F(MainFrameTest, NotebookShowsClimateUntilTheFirstShow)
{
    MakeFrame(false);
    ASSERT_EQ(frame->resultsNotebook->GetPageCount(), 7u);
    EXPECT_EQ(frame->resultsNotebook->GetPageText(frame->resultsNotebook->GetSelection()), "Climate");
    EXPECT_EQ(frame->latDegCtrl->GetValue(), "");
    frame->Show();
    ProcessQueuedEvents();
    EXPECT_EQ(frame->resultsNotebook->GetPageText(frame->resultsNotebook->GetSelection()), "Sun Interference");
}

// The path loss and stability reports as HTML: what each row says, the site name escaped, and a
// file that cannot be written reported without leaving anything behind. Their PDF forms are
// read back with poppler in the window tests.

#include <gtest/gtest.h>

#include <wx/filename.h>

#include "EstimatorReports.h"
#include "GeoReports.h"
#include "ReportsTestSupport.h"
#include "TestSupport.h"

namespace
{
EstimatorSite Sydney(const wxString& name)
{
    return {name, -33.8667, 151.2, 0.058, 156, 48.31, 50.12};
}

PathLossReportValues PathValues()
{
    PathLossReportValues v;
    v.site = Sydney("Opera <House> & Co");
    v.frequency = 14;
    v.polTilt = 12.3456;
    v.ambientTemperature = 290.16;
    v.waterVapourMean = 10.4;
    v.waterVapour1 = 19.7;
    v.rainHeightKm = 3.872;
    v.rainRate001 = 46.5;
    v.availability = 99.97;
    v.worstMonthAvailability = 99.87;
    v.freeSpaceLoss = 206.9;
    v.freeSpaceLossRain = 206.9;
    v.gasLossClear = 0.31;
    v.gasLossRain = 0.52;
    v.cloudLoss = 0.6;
    v.rainLoss = 9.8;
    v.totalClear = 207.2;
    v.totalRain = 217.8;
    return v;
}

StabilityReportValues StabilityValues(const wxString& name, double diameter, const wxString& variation)
{
    StabilityReportValues v;
    v.site = Sydney(name);
    v.site.satLongitude = -20;
    v.frequency = 14;
    v.diameter = diameter;
    v.inclination = 0.1;
    v.nonTrackingLossText = variation;
    v.singleAxisLossText = wxString::FromUTF8("\xC2\xB1 0.05");
    v.dopplerKHz = 0.063;
    return v;
}

std::string Written(const wxString& path)
{
    return ReadWholeFile(path);
}
} // namespace

TEST(PathLossReport, HTMLHoldsTheInputsAndTheLossTable)
{
    TempFolder out;
    const wxString path = out.File("path.htm");
    ASSERT_TRUE(WritePathLossHTMLFile(path, PathValues()));
    const std::string html = Written(path);
    EXPECT_TRUE(InOrder(html, {"GEOSTATIONARY SATELLITE - PATH LOSS CALCULATION",
                               "Site Name: Opera &lt;House&gt; &amp; Co",
                               "Input Parameters:",
                               "Frequency :", "14.0 GHz",
                               "Polarisation Tilt Angle :", "12.3\xC2\xB0",
                               "Ambient Temperature :", "290.2\xC2\xB0K,  17.0\xC2\xB0" "C",
                               "Mean Surface Water Vapour Density :", "10.40 g/m<sup>3</sup>",
                               "Surface Water Vapour Density 1% :", "19.70 g/m<sup>3</sup>",
                               "Mean Rain Height (hR) :", "3.872 km",
                               "Rain Rate exceeded for 0.01% :", " 46.5 mm/h",
                               "Required Link Availability (annual):", "99.97 %",
                               "Equivalent Worst Month Availability:", "99.87 %",
                               "Path Loss Calculation:", "&nbsp;", "Clear Sky", "Rain Fade",
                               "Free Space Attenuation :", "206.9 dB", "206.9 dB",
                               "Atmospheric Attenuation :", " 0.31 dB", " 0.52 dB",
                               "Cloud Attenuation :", "--", " 0.60 dB",
                               "Rain Attenuation (0.03%) :", "--", "  9.8 dB",
                               "TOTAL PATH LOSS :", "207.2 dB", "217.8 dB"}));
    EXPECT_EQ(Count(html, "Opera <House>"), 0u);
    // The pointing goes through the shared site section, without an inclination line.
    EXPECT_TRUE(InOrder(html, {"156.0\xC2\xB0 E", "Earth Station"}));
    EXPECT_EQ(Count(html, "Inclination"), 0u);
}

TEST(PathLossReport, FullAvailabilityReportsNoRainAndNoNameNoHeading)
{
    PathLossReportValues v = PathValues();
    v.site.name.clear();
    v.availability = 100;
    v.rainLoss = 0;
    TempFolder out;
    const wxString path = out.File("path.htm");
    ASSERT_TRUE(WritePathLossHTMLFile(path, v));
    const std::string html = Written(path);
    EXPECT_TRUE(InOrder(html, {"Rain Attenuation (0.00%) :", "--", "  0.0 dB"}));
    EXPECT_EQ(Count(html, "Site Name:"), 0u);
}

// Each number is rounded half up once, as the dialog rounds its own: 12.25 GHz reads 12.3, and
// 99.875 % leaves 0.125 %, which the dialog's rain label shows as 0.13 %; the cloud attenuation,
// handed in whole, is rounded to its two decimals here. printf alone took the ties to even.
TEST(PathLossReport, NumbersAreRoundedHalfUpOnce)
{
    PathLossReportValues v = PathValues();
    v.frequency = 12.25;
    v.availability = 99.875;
    v.cloudLoss = 0.125;
    v.rainLoss = 10.25;
    TempFolder out;
    const wxString path = out.File("path.htm");
    ASSERT_TRUE(WritePathLossHTMLFile(path, v));
    EXPECT_TRUE(InOrder(Written(path), {"12.3 GHz", "99.88 %", " 0.13 dB", "Rain Attenuation (0.13%) :", " 10.3 dB"}));
}

TEST(StabilityReport, HTMLRowsFollowTheDiameterAndVariationTexts)
{
    struct Case
    {
        double diameter;
        const char* variation;
        const char* diameterText;
        const char* variationText;
    } cases[] = {
        {0.75, "\xC2\xB1 0.23", "0.75 m", "\xC2\xB1 0.23 dB"},
        // The text above 3 dB carries its unit: no second one.
        {1.2, "> \xC2\xB1" "3dB", " 1.2 m", "&gt; \xC2\xB1" "3dB"},
    };
    for (const Case& c : cases)
    {
        TempFolder out;
        const wxString path = out.File("stability.htm");
        ASSERT_TRUE(WriteStabilityHTMLFile(path, StabilityValues("A & B", c.diameter, wxString::FromUTF8(c.variation))));
        const std::string html = Written(path);
        EXPECT_TRUE(InOrder(html, {"GEOSTATIONARY SATELLITE - EIRP AND FREQUENCY STABILITY ESTIMATE",
                                   "Site Name: A &amp; B",
                                   "20.0\xC2\xB0 W",
                                   "Input Parameters:",
                                   "Frequency :", "14.0 GHz",
                                   "Antenna Diameter :", c.diameterText,
                                   "Satellite Inclination :", " 0.1\xC2\xB0",
                                   "EIRP Stability Estimates:",
                                   "Non-tracking Antenna :", c.variationText,
                                   "Single-axis (el) Tracking :", "\xC2\xB1 0.05 dB",
                                   "Note:&nbsp; This is the daily variation in signal level",
                                   "Frequency Stability Estimate:",
                                   "Doppler Shift :", "&plusmn; 0.063 kHz",
                                   "satellite onboard oscillators or frequency converters."}))
            << c.diameter;
        EXPECT_EQ(Count(html, "Inclination (Drift)"), 0u);
        EXPECT_EQ(Count(html, "dB dB"), 0u);
    }
}

// The report states the inclination its figures were estimated for: to a tenth where that is all
// of it, otherwise in full (an estimate for 0.05 degree is not the one for the 0.1 its tenth
// reads; element sets give three decimals, the main window six).
TEST(StabilityReport, TheInclinationIsTheOneTheEstimateTook)
{
    const struct
    {
        double inclination;
        const char* text;
    } cases[] = {
        {0.1, " 0.1\xC2\xB0"},  {2.5, " 2.5\xC2\xB0"},     {90, "90.0\xC2\xB0"},
        {0.05, "0.05\xC2\xB0"}, {0.012, "0.012\xC2\xB0"}, {1.234567, "1.234567\xC2\xB0"},
    };
    for (const auto& c : cases)
    {
        StabilityReportValues v = StabilityValues("", 1, "x");
        v.inclination = c.inclination;
        TempFolder out;
        const wxString path = out.File("s.htm");
        ASSERT_TRUE(WriteStabilityHTMLFile(path, v));
        const std::string html = Written(path);
        EXPECT_TRUE(InOrder(html, {"Satellite Inclination :", std::string(">") + c.text + "\n"}))
            << c.inclination << "\n" << html;
    }
}

TEST(EstimatorReports, AFileThatCannotBeOpenedIsReportedAndNothingIsLeft)
{
    TempFolder out;
    const wxString path = out.Path() + "/missing/report.htm";
    LogCapture log;
    EXPECT_FALSE(WritePathLossHTMLFile(path, PathValues()));
    EXPECT_FALSE(WriteStabilityHTMLFile(path, StabilityValues("", 1, "x")));
    ASSERT_EQ(log.ErrorCount(), 2u);
    EXPECT_TRUE(log.entries[0].text.StartsWith("Error - Failed to open file:\n")) << log.AllText();
    EXPECT_FALSE(wxFileName::Exists(path));
}

// The site's magnetic deviation comes from the model at the site's altitude in km: the official
// WMM-2025 test row (tests/data/wmm/WMM2025_TEST_VALUES.txt) 2025.0, 51 km, 33 S 109 E gives a
// declination of -5.49 degrees, so an azimuth of 100 degrees true is 105.5 magnetic.
TEST(EstimatorReports, MagneticDeviationIsThatOfTheModelAtTheSite)
{
    auto* const keptYear = GeoReports::calendarYear;
    GeoReports::calendarYear = [] { return 2025; };
    StabilityReportValues v = StabilityValues("", 1, "x");
    v.site = {"", -33, 109, 51, 100, 100, 20};
    TempFolder out;
    const wxString path = out.File("s.htm");
    const bool written = WriteStabilityHTMLFile(path, v);
    GeoReports::calendarYear = keptYear;
    ASSERT_TRUE(written);
    const std::string html = ReadWholeFile(path);
    EXPECT_TRUE(InOrder(html, {"100.0\xC2\xB0 TN", "105.5\xC2\xB0 magnetic", " -5.5\xC2\xB0", "Epoch: 2025"}));
}

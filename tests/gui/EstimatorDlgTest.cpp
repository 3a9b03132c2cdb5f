// The three estimators as the user meets them: their results for the worked numbers, refused
// entries, recalculation on focus, the keys, and the reports that "Save" writes. Reference
// values are worked by hand from the formulas' published forms, never taken from the dialogs.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "AntCalcDlg.h"
#include "EarthVectors.h"
#include "EstimatorSave.h"
#include "FileCommonGui.h"
#include "GeoArcDlg.h"
#include "ITURPropagation.h"
#include "MainApp.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "NumericHelpers.h"
#include "PathCalcDlg.h"
#include "Platform.h"
#include "ReportToolSupport.h"
#include "StabilityDlg.h"

namespace
{
void Focus(wxDialog& dialog, wxWindow* field)
{
    wxChildFocusEvent focus(field);
    dialog.ProcessWindowEvent(focus);
}

void Key(wxDialog& dialog, int code)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    dialog.ProcessWindowEvent(key);
}

using ReportTools::ProgramPrerequisite;
using ReportTools::Launched;
using ReportTools::NameTheSite;
using ReportTools::PlaceSite;
using ReportTools::RecordedViewer;
using ReportTools::RunTool;

struct AnsweredFileDialogs
{
    explicit AnsweredFileDialogs(FileDialogAnswer answer) { SetFileDialogAnswer(std::move(answer)); }
    ~AnsweredFileDialogs() { SetFileDialogAnswer(nullptr); }
};
} // namespace

// 1 m, 60 %, 12 GHz: 10 log10((pi 1 / 0.025)^2 0.6) = 39.766 dBi, shown rounded down.
TEST(AntCalcDlg, GainAndGTAreRoundedDownAndTheEntriesGoBackWithTheForcedLosses)
{
    AntCalcDlg dialog(nullptr, wxID_ANY, "Antenna G/T Estimator");
    dialog.receive.elevationDeg = 23.456789;
    dialog.receive.gtEntered = true;
    dialog.receive.enteredGT = 30;
    dialog.InitDialog();
    dialog.Show();
    EXPECT_EQ(dialog.gainField->GetValue(), "39.7");
    EXPECT_FALSE(dialog.receive.gtEntered);
    EXPECT_NE(dialog.gtResult, 30); // computed, not the entered value
    EXPECT_FALSE(dialog.acceptButton->IsShown());
    EXPECT_EQ(dialog.cancelButton->GetLabelText(), "Exit");
    SaveWindowPicture(dialog, "AntCalcDlg.png");

    // The elevation, shown with two decimals, is what a change of focus takes and hands back.
    dialog.diameterField->ChangeValue("2,4");
    Focus(dialog, dialog.efficiencyField);
    EXPECT_DOUBLE_EQ(dialog.receive.elevationDeg, 23.46);
    EXPECT_DOUBLE_EQ(dialog.receive.diameterM, 2.4);
    EXPECT_DOUBLE_EQ(dialog.receive.feedLossDb, 0.25);
    EXPECT_DOUBLE_EQ(dialog.receive.marginDb, 3);
    // 2.4 m: 10 log10((pi 2.4 / 0.025)^2 0.6) = 47.370 dBi.
    EXPECT_EQ(dialog.gainField->GetValue(), "47.3");

    // A stray OK in plain mode ends the dialog as Cancel.
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog.ProcessWindowEvent(ok);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
}

TEST(AntCalcDlg, AnEnteredGainIsUsedAndANegativeGTRoundsDown)
{
    // A gain chosen so that the G/T is -2.35 dB/K: rounded down it is -2.4 (half up would be -2.3).
    ReceiveSystem reference;
    reference.feedLossDb = 0.25;
    const double systemK = reference.GetAntennaTemperature() + reference.lnaK + reference.extraNoiseK;
    AntCalcDlg dialog(nullptr, wxID_ANY, "Antenna G/T Estimator");
    dialog.receive.gainEntered = true;
    dialog.receive.enteredGain = 10 * std::log10(systemK) - 2.35;
    dialog.InitDialog();
    EXPECT_EQ(dialog.gtField->GetValue(), "-2.4");
    EXPECT_DOUBLE_EQ(dialog.gain, std::floor(10 * dialog.receive.enteredGain) / 10);
    EXPECT_DOUBLE_EQ(dialog.systemTemperature, std::floor(10 * systemK) / 10);
}

TEST(AntCalcDlg, RefusedEntriesAreNamedAndNeverShowInfinities)
{
    AntCalcDlg dialog(nullptr, wxID_ANY, "Antenna G/T Estimator");
    dialog.InitDialog();
    dialog.Show();
    dialog.diameterField->ChangeValue("0");
    dialog.frequencyField->ChangeValue("12 GHz");
    LogCapture log;
    Focus(dialog, dialog.lnaField);
    ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_TRUE(log.entries[0].text.Contains("Antenna Diameter: \"0\" is not a number from 0.1 to 100"))
        << log.AllText();
    EXPECT_TRUE(log.entries[0].text.Contains("Receive Frequency: \"12 GHz\"")) << log.AllText();
    EXPECT_EQ(dialog.diameterField->GetValue(), "1");
    EXPECT_EQ(dialog.gainField->GetValue(), "39.7");
    // Shown again, the previous values pass the next change of focus without a message.
    Focus(dialog, dialog.efficiencyField);
    EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST(AntCalcDlg, AcceptModeEndsWithOKAndCancelLeavesTheCaller)
{
    for (int button : {wxID_OK, wxID_CANCEL})
    {
        AntCalcDlg dialog(nullptr, wxID_ANY, "Antenna G/T Estimator");
        dialog.acceptMode = true;
        int result = 0;
        WhenModal act([&](wxDialog& shown) {
            EXPECT_TRUE(dialog.acceptButton->IsShown());
            EXPECT_EQ(dialog.cancelButton->GetLabelText(), "Cancel");
            PressButton(shown, button);
            EndIfStillOpen(shown);
        });
        result = dialog.ShowModal();
        EXPECT_EQ(result, button);
    }
}

// The annual availabilities and their worst months, from the conversion's published form.
TEST(PathCalcDlg, WorstMonthAndRainLabelFollowTheAvailability)
{
    struct Case
    {
        const char* availability;
        const char* worstMonth;
        const char* rainLabel;
    } cases[] = {
        {"99.97", "99.87", "Rain Attenuation (0.03%):"}, {"99.5", "98.44", "Rain Attenuation (0.50%):"},
        {"95", "87.65", "Rain Attenuation (5.00%):"},    {"50", "15.84", "Rain Attenuation (50.00%):"},
        {"100", "100", "Rain Attenuation:"},             {"0", "0", "Rain Attenuation:"},
        {"-5", "0", "Rain Attenuation:"},
    };
    PathCalcDlg dialog(nullptr, wxID_ANY, "Path Loss Estimator");
    dialog.siteLatitude = -34, dialog.siteLongitude = 151;
    dialog.frequency = 14, dialog.elevation = 45, dialog.rangeKm = 37000, dialog.ambientTemperature = 288.15;
    dialog.waterVapour1 = dialog.waterVapourMean = 7.5, dialog.rainRate001 = 50, dialog.rainHeightKm = 3;
    dialog.availability = 99.97;
    dialog.InitDialog();
    dialog.Show();
    for (const Case& c : cases)
    {
        dialog.availabilityField->ChangeValue(c.availability);
        Focus(dialog, dialog.frequencyField);
        EXPECT_EQ(dialog.worstMonthField->GetValue(), c.worstMonth) << c.availability;
        EXPECT_EQ(dialog.rainLabelText->GetLabel(), c.rainLabel) << c.availability;
    }
    // No rain: the rain total is free space plus the 1 % gases.
    EXPECT_EQ(dialog.rainField->GetValue(), "0");
    EXPECT_EQ(dialog.cloudField->GetValue(), "0");
    EXPECT_NEAR(dialog.totalRain, dialog.freeSpaceLoss + dialog.gasLossRain, 0.051);
}

// 20 log10(4 pi 38e6 m / (3e8 / 14e9) m) = 206.96 dB.
TEST(PathCalcDlg, FreeSpaceLossOf38000KmAt14GHz)
{
    PathCalcDlg dialog(nullptr, wxID_ANY, "Path Loss Estimator");
    dialog.frequency = 14, dialog.elevation = 30, dialog.rangeKm = 38000, dialog.ambientTemperature = 288.15;
    dialog.availability = 100;
    dialog.InitDialog();
    EXPECT_EQ(dialog.freeSpaceField->GetValue(), "207");
    EXPECT_EQ(dialog.freeSpaceRainField->GetValue(), "207");
    // Enter takes the entries as a change of focus does: 12 GHz loses 20 log10(14 / 12) = 1.34 dB less.
    dialog.frequencyField->ChangeValue("12");
    Key(dialog, WXK_RETURN);
    EXPECT_EQ(dialog.freeSpaceField->GetValue(), "205.6");
}

// Gases only absorb: whatever ambient temperature the field takes, no attenuation shown is below 0.
TEST(PathCalcDlg, NoAttenuationBelowZeroAcrossTheAmbientTemperatureField)
{
    PathCalcDlg dialog(nullptr, wxID_ANY, "Path Loss Estimator");
    dialog.siteLatitude = -34, dialog.siteLongitude = 151;
    dialog.frequency = 14, dialog.elevation = 40, dialog.rangeKm = 37800, dialog.ambientTemperature = 288.15;
    dialog.waterVapourMean = 11.7, dialog.waterVapour1 = 19.1, dialog.rainRate001 = 44, dialog.rainHeightKm = 3.4;
    dialog.availability = 99.97;
    dialog.InitDialog();
    dialog.Show();
    for (const char* typed : {"100", "150", "200", "288.15", "330", "360", "400"})
    {
        SCOPED_TRACE(typed);
        dialog.ambientField->ChangeValue(typed);
        Focus(dialog, dialog.frequencyField);
        ASSERT_EQ(dialog.ambientTemperature, std::stod(typed));
        for (wxTextCtrl* field : {dialog.gasClearField, dialog.gasRainField, dialog.cloudField, dialog.rainField})
            EXPECT_FALSE(field->GetValue().StartsWith("-")) << field->GetValue();
    }
}

TEST(PathCalcDlg, ALowElevationWarnsOnceNotAtEveryChangeOfFocus)
{
    const SiteModels& models = wxGetApp().siteModels;
    PathCalcDlg dialog(nullptr, wxID_ANY, "Path Loss Estimator");
    dialog.siteLatitude = -34, dialog.siteLongitude = 151;
    dialog.frequency = 14, dialog.elevation = 3, dialog.rangeKm = 41000, dialog.ambientTemperature = 288.15;
    dialog.availability = 99.97, dialog.climate = &models.climate;
    LogCapture log;
    dialog.InitDialog();
    dialog.Show();
    for (int i = 0; i < 3; ++i)
        Focus(dialog, dialog.frequencyField);
    EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_TRUE(log.AllText().Contains("not valid below 5deg elevation")) << log.AllText();
}

namespace
{
void SetStabilityCase(StabilityDlg& dialog, double frequency, double diameter)
{
    dialog.frequency = frequency, dialog.diameter = diameter;
    dialog.elevation = 40, dialog.azimuth = 30, dialog.elevationAtExtreme = 40, dialog.azimuthAtExtreme = 30;
    dialog.inclination = 0.1, dialog.siteLatitude = -34, dialog.siteLongitude = 151, dialog.satLongitude = 180;
}
} // namespace

// 10.5 / (f D) is the beamwidth's rule of thumb: 1.50 degrees at 14 GHz and 1 m, 0.73 at 12 GHz
// and 2.4 m, where 0.1 degree off the beam loses 0.02721 (12 2.4 0.1)^2 = 0.23 dB.
TEST(StabilityDlg, BeamwidthAndLevelVariation)
{
    StabilityDlg dialog(nullptr, wxID_ANY, "Gain & Frequency Stability Estimator");
    SetStabilityCase(dialog, 14, 1);
    dialog.InitDialog();
    dialog.Show();
    EXPECT_EQ(dialog.beamwidthField->GetValue(), "1.50");
    dialog.frequencyField->ChangeValue("12");
    dialog.diameterField->ChangeValue("2.4");
    dialog.elevationAtExtreme = 39.9;
    Focus(dialog, dialog.frequencyField);
    EXPECT_EQ(dialog.beamwidthField->GetValue(), "0.73");
    EXPECT_EQ(dialog.misPointingField->GetValue(), "0.10");
    EXPECT_EQ(dialog.nonTrackingField->GetValue(), wxString::FromUTF8("\xC2\xB1 0.23"));
    EXPECT_EQ(dialog.singleAxisField->GetValue(), wxString::FromUTF8("\xC2\xB1 0.00"));
}

TEST(StabilityDlg, ThreeDecibelsIsTheLastShownVariation)
{
    StabilityDlg dialog(nullptr, wxID_ANY, "Gain & Frequency Stability Estimator");
    SetStabilityCase(dialog, 12, 1);
    dialog.elevationAtExtreme = 39.5; // half a degree below the nominal 40
    // The diameter at which 0.02721 (12 D 0.5)^2 is exactly 3 dB, found to the last bit.
    double diameter = std::sqrt(3 / (0.02721 * 144 * 0.25));
    for (int i = 0; i < 50; ++i)
    {
        dialog.diameter = diameter;
        dialog.Calculate();
        if (dialog.nonTrackingLoss == 3.0)
            break;
        diameter = std::nextafter(diameter, dialog.nonTrackingLoss > 3 ? 0.0 : 10.0);
    }
    ASSERT_EQ(dialog.nonTrackingLoss, 3.0);
    EXPECT_EQ(dialog.nonTrackingLossText, wxString::FromUTF8("\xC2\xB1 3.00"));
    dialog.diameter = diameter * 1.0001;
    dialog.Calculate();
    EXPECT_EQ(dialog.nonTrackingLossText, wxString::FromUTF8("> \xC2\xB1" "3dB"));
}

// Azimuths either side of north are 0.02 degrees apart, not 359.98.
TEST(StabilityDlg, AzimuthsAcrossNorthAreClose)
{
    StabilityDlg dialog(nullptr, wxID_ANY, "Gain & Frequency Stability Estimator");
    SetStabilityCase(dialog, 14, 1);
    dialog.elevation = dialog.elevationAtExtreme = 0; // cos 0 = 1: the whole azimuth step counts
    dialog.azimuth = 0.01, dialog.azimuthAtExtreme = 359.99;
    dialog.InitDialog();
    EXPECT_EQ(dialog.misPointingText, "0.02");
    // 0.02721 (14 0.02)^2 = 0.0021 dB.
    EXPECT_EQ(dialog.nonTrackingLossText, wxString::FromUTF8("\xC2\xB1 0.00"));

    // North reads 0 in the field, never 360; the estimate keeps the full azimuth, 0.006 away.
    dialog.azimuth = 359.996;
    dialog.Calculate();
    EXPECT_EQ(dialog.azimuthField->GetValue(), "0");
    EXPECT_EQ(dialog.misPointingText, "0.01");
}

namespace
{
// The daily Doppler swing an inclination adds, worked on WGS-84 vectors: the satellite crosses
// the equator moving north or south at omega R sin i (the earth's turn takes its east-west
// motion away), and the site sees the part of that along its line of sight; kHz at f GHz.
double ReferenceInclinationShiftKHz(double latDeg, double lonDeg, double satLonDeg, double inclinationDeg, double f)
{
    using namespace earth;
    constexpr double kEarthRateRadPerS = 7.2921159e-5;
    constexpr double kLightMPerS = 299792458.0;
    const Vec los = Unit(Minus(GeostationaryEcef(satLonDeg), GeodeticToEcef(latDeg, lonDeg, 0.0)));
    const double northSpeedMPerS = kEarthRateRadPerS * kGeoRadiusKm * 1000.0 * std::sin(inclinationDeg * kDeg);
    return std::fabs(los.z) * northSpeedMPerS * f * 1e9 / kLightMPerS / 1000.0;
}
} // namespace

// The north-south swing of an inclined orbit reaches a southern site as it does the mirror site
// in the north, so the daily shift is the same from both; it adds to the shift of an orbit that
// is not inclined at all.
TEST(StabilityDlg, DopplerShiftIsTheSameFromBothHemispheres)
{
    StabilityDlg dialog(nullptr, wxID_ANY, "Gain & Frequency Stability Estimator");
    SetStabilityCase(dialog, 14, 1);
    const auto shift = [&](double lat, double lon, double satLon, double inclination, double f) {
        dialog.siteLatitude = lat, dialog.siteLongitude = lon, dialog.satLongitude = satLon;
        dialog.inclination = inclination, dialog.frequency = f;
        dialog.Calculate();
        return dialog.dopplerKHz;
    };
    struct Case
    {
        const char* name;
        double latDeg, lonDeg, satLonDeg, inclinationDeg, frequencyGHz;
    };
    const Case cases[] = {
        {"Sydney's latitude, 180 E, 0.1 degree, 14 GHz", 34, 151, 180, 0.1, 14},
        {"Washington, D.C., 30 W, 3 degrees, 12 GHz", 38.8951, -77.0364, -30, 3, 12},
        {"McMurdo's latitude, 180 E, 5 degrees, 30 GHz", 77.85, 166.67, 180, 5, 30},
        {"near the equator, 75 W, 2 degrees, 4 GHz", 0.5, -78.5, -75, 2, 4},
        {"across the date line, 170 E, 1.5 degrees, 20 GHz", 21.3, -157.9, 170, 1.5, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const double north = shift(c.latDeg, c.lonDeg, c.satLonDeg, c.inclinationDeg, c.frequencyGHz);
        const double south = shift(-c.latDeg, c.lonDeg, c.satLonDeg, c.inclinationDeg, c.frequencyGHz);
        EXPECT_EQ(south, north);
        const double notInclined = shift(-c.latDeg, c.lonDeg, c.satLonDeg, 0, c.frequencyGHz);
        const double reference =
            ReferenceInclinationShiftKHz(-c.latDeg, c.lonDeg, c.satLonDeg, c.inclinationDeg, c.frequencyGHz);
        // The window's three decimals, and the spherical earth of its formula: half a per cent.
        EXPECT_NEAR(south - notInclined, reference, 0.002 + 0.005 * reference);
    }
    // The default site in the south now reads as its mirror in the north always did.
    EXPECT_EQ(shift(-34, 151, 180, 0.1, 14), 0.110);
}

TEST(StabilityDlg, RefusesAZeroFrequencyOrDiameter)
{
    StabilityDlg dialog(nullptr, wxID_ANY, "Gain & Frequency Stability Estimator");
    SetStabilityCase(dialog, 14, 1);
    dialog.InitDialog();
    dialog.Show();
    dialog.frequencyField->ChangeValue("0");
    dialog.diameterField->ChangeValue("0");
    LogCapture log;
    Focus(dialog, dialog.frequencyField);
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.AllText().Contains("Frequency: \"0\" is not a number from 1 to 1000")) << log.AllText();
    EXPECT_TRUE(log.AllText().Contains("Antenna Diameter: \"0\" is not a number from 0.1 to 100")) << log.AllText();
    EXPECT_EQ(dialog.beamwidthField->GetValue(), "1.50");
    EXPECT_EQ(dialog.frequencyField->GetValue(), "14");
}

TEST(StabilityDlg, EscapeCancelsAndF1AsksTheParentForHelp)
{
    wxFrame parent(nullptr, wxID_ANY, "parent");
    int helpRequests = 0;
    parent.Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++helpRequests; }, wxID_HELP_CONTEXT);
    for (int which = 0; which < 3; ++which)
    {
        wxDialog* dialog = nullptr;
        if (which == 0)
            dialog = new AntCalcDlg(&parent, wxID_ANY, "G/T");
        else if (which == 1)
        {
            auto* path = new PathCalcDlg(&parent, wxID_ANY, "Path");
            path->frequency = 14, path->elevation = 30, path->rangeKm = 38000, path->ambientTemperature = 288.15;
            dialog = path;
        }
        else
        {
            auto* stability = new StabilityDlg(&parent, wxID_ANY, "Stability");
            SetStabilityCase(*stability, 14, 1);
            dialog = stability;
        }
        WhenModal act([&](wxDialog& shown) {
            Key(shown, WXK_F1);
            Key(shown, WXK_ESCAPE);
            EndIfStillOpen(shown);
        });
        EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL) << which;
        ProcessQueuedEvents();
        EXPECT_EQ(helpRequests, which + 1);
        dialog->Destroy();
    }
}

TEST(EstimatorSave, AFailedWriteKeepsTheFolderButIsNoSavedReport)
{
    RecordedViewer viewer;
    TempFolder out;
    AnsweredFileDialogs answer([&](const wxString&) { return out.File("report.pdf"); });
    wxString folder = "/nonexistent-start";
    bool saved = false;
    bool pdf = false;
    wxFrame parent(nullptr, wxID_ANY, "parent");
    SaveEstimatorReport(&parent, "PathLossReport", "Site", folder, saved, [&](wxString& path, bool isPdf) {
        pdf = isPdf;
        path.clear();
    });
    EXPECT_TRUE(pdf);
    EXPECT_FALSE(saved);
    EXPECT_EQ(folder, out.Path());
    EXPECT_TRUE(Launched().empty());
}

using EstimatorCommands = MainFrameTest;

namespace
{
void Command(MainFrame* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    frame->ProcessWindowEvent(event);
}

} // namespace

TEST_F(EstimatorCommands, RefuseWhileTheSatelliteIsBelowTheHorizon)
{
    MakeFrame();
    frame->satLongitude = 0; // the far side of the earth from 34 S 151 E
    frame->TransferDataToWindow();
    for (int id : {ID_GT_ESTIMATOR, ID_PATH_LOSS_ESTIMATOR, ID_STABILITY_ESTIMATOR})
    {
        WhenModal opened([](wxDialog& shown) {
            ADD_FAILURE() << "opened " << shown.GetTitle();
            shown.EndModal(wxID_CANCEL);
        });
        LogCapture log;
        Command(frame, id);
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].level, wxLOG_Message);
        EXPECT_EQ(log.entries[0].text, "The specified satellite is below the horizon at this location!");
        EXPECT_EQ(frame->helpContext, 0);
    }
    // The GEO-arc window still opens: it shows the arc a site can see, whatever the satellite.
    bool opened = false;
    wxTheApp->CallAfter([&] {
        opened = frame->geoArcWindow && frame->geoArcWindow->IsModal();
        wxCommandEvent close(wxEVT_MENU, wxID_EXIT);
        frame->geoArcWindow->GetEventHandler()->ProcessEvent(close);
    });
    Command(frame, ID_TOOLS_GEO_ARC);
    EXPECT_TRUE(opened);
}

// Without the climate grid the rain rate, rain height and so the rain loss would all be 0, shown
// as if computed: the path loss estimator refuses as the rain report does, in the same words.
TEST_F(EstimatorCommands, PathLossRefusesWithoutTheClimateGridAsTheRainReportDoes)
{
    MakeFrame(true, true);
    ASSERT_TRUE(models->climate.climateLoaded);
    TempFolder empty;
    {
        LogCapture unloading;
        models->climate.LoadClimateFrom(empty.File("Climate2018.dat"));
    }
    ASSERT_FALSE(models->climate.climateLoaded);
    struct Case
    {
        const char* name;
        int command;
    };
    const Case cases[] = {{"path loss estimator", ID_PATH_LOSS_ESTIMATOR}, {"rain report", ID_SAVE_RAIN_REPORT}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WhenModal opened([](wxDialog& shown) {
            ADD_FAILURE() << "opened " << shown.GetTitle();
            shown.EndModal(wxID_CANCEL);
        });
        LogCapture log;
        Command(frame, c.command);
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].level, wxLOG_Message);
        EXPECT_EQ(log.entries[0].text, "Climate and/or Rain data files are not loaded.");
        EXPECT_EQ(frame->helpContext, 0);
    }
}

// The default site, 34 S 151 E, and a satellite at 180 E with the 0.1 degree that an orbit not
// marked inclined is given: v = |846 sin 34 sin 0.1 / sqrt(3.381 - cos 29 cos 34)| + 1.86 m/s,
// times 14 x 3.334 / 1000, is 0.110 kHz from 34 S as from 34 N.
TEST_F(EstimatorCommands, StabilityGetsThePointingAndShowsTheDopplerShift)
{
    MakeFrame();
    struct Case
    {
        bool north;
        const char* doppler;
    } cases[] = {{false, "\xC2\xB1 0.110"}, {true, "\xC2\xB1 0.110"}};
    for (const Case& c : cases)
    {
        frame->siteNorth = c.north;
        frame->TransferDataToWindow();
        frame->ShowHemispheres();
        wxString doppler;
        int help = -1;
        double inclination = 0, extremeElevation = 0;
        WhenModal act([&](wxDialog& shown) {
            auto& dialog = dynamic_cast<StabilityDlg&>(shown);
            doppler = dialog.dopplerField->GetValue();
            help = frame->helpContext;
            inclination = dialog.inclination;
            extremeElevation = dialog.elevationAtExtreme;
            if (!c.north)
            {
                SaveWindowPicture(dialog, "StabilityDlg.png");
            }
            PressButton(shown, wxID_CANCEL);
            EndIfStillOpen(shown);
        });
        Command(frame, ID_STABILITY_ESTIMATOR);
        EXPECT_EQ(doppler, wxString::FromUTF8(c.doppler));
        EXPECT_EQ(help, 9);
        EXPECT_EQ(frame->helpContext, 0);
        EXPECT_DOUBLE_EQ(inclination, 0.1);
        // The full angle, of which the window shows two decimals.
        EXPECT_NEAR(extremeElevation, frame->elevationMinusIncl, 0.005);
    }
}

// Washington, D.C. (38.8951 N 77.0364 W, 0 m) looking at 30 W at 14 GHz, with the 0.1 degree of
// an orbit not marked inclined. The pointing, worked independently on WGS-84 (east-north-up,
// ITU-R P.834 refraction): nominal azimuth 120.28922 and elevation 24.14286, at latitude -0.1
// 120.36846 and 24.06398. So theta = 0.1070 degrees and 0.02721 (14 D theta)^2 is 0.061 dB at
// 1 m and 0.352 dB at 2.4 m; with elevation tracking 0.028 and 0.161 dB. The extreme rounded
// to the window's two decimals, set against the full nominal angles, gave 0.07 and 0.38.
TEST_F(EstimatorCommands, StabilityComparesOneSetOfAngles)
{
    MakeFrame();
    PlaceSite(frame, 38.8951, -77.0364, 0, -30);
    const struct
    {
        const char* diameter;
        const char* nonTracking;
        const char* singleAxis;
    } rows[] = {
        {"1", "\xC2\xB1 0.06", "\xC2\xB1 0.03"},
        {"2.4", "\xC2\xB1 0.35", "\xC2\xB1 0.16"},
    };
    struct Shown
    {
        wxString misPointing, nonTracking, singleAxis;
    };
    std::vector<Shown> shown;
    WhenModal act([&](wxDialog& opened) {
        auto& dialog = dynamic_cast<StabilityDlg&>(opened);
        for (const auto& row : rows)
        {
            // Each row through a recalculation, as a changed diameter is taken.
            dialog.diameterField->ChangeValue(row.diameter);
            wxCommandEvent recalculate(wxEVT_BUTTON, dialog.recalculateButton->GetId());
            dialog.ProcessWindowEvent(recalculate);
            shown.push_back({dialog.misPointingField->GetValue(), dialog.nonTrackingField->GetValue(),
                             dialog.singleAxisField->GetValue()});
        }
        PressButton(dialog, wxID_CANCEL);
        EndIfStillOpen(dialog);
    });
    Command(frame, ID_STABILITY_ESTIMATOR);
    ASSERT_TRUE(act.Fired());
    ASSERT_EQ(shown.size(), std::size(rows));
    for (size_t i = 0; i < shown.size(); ++i)
    {
        SCOPED_TRACE(wxString("diameter ") + rows[i].diameter);
        EXPECT_EQ(shown[i].misPointing, "0.11");
        EXPECT_EQ(shown[i].nonTracking, wxString::FromUTF8(rows[i].nonTracking));
        EXPECT_EQ(shown[i].singleAxis, wxString::FromUTF8(rows[i].singleAxis));
    }
}

namespace
{
struct ReferenceMisPointing
{
    double theta;  // degrees between the nominal line of sight and the one at the extreme
    double across; // its part across the elevation plane: what elevation tracking leaves
};

// The satellite at latitude -inclination on the synchronous sphere against the nominal one, seen
// from a site on the WGS-84 ellipsoid: the angle between the two lines of sight, and the extreme
// line of sight's component along the horizontal perpendicular to the nominal one.
ReferenceMisPointing MisPointingToExtreme(double latDeg, double lonDeg, double satLonDeg, double inclinationDeg)
{
    using namespace earth;
    const Vec site = GeodeticToEcef(latDeg, lonDeg, 0.0);
    const Vec nominal = Unit(Minus(GeostationaryEcef(satLonDeg), site));
    const double r = kGeoRadiusKm * std::cos(inclinationDeg * kDeg);
    const Vec satellite{r * std::cos(satLonDeg * kDeg), r * std::sin(satLonDeg * kDeg),
                        -kGeoRadiusKm * std::sin(inclinationDeg * kDeg)};
    const Vec extreme = Unit(Minus(satellite, site));
    const double phi = latDeg * kDeg, lam = lonDeg * kDeg;
    const Vec east{-std::sin(lam), std::cos(lam), 0.0};
    const Vec north{-std::sin(phi) * std::cos(lam), -std::sin(phi) * std::sin(lam), std::cos(phi)};
    const double azimuth = std::atan2(Dot(nominal, east), Dot(nominal, north));
    const Vec acrossAxis = Minus(Times(std::cos(azimuth), east), Times(std::sin(azimuth), north));
    return {std::acos(Dot(nominal, extreme)) / kDeg, std::asin(Dot(extreme, acrossAxis)) / kDeg};
}
} // namespace

// Every figure of the estimate, and of its report, is that of the inclination it states, also
// where the main window's own extreme is another: an orbit marked inclined with an inclination
// of 0 shows its nominal angles as the extremes there, while the estimate states 0.1 degree.
// At 34 S 151 E towards 180 E, 14 GHz and 1 m, 0.1 degree is a mis-pointing of 0.111 degrees,
// 0.066 dB fixed and 0.023 dB with elevation tracking; 0.2 degree 0.222, 0.263 and 0.091 dB
// (worked in numpy on WGS-84 vectors, as the reference below is).
TEST_F(EstimatorCommands, StabilityFiguresComeFromTheInclinationItStates)
{
    MakeFrame();
    const struct
    {
        const char* name;
        bool inclined;
        const char* entered;
        double stated;
        const char *misPointing, *nonTracking, *singleAxis;
    } cases[] = {
        {"not inclined", false, "0.1", 0.1, "0.11", "\xC2\xB1 0.07", "\xC2\xB1 0.02"},
        {"inclined, entered as 0", true, "0", 0.1, "0.11", "\xC2\xB1 0.07", "\xC2\xB1 0.02"},
        {"inclined, 0.2", true, "0.2", 0.2, "0.22", "\xC2\xB1 0.26", "\xC2\xB1 0.09"},
    };
    RecordedViewer viewer;
    TempFolder out;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        frame->inclinedCheck->SetValue(c.inclined);
        frame->inclinationCtrl->ChangeValue(c.entered);
        const wxString report = out.File(wxString::Format("case%d.htm", int(&c - cases)));
        AnsweredFileDialogs answer([&](const wxString&) { return report; });
        double inclination = 0, nonTracking = 0, singleAxis = 0;
        wxString shown[3];
        WhenModal act([&](wxDialog& opened) {
            auto& dialog = dynamic_cast<StabilityDlg&>(opened);
            inclination = dialog.inclination;
            nonTracking = dialog.nonTrackingLoss;
            singleAxis = dialog.singleAxisLoss;
            shown[0] = dialog.misPointingField->GetValue();
            shown[1] = dialog.nonTrackingField->GetValue();
            shown[2] = dialog.singleAxisField->GetValue();
            wxCommandEvent save(wxEVT_BUTTON, wxID_OK);
            dialog.ProcessWindowEvent(save);
            PressButton(opened, wxID_CANCEL);
            EndIfStillOpen(opened);
        });
        Command(frame, ID_STABILITY_ESTIMATOR);
        ASSERT_TRUE(act.Fired());
        EXPECT_DOUBLE_EQ(inclination, c.stated);
        const ReferenceMisPointing ref = MisPointingToExtreme(-34, 151, 180, c.stated);
        // The estimate sums its two components as small angles: within a per cent of the exact ones.
        EXPECT_NEAR(nonTracking, 0.02721 * 14 * 14 * ref.theta * ref.theta, 0.01 * nonTracking + 1e-9);
        EXPECT_NEAR(singleAxis, 0.02721 * 14 * 14 * ref.across * ref.across, 0.01 * singleAxis + 1e-9);
        EXPECT_EQ(shown[0].utf8_string(), c.misPointing);
        EXPECT_EQ(shown[1].utf8_string(), c.nonTracking);
        EXPECT_EQ(shown[2].utf8_string(), c.singleAxis);

        const wxString html = wxString::FromUTF8(ReadWholeFile(report));
        for (const wxString& piece : {wxString::Format("%4.1f", c.stated) + DegreeSign,
                                      wxString::FromUTF8(c.nonTracking) + " dB",
                                      wxString::FromUTF8(c.singleAxis) + " dB"})
            EXPECT_TRUE(html.Contains(piece)) << piece << "\n" << html;
    }
}

TEST_F(EstimatorCommands, GTEstimatorKeepsItsEditsAndPicksTheEfficiencyByDiameter)
{
    MakeFrame();
    int help = -1;
    WhenModal first([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<AntCalcDlg&>(shown);
        help = frame->helpContext;
        wxYield();
        dialog.diameterField->ChangeValue("9");
        Focus(dialog, dialog.lnaField);
        PressButton(shown, wxID_CANCEL);
        EndIfStillOpen(shown);
    });
    Command(frame, ID_GT_ESTIMATOR);
    EXPECT_EQ(help, 6);
    EXPECT_EQ(frame->helpContext, 0);
    EXPECT_DOUBLE_EQ(frame->receiveSystem.diameterM, 9);
    EXPECT_DOUBLE_EQ(frame->receiveSystem.feedLossDb, 0.25);
    EXPECT_DOUBLE_EQ(frame->receiveSystem.elevationDeg, std::round(frame->elevation * 100) / 100);

    double efficiency = 0;
    WhenModal second([&](wxDialog& shown) {
        efficiency = dynamic_cast<AntCalcDlg&>(shown).efficiency;
        PressButton(shown, wxID_CANCEL);
        EndIfStillOpen(shown);
    });
    Command(frame, ID_GT_ESTIMATOR);
    EXPECT_DOUBLE_EQ(efficiency, 70);
}

TEST_F(EstimatorCommands, PathLossSavesPDFAndHTMLReportsAndKeepsTheFolder)
{
    MakeFrame();
    frame->satLongitude = 160, frame->satEast = true;
    frame->TransferDataToWindow();
    NameTheSite(frame, "Harbour & <Bridge>");
    RecordedViewer viewer;
    TempFolder out;
    std::vector<wxString> answers{out.File("loss.pdf"), out.File("loss.htm")};
    std::vector<wxString> titles;
    AnsweredFileDialogs answer([&](const wxString& title) {
        titles.push_back(title);
        wxString path = answers.front();
        answers.erase(answers.begin());
        return path;
    });
    wxString label, worstMonth;
    bool stayedOpen = false, saved = false;
    WhenModal act([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<PathCalcDlg&>(shown);
        label = dialog.rainLabelText->GetLabel();
        worstMonth = dialog.worstMonthField->GetValue();
        SaveWindowPicture(dialog, "PathCalcDlg.png");
        wxCommandEvent save(wxEVT_BUTTON, wxID_OK);
        dialog.ProcessWindowEvent(save);
        dialog.ProcessWindowEvent(save);
        stayedOpen = dialog.IsModal();
        saved = dialog.saved;
        PressButton(shown, wxID_CANCEL);
        EndIfStillOpen(shown);
    });
    Command(frame, ID_PATH_LOSS_ESTIMATOR);
    EXPECT_EQ(label, "Rain Attenuation (0.03%):");
    EXPECT_EQ(worstMonth, "99.87");
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(saved);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0], "Select Report Output File...");
    ASSERT_EQ(Launched().size(), 2u);
    EXPECT_EQ(Launched()[0], out.File("loss.pdf"));
    EXPECT_EQ(frame->lastPath, out.Path());

    if (!ProgramPrerequisite("pdftotext"))
        return;
    wxString text = RunTool({"pdftotext", "-layout", out.File("loss.pdf"), "-"});
    text.Replace(wxString(wxUniChar(0xA0)), " ");
    for (const char* piece : {"GEOSTATIONARY SATELLITE - PATH LOSS", "Site Name: Harbour & <Bridge>",
                              "Frequency :", "14.0 GHz", "Required Link Availability (annual):", "99.97 %",
                              "Equivalent Worst Month Availability:", "99.87 %", "Clear Sky", "Rain Fade",
                              "Rain Attenuation (0.03%) :", "TOTAL PATH LOSS :"})
        EXPECT_TRUE(text.Contains(piece)) << piece << "\n" << text;
    RunTool({"pdftoppm", "-png", "-r", "60", "-singlefile", out.File("loss.pdf"), PickerArtefactPath("PathLossReport")});
    if (ProgramPrerequisite("chromium"))
    {
        const wxString dom =
            RunTool({"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--dump-dom", "file://" + out.File("loss.htm")});
        EXPECT_TRUE(dom.Contains("<h2>Site Name: Harbour &amp; &lt;Bridge&gt;</h2>")) << dom.Left(2000);
        RunTool({"chromium", "--headless", "--no-sandbox", "--disable-gpu",
                 "--screenshot=" + PickerArtefactPath("PathLossReport-chromium.png"), "--window-size=1200,1600",
                 "file://" + out.File("loss.htm")});
    }
}

// The path loss report prints the cloud attenuation with two decimals and the site's elevation
// with one, each rounded once from its full value, while the dialog shows a tenth of a dB and two
// decimals. The cloud attenuation exceeded for 1 % at 14 GHz (ITU-R P.840 on the shipped grid, at
// the elevation the dialog computes with) is 0.0451 at McMurdo (77.8 S 166.7 E looking at 180 E),
// 0.5447 at 0.5 N 0.5 W looking at 0.5 W, 0.3872 at 34 S 151 E looking at 156 E and 0.9493 at
// Tokyo (35.7 N 139.7 E) looking at 174 E: rounded to the field's tenth first, they were printed
// 0.00, 0.50, 0.40 and 0.90. Tokyo sees the satellite at 35.0525 degrees (WGS-84 vectors with the
// P.834 bending): 35.1, where the field's 35.05, read back at Save, was printed 35.0.
TEST_F(EstimatorCommands, PathLossReportRoundsTheCloudAndTheElevationOnce)
{
    MakeFrame();
    const struct
    {
        double latitude, longitude, satLongitude;
        const char* cloud;
        const char* elevation;
    } sites[] = {
        {-77.8, 166.7, 180, " 0.05 dB", "3.5"},
        {0.5, -0.5, -0.5, " 0.54 dB", "89.4"},
        {-34, 151, 156, " 0.39 dB", "50.1"},
        {35.7, 139.7, 174, " 0.95 dB", "35.1"},
    };
    const std::string deg = "\xC2\xB0";
    for (const auto& site : sites)
    {
        PlaceSite(frame, site.latitude, site.longitude, 0, site.satLongitude);
        RecordedViewer viewer;
        TempFolder out;
        std::vector<wxString> paths{out.File("loss.htm"), out.File("loss.pdf")};
        AnsweredFileDialogs answer([&](const wxString&) {
            const wxString path = paths.front();
            paths.erase(paths.begin());
            return path;
        });
        LogCapture lowElevationWarnings;
        double elevation = 0;
        wxString cloudShown;
        WhenModal act([&](wxDialog& shown) {
            auto& dialog = dynamic_cast<PathCalcDlg&>(shown);
            wxCommandEvent save(wxEVT_BUTTON, wxID_OK);
            dialog.ProcessWindowEvent(save);
            dialog.ProcessWindowEvent(save);
            elevation = dialog.elevation;
            cloudShown = dialog.cloudField->GetValue();
            PressButton(shown, wxID_CANCEL);
            EndIfStillOpen(shown);
        });
        Command(frame, ID_PATH_LOSS_ESTIMATOR);
        const double cloud =
            ITURPropagation().CloudAttenuation(site.latitude, site.longitude, 14, elevation, 1.0, &frame->climate);
        const double seen = earth::ApparentPointing(site.latitude, site.longitude, 0, site.satLongitude).elDeg;
        // The table's texts are these values rounded once; the field shows the cloud's tenth.
        EXPECT_EQ(wxString::Format("%5.2f dB", std::floor(cloud * 100 + 0.5) / 100), site.cloud) << cloud;
        EXPECT_EQ(wxString::Format("%3.1f", std::floor(seen * 10 + 0.5) / 10), site.elevation) << seen;
        double shownValue = -1;
        EXPECT_TRUE(cloudShown.ToCDouble(&shownValue) && shownValue == std::floor(cloud * 10 + 0.5) / 10)
            << cloudShown;

        const std::string html = ReadWholeFile(out.File("loss.htm"));
        const std::string elevationRow = "<p>Elevation : \n\n\t<td><p>" + std::string(site.elevation) + deg + " \n";
        const std::string cloudRow = "<p>Cloud Attenuation :\n\n\t<td><p class=\"mid\">--\n\n\t<td><p class=\"mid\">" +
                                     std::string(site.cloud) + "\n";
        EXPECT_NE(html.find(elevationRow), std::string::npos) << site.latitude << "\n" << html;
        EXPECT_NE(html.find(cloudRow), std::string::npos) << site.latitude << "\n" << html;
        if (!ProgramPrerequisite("pdftotext"))
            continue;
        const wxString text = RunTool({"pdftotext", "-layout", out.File("loss.pdf"), "-"});
        EXPECT_TRUE(text.Contains(wxString::FromUTF8(site.elevation + deg))) << text;
        EXPECT_TRUE(text.Contains("Cloud Attenuation :") && text.Contains(site.cloud)) << text;
    }
}

TEST_F(EstimatorCommands, StabilityReportsInPDFAndHTML)
{
    MakeFrame();
    RecordedViewer viewer;
    TempFolder out;
    // A report of PDF and HTML only: a ".txt" name is refused, not given HTML under it.
    std::vector<wxString> answers{out.File("stability.pdf"), out.File("stability.htm"), out.File("stability.txt")};
    AnsweredFileDialogs answer([&](const wxString&) {
        wxString path = answers.front();
        answers.erase(answers.begin());
        return path;
    });
    LogCapture log;
    WhenModal act([&](wxDialog& shown) {
        wxCommandEvent save(wxEVT_BUTTON, wxID_OK);
        shown.ProcessWindowEvent(save);
        shown.ProcessWindowEvent(save);
        shown.ProcessWindowEvent(save);
        PressButton(shown, wxID_CANCEL);
        EndIfStillOpen(shown);
    });
    Command(frame, ID_STABILITY_ESTIMATOR);
    ASSERT_EQ(Launched().size(), 2u);
    EXPECT_FALSE(wxFileName::Exists(out.File("stability.txt")));
    ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_TRUE(log.AllText().Contains(out.File("stability.txt"))) << log.AllText();
    if (!ProgramPrerequisite("pdftotext"))
        return;
    wxString text = RunTool({"pdftotext", "-layout", out.File("stability.pdf"), "-"});
    text.Replace(wxString(wxUniChar(0xA0)), " ");
    for (const wxString& piece : {wxString("GEOSTATIONARY SATELLITE - EIRP AND FREQUENCY"),
                                  wxString("Antenna Diameter :"), wxString(" 1.0 m"),
                                  wxString::FromUTF8("Doppler Shift :"), wxString::FromUTF8("\xC2\xB1 0.110 kHz"),
                                  wxString("satellite onboard oscillators")})
        EXPECT_TRUE(text.Contains(piece)) << piece << "\n" << text;
    RunTool({"pdftoppm", "-png", "-r", "60", "-singlefile", out.File("stability.pdf"),
             PickerArtefactPath("StabilityReport")});
    if (ProgramPrerequisite("chromium"))
        RunTool({"chromium", "--headless", "--no-sandbox", "--disable-gpu",
                 "--screenshot=" + PickerArtefactPath("StabilityReport-chromium.png"), "--window-size=1200,1600",
                 "file://" + out.File("stability.htm")});
}

// The path loss report lists the site's water-vapour densities as the main window and the other
// reports show them (11.66 and 19.05 g/m3 at 34 S 151 E), not rounded to a tenth first and then
// printed as 11.70 and 19.10.
TEST_F(EstimatorCommands, PathLossReportShowsTheSitesWaterVapourAsTheMainWindowDoes)
{
    MakeFrame();
    ASSERT_TRUE(frame->climate.vapourLoaded);
    const wxString mean = wxString::Format("%5.2f", frame->waterVapour50);
    const wxString onePercent = wxString::Format("%5.2f", frame->waterVapour1);
    EXPECT_EQ(frame->waterVapourText, mean);
    RecordedViewer viewer;
    TempFolder out;
    AnsweredFileDialogs answer([&](const wxString&) { return out.File("loss.htm"); });
    double handedMean = 0, handedOnePercent = 0;
    WhenModal act([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<PathCalcDlg&>(shown);
        handedMean = dialog.waterVapourMean;
        handedOnePercent = dialog.waterVapour1;
        wxCommandEvent save(wxEVT_BUTTON, wxID_OK);
        dialog.ProcessWindowEvent(save);
        PressButton(shown, wxID_CANCEL);
        EndIfStillOpen(shown);
    });
    Command(frame, ID_PATH_LOSS_ESTIMATOR);
    EXPECT_DOUBLE_EQ(handedMean, frame->waterVapour50);
    EXPECT_DOUBLE_EQ(handedOnePercent, frame->waterVapour1);
    const wxString html = wxString::FromUTF8(ReadWholeFile(out.File("loss.htm")));
    EXPECT_TRUE(html.Contains(mean + " g/m<sup>3</sup>")) << mean << "\n" << html;
    EXPECT_TRUE(html.Contains(onePercent + " g/m<sup>3</sup>")) << onePercent << "\n" << html;
}

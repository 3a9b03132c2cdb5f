#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/textctrl.h>

#include "EphemerisDlg.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"

namespace
{
void PressOK(EphemerisDlg& dialog)
{
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog.ProcessWindowEvent(ok);
}
} // namespace

// The built-in test set, shown as the manual entry starts: 170 hours after its epoch it must be
// at 177.8694 E, 8.4425 S, and is accepted at once.
TEST(EphemerisDlg, TheTestSetIsShownAndPassesItsOwnCheck)
{
    EphemerisDlg dialog(nullptr, wxID_ANY, "ELEVEN PARAMETER EPHEMERIS");
    dialog.InitDialog();
    dialog.Show();
    EXPECT_EQ(dialog.nameField->GetValue(), "TEST DATA 177.85E");
    const wxString epoch[6] = {"2011", "6", "4", "15", "19", "0"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog.epochFields[i]->GetValue(), epoch[i]);
    EXPECT_EQ(dialog.valueFields[0]->GetValue(), "177.8498");
    EXPECT_EQ(dialog.valueFields[2]->GetValue(), "-0.000786");
    EXPECT_EQ(dialog.valueFields[7]->GetValue(), "-7.652"); // no trailing zeros
    EXPECT_EQ(dialog.nominalField->GetValue(), "177.85");
    EXPECT_EQ(dialog.hoursField->GetValue(), "170");
    EXPECT_EQ(dialog.longitudeField->GetValue(), "177.8694");
    EXPECT_EQ(dialog.latitudeField->GetValue(), "-8.4425");
    SaveWindowPicture(dialog, "EphemerisDlg.png");

    LogCapture log;
    PressOK(dialog);
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_TRUE(dialog.ephemeris.valid);
}

// A pasted name may hold line ends, which the field shows; the satellite takes the name as a file
// reader would, so that a satellite list saved later reads back with it.
TEST(EphemerisDlg, LineEndsInANameAreTakenAsAFileReaderTakesThem)
{
    for (const LineEndName& c : LineEndNames())
    {
        SCOPED_TRACE(c.read);
        EphemerisDlg dialog(nullptr, wxID_ANY, "ELEVEN PARAMETER EPHEMERIS");
        dialog.InitDialog();
        dialog.Show();
        dialog.nameField->SetValue(c.written);
        LogCapture log;
        PressOK(dialog);
        EXPECT_TRUE(log.entries.empty()) << log.AllText();
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_EQ(dialog.ephemeris.name, c.read);
    }
}

TEST(EphemerisDlg, ChangedValuesMustMatchTheirPredictedPosition)
{
    EphemerisDlg dialog(nullptr, wxID_ANY, "ELEVEN PARAMETER EPHEMERIS");
    dialog.InitDialog();
    dialog.Show();
    dialog.valueFields[0]->SetValue("177.9498"); // LM0 a tenth of a degree further east
    {
        LogCapture log;
        PressOK(dialog);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, "Error:\nPredicted Location does not match Ephemeris Data!");
        EXPECT_TRUE(dialog.IsShown());
        EXPECT_EQ(dialog.valueFields[0]->GetValue(), "177.9498");
    }
    // The new position, rounded to four decimals, makes it pass.
    EphemDat moved;
    moved.LM0 = 177.9498;
    double lat = 0, lon = 0;
    moved.GetPosition(170 / 24.0, &lat, &lon, nullptr);
    dialog.longitudeField->SetValue(wxString::Format("%.4f", lon));
    dialog.latitudeField->SetValue(wxString::Format("%.4f", lat));
    LogCapture log;
    PressOK(dialog);
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_DOUBLE_EQ(dialog.ephemeris.LM0, 177.9498);
}

TEST(EphemerisDlg, HelpGoesToTheParentAndCancelLeavesTheData)
{
    wxFrame parent(nullptr, wxID_ANY, "parent");
    int helpRequests = 0;
    parent.Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++helpRequests; }, wxID_HELP_CONTEXT);
    EphemerisDlg dialog(&parent, wxID_ANY, "ELEVEN PARAMETER EPHEMERIS");
    dialog.InitDialog();
    wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
    dialog.ProcessWindowEvent(help);
    ProcessQueuedEvents();
    EXPECT_EQ(helpRequests, 1);

    // A word in a number field is named; nothing is taken and the dialog stays open.
    dialog.Show();
    dialog.valueFields[1]->SetValue("fast");
    LogCapture log;
    PressOK(dialog);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].text, "LM1: \"fast\" is not a number.");
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_DOUBLE_EQ(dialog.ephemeris.LM1, 0.0003);
}

// The whole-number fields refuse a fraction rather than round it: 2011.6 is no year, and the
// rounded 2012 would move the whole ephemeris a year.
TEST(EphemerisDlg, FractionsInWholeNumberFieldsAreRefused)
{
    EphemerisDlg dialog(nullptr, wxID_ANY, "ELEVEN PARAMETER EPHEMERIS");
    dialog.InitDialog();
    dialog.Show();
    struct Case
    {
        wxTextCtrl* field;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {dialog.epochFields[0], "2011.6", "YEAR: \"2011.6\" is not a whole number."},
        {dialog.epochFields[5], "0,5", "SECOND: \"0,5\" is not a whole number."},
        {dialog.hoursField, "170.4", "HOURS AFTER EPOCH: \"170.4\" is not a whole number."},
    };
    for (const Case& c : cases)
    {
        const wxString kept = c.field->GetValue();
        c.field->SetValue(c.typed);
        LogCapture log;
        PressOK(dialog);
        ASSERT_EQ(log.entries.size(), 1u) << c.typed;
        EXPECT_EQ(log.entries[0].text, c.message);
        EXPECT_TRUE(dialog.IsShown());
        c.field->SetValue(kept);
    }
    EXPECT_EQ(dialog.ephemeris.year, 2011);
    EXPECT_EQ(dialog.ephemeris.checkHours, 170);
    // Written whole ("2011.0"), the year is taken as it is.
    dialog.epochFields[0]->SetValue("2011.0");
    LogCapture log;
    PressOK(dialog);
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.ephemeris.year, 2011);
}

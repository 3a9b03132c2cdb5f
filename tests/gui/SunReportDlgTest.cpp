// The sun report's parameter dialog on its own, and the main window's "Save Sun Report" with
// every form of the report, the PDF read back by poppler and the HTML rendered by Chromium.
#include <cmath>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/regex.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include "AntCalcDlg.h"
#include "FileCommonGui.h"
#include "GeoArcCalc.h"
#include "GeoReports.h"
#include "MainApp.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "NumberValidator.h"
#include "NumericHelpers.h"
#include "Platform.h"
#include "ReportToolSupport.h"
#include "SunReportDlg.h"

namespace
{
void Press(wxDialog& dialog, int id)
{
    wxCommandEvent press(wxEVT_BUTTON, id);
    dialog.ProcessWindowEvent(press);
    ProcessQueuedEvents();
}

// A frame that records the help topics its children ask for.
struct HelpParent
{
    HelpParent() : frame(new wxFrame(nullptr, wxID_ANY, "parent"))
    {
        frame->Bind(
            wxEVT_MENU, [this](wxCommandEvent& e) { topics.push_back(static_cast<int>(e.GetExtraLong())); },
            wxID_HELP_CONTEXT);
    }
    ~HelpParent()
    {
        frame->Destroy();
        ProcessQueuedEvents();
    }
    wxFrame* frame;
    std::vector<int> topics;
};

// The efficiency of an aperture that gives gainDbi, from the textbook gain formula.
double EfficiencyFromGain(double gainDbi, double diameterM, double freqGHz)
{
    const double lambda = 3e8 / (freqGHz * 1e9);
    const double a = M_PI * diameterM / lambda;
    return 100.0 * std::pow(10.0, gainDbi / 10.0) / (a * a);
}

using ReportTools::ProgramPrerequisite;
using ReportTools::Launched;
using ReportTools::NameTheSite;
using ReportTools::PlaceSite;
using ReportTools::RecordedViewer;
using ReportTools::RunTool;

struct FileAnswer
{
    explicit FileAnswer(const wxString& path)
    {
        SetFileDialogAnswer([this, path](const wxString& title) {
            titles.push_back(title);
            return path;
        });
    }
    ~FileAnswer() { SetFileDialogAnswer(nullptr); }
    std::vector<wxString> titles;
};
} // namespace

TEST(SunReportDlg, ShowsTheReceiveSystemAndStoresTheEntriesOnOK)
{
    SunReportDlg dialog(nullptr, wxID_ANY, "Sun Interference Report Generator");
    dialog.receive.diameterM = 1.2;
    dialog.receive.freqGHz = 11.7;
    dialog.receive.lnaK = 75;
    dialog.receive.marginDb = 4;
    dialog.receive.elevationDeg = 40;
    dialog.reportTitle = "Site Name: Dish";
    bool asked = false;
    dialog.answerWarning = [&](const wxString&) {
        asked = true;
        return wxID_CANCEL;
    };
    WhenModal act([&](wxDialog&) {
        EXPECT_EQ(dialog.diameterField->GetValue(), "1.2");
        EXPECT_EQ(dialog.frequencyField->GetValue(), "11.7");
        EXPECT_EQ(dialog.lnaField->GetValue(), "75");
        EXPECT_EQ(dialog.marginField->GetValue(), "4");
        EXPECT_EQ(dialog.gtField->GetValue(), NumberValidator::Format(RoundHalfUp(dialog.receive.GetGT(), 1), 2));
        EXPECT_EQ(dialog.titleField->GetValue(), "Site Name: Dish");
        EXPECT_EQ(dialog.yearSpin->GetValue(), wxDateTime::Now().GetYear());
        EXPECT_EQ(dialog.yearSpin->GetMin(), 1900);
        EXPECT_EQ(dialog.yearSpin->GetMax(), 3000);
        dialog.titleField->SetValue("");
        dialog.yearSpin->SetValue(2031);
        dialog.diameterField->SetValue("1,8"); // a decimal comma is taken
        dialog.frequencyField->SetValue("12.5");
        dialog.gtField->SetValue("25.3");
        PressButton(dialog, wxID_OK);
        EndIfStillOpen(dialog);
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_FALSE(asked);
    EXPECT_EQ(dialog.reportYear, 2031);
    EXPECT_TRUE(dialog.reportTitle.empty());
    EXPECT_DOUBLE_EQ(dialog.receive.diameterM, 1.8);
    EXPECT_DOUBLE_EQ(dialog.receive.freqGHz, 12.5);
    EXPECT_DOUBLE_EQ(dialog.receive.marginDb, 4);
    EXPECT_TRUE(dialog.receive.gtEntered);
    EXPECT_DOUBLE_EQ(dialog.receive.enteredGT, 25.3);
    // The efficiency implied by the G/T: the gain is the G/T plus the system noise temperature.
    const double systemK = dialog.receive.GetAntennaTemperature() + 75 + 5;
    const double eta = EfficiencyFromGain(25.3 + 10 * std::log10(systemK), 1.8, 12.5);
    EXPECT_NEAR(dialog.receive.efficiencyPct, eta, 1e-6);
    EXPECT_TRUE(eta >= 50 && eta < 80) << eta;
}

// A pasted title may hold line ends, which the field shows; the report takes it as a file reader
// takes a label, one line.
TEST(SunReportDlg, LineEndsInATitleAreTakenAsAFileReaderTakesThem)
{
    SunReportDlg dialog(nullptr, wxID_ANY, "Sun Interference Report Generator");
    dialog.receive.elevationDeg = 40;
    dialog.answerWarning = [](const wxString&) { return wxID_OK; };
    WhenModal act([&](wxDialog&) {
        dialog.titleField->SetValue(wxString::FromUTF8("\nSite Name:\u2028Back\r\nYard\v"));
        PressButton(dialog, wxID_OK);
        EndIfStillOpen(dialog);
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    EXPECT_EQ(dialog.reportTitle, "Site Name: Back Yard");
}

TEST(SunReportDlg, ImplausibleGTAsksAndTheAnswerDecides)
{
    EXPECT_TRUE(SunReportDlg::PlausibleEfficiency(50.0));
    EXPECT_TRUE(SunReportDlg::PlausibleEfficiency(79.999));
    EXPECT_FALSE(SunReportDlg::PlausibleEfficiency(80.0));
    EXPECT_FALSE(SunReportDlg::PlausibleEfficiency(49.999));

    struct Case
    {
        int answer;
        double diameter;
        bool ends;
        double efficiency; // < 0: the implied one
        std::vector<int> topics;
    };
    const Case cases[] = {{wxID_OK, 1.0, true, -1, {}},
                          {wxID_CANCEL, 1.0, false, 60, {}},
                          {wxID_CANCEL, 9.0, false, 70, {}},
                          {wxID_HELP, 7.5, false, 60, {7}}};
    for (const Case& c : cases)
    {
        HelpParent parent;
        SunReportDlg dialog(parent.frame, wxID_ANY, "Sun Interference Report Generator");
        dialog.receive.diameterM = c.diameter;
        dialog.receive.elevationDeg = 30;
        wxString asked;
        dialog.answerWarning = [&](const wxString& text) {
            asked = text;
            return c.answer;
        };
        WhenModal act([&](wxDialog&) {
            // 10 dB more than the antenna can give: ten times the efficiency.
            dialog.gtField->SetValue(NumberValidator::Format(dialog.gt + 10, 2));
            PressButton(dialog, wxID_OK);
            EndIfStillOpen(dialog, 500);
        });
        EXPECT_EQ(dialog.ShowModal(), c.ends ? wxID_OK : wxID_ABORT) << c.answer;
        ProcessQueuedEvents();
        EXPECT_EQ(asked, "The entered G/T may not be consistent with all of the other parameters.\n\n"
                         "Press OK to ignore this message.\n Press Cancel to go back.\n Press Help for more help.\n");
        EXPECT_TRUE(dialog.receive.gtEntered);
        if (c.efficiency < 0)
            EXPECT_GT(dialog.receive.efficiencyPct, 400);
        else
            EXPECT_EQ(dialog.receive.efficiencyPct, c.efficiency);
        EXPECT_EQ(parent.topics, c.topics) << c.answer;
    }
}

TEST(SunReportDlg, RefusedEntriesAreNamedAndTheDialogStays)
{
    SunReportDlg dialog(nullptr, wxID_ANY, "Sun Interference Report Generator");
    dialog.InitDialog();
    dialog.Show();
    dialog.diameterField->SetValue("0");
    dialog.frequencyField->SetValue("12 GHz");
    dialog.lnaField->SetValue("-30");
    dialog.gtField->SetValue("");
    dialog.titleField->SetValue("Wrong <everything>");
    SaveWindowPicture(dialog, "SunReportDlg-refused.png");
    bool asked = false;
    dialog.answerWarning = [&](const wxString&) {
        asked = true;
        return wxID_OK;
    };
    LogCapture log;
    Press(dialog, wxID_OK);
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_FALSE(asked);
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_EQ(log.entries[0].text, "Antenna Diameter: \"0\" is not a number from 0.1 to 100.\n"
                                   "Receive Frequency: \"12 GHz\" is not a number from 1 to 1000.\n"
                                   "LNA Temperature: \"-30\" is not a number from 0 to 100000.\n"
                                   "Antenna G/T: \"\" is not a number.");
    // Nothing of the refused entries reached the receive system.
    EXPECT_DOUBLE_EQ(dialog.receive.diameterM, 1.0);
    EXPECT_DOUBLE_EQ(dialog.diameter, 1.0);
    EXPECT_FALSE(dialog.receive.gtEntered);
}

// A year the spin control cannot take is named, whether the field was left (the control then
// puts its nearest year in place, as GTK does on the focus leaving it) or still holds the text.
// Spun before it was left (the mouse wheel over the field), it shows the year spun to, which OK
// takes.
TEST(SunReportDlg, AYearOutsideItsRangeIsNamed)
{
    enum Then
    {
        kStays,
        kLeft,
        kSpun
    };
    struct Row
    {
        const char* name;
        const char* typed;
        Then then;
        const char* message; // empty: the year shown is taken
    } rows[] = {
        {"past the last year, field left", "3001", kLeft, "Report Year: \"3001\" is not a whole number from 1900 to 3000."},
        {"far past it, field left", "99999", kLeft, "Report Year: \"99999\" is not a whole number from 1900 to 3000."},
        // The control takes no letters: a word typed over the year leaves the field empty.
        {"a word, field left", "abc", kLeft, "Report Year: \"\" is not a whole number from 1900 to 3000."},
        {"emptied, still typed", "", kStays, "Report Year: \"\" is not a whole number from 1900 to 3000."},
        {"before the first year, still typed", "1899", kStays,
         "Report Year: \"1899\" is not a whole number from 1900 to 3000."},
        {"the last year, field left", "3000", kLeft, ""},
        {"a year, still typed", "2031", kStays, ""},
        {"past the last year, then spun", "3001", kSpun, ""},
        {"half a year, then spun", "190", kSpun, ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        SunReportDlg dialog(nullptr, wxID_ANY, "Sun Interference Report Generator");
        dialog.answerWarning = [](const wxString&) { return wxID_OK; };
        dialog.reportYear = 2026;
        dialog.InitDialog();
        dialog.Show();
        auto* spin = GTK_SPIN_BUTTON(dialog.yearSpin->GetHandle());
        gtk_entry_set_text(GTK_ENTRY(spin), row.typed);
        if (row.then == kLeft)
            gtk_spin_button_update(spin);
        if (row.then == kSpun)
            gtk_spin_button_spin(spin, GTK_SPIN_STEP_FORWARD, 1);
        dialog.reportYear = 0; // what OK has not taken
        LogCapture log;
        Press(dialog, wxID_OK);
        if (*row.message)
        {
            ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
            EXPECT_EQ(log.entries[0].text, row.message);
            EXPECT_EQ(dialog.reportYear, 0);
        }
        else
        {
            EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
            EXPECT_EQ(wxString::Format("%d", dialog.reportYear), row.then == kSpun ? "2027" : row.typed);
        }
    }
}

// The G/T of the last report comes back as its field showed it: shown rounded once more, OK
// made a second report from another G/T than the first.
TEST(SunReportDlg, TheLastGTComesBackAsItWasShown)
{
    SunReportDlg dialog(nullptr, wxID_ANY, "Sun Interference Report Generator");
    dialog.receive.gtEntered = true;
    dialog.receive.enteredGT = 20.85;
    dialog.InitDialog();
    EXPECT_EQ(dialog.gtField->GetValue(), "20.85");
    EXPECT_EQ(dialog.gtBasisText->GetLabel(), "(as last entered)");
}

TEST(SunReportDlg, KeysAskForHelpAndCancel)
{
    HelpParent parent;
    SunReportDlg dialog(parent.frame, wxID_ANY, "Sun Interference Report Generator");
    dialog.InitDialog();
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    dialog.OnCharHook(f1);
    // A help request from the G/T estimator reaches the dialog while that is open.
    dialog.helpTopic = 6;
    wxCommandEvent fromEstimator(wxEVT_MENU, wxID_HELP_CONTEXT);
    dialog.ProcessWindowEvent(fromEstimator);
    ProcessQueuedEvents();
    EXPECT_EQ(parent.topics, (std::vector<int>{5, 6}));

    bool cancelled = false;
    dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { cancelled = true; }, wxID_CANCEL);
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    dialog.OnCharHook(escape);
    ProcessQueuedEvents();
    EXPECT_TRUE(cancelled);
}

// "Calc G/T" opens the G/T estimator in accept mode on the entries; what it accepts comes back,
// except the margin, which keeps the user's entry.
TEST(SunReportDlg, CalcGTTakesTheEstimatorsResult)
{
    HelpParent parent;
    SunReportDlg dialog(parent.frame, wxID_ANY, "Sun Interference Report Generator");
    dialog.receive.elevationDeg = 30;
    dialog.receive.diameterM = 9;
    bool asked = false;
    dialog.answerWarning = [&](const wxString&) {
        asked = true;
        return wxID_OK;
    };
    double accepted = 0;
    ReceiveSystem handedIn;
    bool acceptMode = false;
    int topicWhileOpen = 0;
    wxTimer poll, finish;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* estimator = dynamic_cast<AntCalcDlg*>(window);
            if (!estimator || !estimator->IsModal())
                continue;
            poll.Stop();
            handedIn = estimator->receive;
            acceptMode = estimator->acceptMode;
            topicWhileOpen = dialog.helpTopic;
            wxKeyEvent f1(wxEVT_CHAR_HOOK);
            f1.m_keyCode = WXK_F1;
            estimator->ProcessWindowEvent(f1);
            wxTheApp->ProcessPendingEvents();
            estimator->diameterField->SetValue("1.2");
            PressButton(*estimator, wxID_OK);
            finish.StartOnce(300);
            return;
        }
    });
    finish.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // Ending the report dialog from inside the estimator's event loop, which a loaded
        // machine can still be unwinding, would end the wrong loop: wait until it is gone.
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<AntCalcDlg*>(window))
            {
                finish.StartOnce(50);
                return;
            }
        accepted = dialog.gt;
        PressButton(dialog, wxID_OK);
        EndIfStillOpen(dialog);
    });
    WhenModal act([&](wxDialog&) {
        dialog.lnaField->SetValue("80");
        dialog.marginField->SetValue("5");
        poll.Start(20);
        PressButton(dialog, dialog.gtCalcButton->GetId());
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    ProcessQueuedEvents();
    EXPECT_TRUE(acceptMode);
    EXPECT_EQ(topicWhileOpen, 6);
    EXPECT_EQ(dialog.helpTopic, 5);
    EXPECT_EQ(parent.topics, std::vector<int>{6});
    // The entries went in with the efficiency of a large antenna and no entered G/T.
    EXPECT_DOUBLE_EQ(handedIn.lnaK, 80);
    EXPECT_DOUBLE_EQ(handedIn.diameterM, 9);
    EXPECT_DOUBLE_EQ(handedIn.efficiencyPct, 70);
    EXPECT_FALSE(handedIn.gtEntered);
    // The estimator's G/T, its diameter and feed loss came back; the margin is the user's.
    EXPECT_DOUBLE_EQ(dialog.receive.diameterM, 1.2);
    EXPECT_DOUBLE_EQ(dialog.receive.feedLossDb, 0.25);
    EXPECT_DOUBLE_EQ(dialog.receive.marginDb, 5);
    EXPECT_TRUE(dialog.receive.gtEntered);
    EXPECT_DOUBLE_EQ(dialog.receive.enteredGT, accepted);
    EXPECT_EQ(dialog.gtField->GetValue(), NumberValidator::Format(accepted, 2));
    // 1.2 m at the 70 % of the 9 m antenna handed in: a plausible efficiency, no question.
    EXPECT_FALSE(asked);
}

// The dialog's G/T and the estimator's for the same antenna differ by the estimator's 0.25 dB
// feed loss: 1 m, 12 GHz, 50 K LNA at 45 degrees and 288.15 K give 21.18 dB/K without it and
// 20.35 with it (ITU-R P.676 zenith attenuation worked out independently: 0.0578 dB). Each
// window says what its value assumes.
TEST(SunReportDlg, SaysWhatItsGTAssumesBesideTheEstimators)
{
    SunReportDlg dialog(nullptr, wxID_ANY, "Sun Interference Report Generator");
    dialog.receive.elevationDeg = 45;
    dialog.receive.ambientK = 288.15;
    dialog.answerWarning = [](const wxString&) { return wxID_OK; };
    wxString shownBefore, basisBefore, estimatorGT, estimatorNote, basisAfter;
    wxTimer poll, finish;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows)
        {
            auto* estimator = dynamic_cast<AntCalcDlg*>(window);
            if (!estimator || !estimator->IsModal())
                continue;
            poll.Stop();
            estimatorGT = estimator->gtField->GetValue();
            estimatorNote = estimator->feedLossText->GetLabel();
            PressButton(*estimator, wxID_OK);
            finish.StartOnce(300);
            return;
        }
    });
    finish.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<AntCalcDlg*>(window))
            {
                finish.StartOnce(50);
                return;
            }
        basisAfter = dialog.gtBasisText->GetLabel();
        PressButton(dialog, wxID_OK);
        EndIfStillOpen(dialog);
    });
    WhenModal act([&](wxDialog&) {
        shownBefore = dialog.gtField->GetValue();
        basisBefore = dialog.gtBasisText->GetLabel();
        poll.Start(20);
        PressButton(dialog, dialog.gtCalcButton->GetId());
    });
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    ProcessQueuedEvents();
    EXPECT_EQ(shownBefore, "21.2");
    EXPECT_EQ(basisBefore, "(at 45" + DegreeSign + " elevation, 0 dB feed loss)");
    EXPECT_EQ(estimatorGT, "20.3");
    EXPECT_EQ(estimatorNote, "The antenna temperature includes a 0.25 dB feed loss.");
    EXPECT_EQ(basisAfter, "(at 45" + DegreeSign + " elevation, 0.25 dB feed loss)");
    // The labels fit inside the dialog.
    EXPECT_LE(dialog.gtBasisText->GetBestSize().x, dialog.GetClientSize().x);
}

// The line under the G/T names an elevation and a feed loss only for a G/T worked out for them
// here: not for one typed in, nor for the G/T of the last OK, which the dialog starts with
// wherever the site now is (1 m, 12 GHz, 50 K at 45 degrees and 288.15 K work out to 21.2 dB/K,
// as above).
TEST(SunReportDlg, TheLineUnderTheGTClaimsOnlyWhatItWasWorkedOutFor)
{
    const wxString workedOut = "(at 45" + DegreeSign + " elevation, 0 dB feed loss)";
    const wxString entered = "(as last entered)";
    const struct
    {
        const char* name;
        bool lastEntered;
        const char* typed; // nullptr: as the dialog starts
        const char* field;
        wxString line;
    } rows[] = {
        {"worked out", false, nullptr, "21.2", workedOut},
        {"typed over it", false, "20.5", "20.5", entered},
        {"typed back", false, "21.20", "21.20", workedOut},
        {"kept from the last OK", true, nullptr, "20.5", entered},
        {"kept, the worked-out figure typed", true, "21.2", "21.2", entered},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SunReportDlg dialog(nullptr, wxID_ANY, "Sun Interference Report Generator");
        dialog.receive.elevationDeg = 45;
        dialog.receive.ambientK = 288.15;
        dialog.receive.gtEntered = row.lastEntered;
        dialog.receive.enteredGT = 20.5;
        dialog.InitDialog();
        dialog.Show();
        if (row.typed)
            dialog.gtField->SetValue(row.typed);
        EXPECT_EQ(dialog.gtField->GetValue(), row.field);
        EXPECT_EQ(dialog.gtBasisText->GetLabel(), row.line);
        EXPECT_LE(dialog.gtBasisText->GetBestSize().x, dialog.GetClientSize().x);
    }
}

using SunReportCommand = MainFrameTest;

// A report for one site, then the dialog for another: the G/T of the first is kept, and the line
// under it does not name the new elevation. Cancel in the save dialog writes nothing, yet the
// entries are kept.
TEST_F(SunReportCommand, AnotherSiteKeepsTheGTWithoutClaimingItsElevation)
{
    MakeFrame();
    Recalculate();
    RecordedViewer viewer;
    wxCommandEvent command(wxEVT_MENU, ID_SAVE_SUN_REPORT);
    wxString firstGT, firstLine;
    {
        FileAnswer cancel{wxString()};
        WhenModal act([&](wxDialog& shown) {
            auto& dialog = dynamic_cast<SunReportDlg&>(shown);
            firstGT = dialog.gtField->GetValue();
            firstLine = dialog.gtBasisText->GetLabel();
            dialog.answerWarning = [](const wxString&) { return wxID_OK; };
            PressButton(dialog, wxID_OK);
        });
        frame->ProcessWindowEvent(command);
        ProcessQueuedEvents();
        ASSERT_TRUE(act.Fired());
        EXPECT_EQ(cancel.titles, std::vector<wxString>{"Select Report Output File..."});
    }
    EXPECT_TRUE(Launched().empty());
    EXPECT_EQ(firstLine, "(at " + FormatNumber(frame->elevation, 2) + DegreeSign + " elevation, 0 dB feed loss)");
    EXPECT_TRUE(frame->geometry.receive.gtEntered);

    frame->satLongitude = 156; // 50.15 degrees up from 34 S 151 E
    frame->TransferDataToWindow();
    wxString secondGT, secondLine;
    WhenModal act([&](wxDialog& shown) {
        auto& dialog = dynamic_cast<SunReportDlg&>(shown);
        secondGT = dialog.gtField->GetValue();
        secondLine = dialog.gtBasisText->GetLabel();
        PressButton(dialog, wxID_CANCEL);
    });
    frame->ProcessWindowEvent(command);
    ProcessQueuedEvents();
    ASSERT_TRUE(act.Fired());
    EXPECT_EQ(frame->elevationCtrl->GetValue(), "50.15");
    EXPECT_EQ(secondGT, firstGT);
    EXPECT_EQ(secondLine, "(as last entered)");
}

// Between openings the receive entries of the last OK are kept, whether or not the report was
// saved, and those typed before Cancel are not; the title and the year start afresh each time.
TEST_F(SunReportCommand, TheReceiveEntriesOfTheLastOKAreKeptTheTitleAndYearAreNot)
{
    MakeFrame();
    PlaceSite(frame, -34, 151, 0, 156);
    NameTheSite(frame, "Sydney");
    RecordedViewer viewer;
    const int thisYear = wxDateTime::Now().GetYear();
    struct Shown
    {
        wxString title, diameter, frequency, lna, gt, margin;
        int year = 0;
    };
    // Opens the dialog from the menu; enter changes it and names the button that closes it.
    const auto open = [&](const std::function<int(SunReportDlg&)>& enter) {
        Shown shown;
        FileAnswer cancel{wxString()}; // Cancel in the save dialog
        WhenModal act([&](wxDialog& opened) {
            auto& dialog = dynamic_cast<SunReportDlg&>(opened);
            shown = {dialog.titleField->GetValue(), dialog.diameterField->GetValue(),
                     dialog.frequencyField->GetValue(), dialog.lnaField->GetValue(),
                     dialog.gtField->GetValue(),       dialog.marginField->GetValue(),
                     dialog.yearSpin->GetValue()};
            dialog.answerWarning = [](const wxString&) { return wxID_OK; };
            PressButton(dialog, enter(dialog));
        });
        wxCommandEvent command(wxEVT_MENU, ID_SAVE_SUN_REPORT);
        frame->ProcessWindowEvent(command);
        ProcessQueuedEvents();
        EXPECT_TRUE(act.Fired());
        return shown;
    };
    const Shown first = open([](SunReportDlg& dialog) {
        dialog.titleField->SetValue("Link 7");
        dialog.yearSpin->SetValue(1900);
        dialog.diameterField->SetValue("2.4");
        dialog.frequencyField->SetValue("11.7");
        dialog.lnaField->SetValue("75");
        dialog.gtField->SetValue("25.5");
        dialog.marginField->SetValue("4");
        return wxID_OK;
    });
    EXPECT_EQ(first.title, "Site Name: Sydney");
    EXPECT_EQ(first.year, thisYear);
    const Shown second = open([](SunReportDlg& dialog) {
        dialog.titleField->SetValue("Link 8");
        dialog.diameterField->SetValue("3");
        dialog.marginField->SetValue("6");
        return wxID_CANCEL;
    });
    EXPECT_EQ(second.title, "Site Name: Sydney");
    EXPECT_EQ(second.year, thisYear);
    EXPECT_EQ(second.diameter, "2.4");
    EXPECT_EQ(second.frequency, "11.7");
    EXPECT_EQ(second.lna, "75");
    EXPECT_EQ(second.gt, "25.5");
    EXPECT_EQ(second.margin, "4");
    const Shown third = open([](SunReportDlg&) { return wxID_CANCEL; });
    EXPECT_EQ(third.diameter, "2.4");
    EXPECT_EQ(third.margin, "4");
    EXPECT_TRUE(Launched().empty());
}

// The same entries give the same report: a G/T worked out to more decimals than its field shows
// (as Calc G/T brings one back), then the dialog opened again on it and OK. At McMurdo the
// second report used to come from the G/T rounded once more, a tenth of a minute longer.
TEST_F(SunReportCommand, OpenedAgainTheSameEntriesGiveTheSameReport)
{
    MakeFrame();
    PlaceSite(frame, -77.85, 166.67, 0, 180);
    ASSERT_GT(frame->elevation, 0);
    RecordedViewer viewer;
    TempFolder out;
    wxCommandEvent command(wxEVT_MENU, ID_SAVE_SUN_REPORT);
    wxString shown[2];
    for (int pass = 0; pass < 2; ++pass)
    {
        FileAnswer answer(out.File(wxString::Format("sun%d.txt", pass)));
        WhenModal act([&](wxDialog& opened) {
            auto& dialog = dynamic_cast<SunReportDlg&>(opened);
            dialog.answerWarning = [](const wxString&) { return wxID_OK; };
            if (pass == 0)
            {
                dialog.gt = 20.849; // as a worked-out G/T comes back
                dialog.TransferDataToWindow();
            }
            shown[pass] = dialog.gtField->GetValue();
            PressButton(dialog, wxID_OK);
        });
        frame->ProcessWindowEvent(command);
        ProcessQueuedEvents();
        ASSERT_TRUE(act.Fired()) << pass;
    }
    EXPECT_EQ(shown[0], "20.85");
    EXPECT_EQ(shown[1], shown[0]);
    // The G/T reported is the one shown.
    EXPECT_DOUBLE_EQ(frame->geometry.receive.enteredGT, 20.85);
    const std::string first = ReadWholeFile(out.File("sun0.txt")), second = ReadWholeFile(out.File("sun1.txt"));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(second, first);
}

TEST_F(SunReportCommand, WritesEveryFormAndOpensIt)
{
    MakeFrame();
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(ID_SAVE_SUN_REPORT));
    EXPECT_TRUE(frame->sunReportButton->IsEnabled());
    Recalculate();
    ASSERT_GT(frame->elevation, 0);
    NameTheSite(frame, "Back & Yard");
    RecordedViewer viewer;
    TempFolder out;
    const int year = wxDateTime::Now().GetYear();

    struct Form
    {
        const char* name;
        const char* start;
        bool viaButton;
    };
    const Form forms[] = {{"sun.txt", "SUN INTERFERENCE PREDICTION\n", true},
                          {"sun.CSV", "\xEF\xBB\xBF\"SUN INTERFERENCE PREDICTION\"\n", false},
                          {"sun.htm", "<!DOCTYPE HTML", false},
                          // A web page, as "htm" (it used to be written as plain text).
                          {"sun.html", "<!DOCTYPE HTML", false},
                          {"sun.pdf", "%PDF-", false}};
    for (const Form& form : forms)
    {
        FileAnswer answer(out.File(form.name));
        int help = 0;
        wxString title, reportTitle;
        double ambient = 0, elevation = 0;
        WhenModal act([&](wxDialog& shown) {
            auto& dialog = dynamic_cast<SunReportDlg&>(shown);
            help = frame->helpContext;
            title = dialog.GetTitle();
            reportTitle = dialog.titleField->GetValue();
            ambient = dialog.receive.ambientK;
            elevation = dialog.receive.elevationDeg;
            if (form.viaButton)
            {
                SaveWindowPicture(dialog, "SunReportDlg.png");
            }
            dialog.answerWarning = [](const wxString&) { return wxID_CANCEL; };
            PressButton(dialog, wxID_OK);
        });
        if (form.viaButton)
        {
            wxCommandEvent button(wxEVT_BUTTON, ID_SUN_REPORT);
            frame->ProcessWindowEvent(button);
        }
        else
        {
            wxCommandEvent menu(wxEVT_MENU, ID_SAVE_SUN_REPORT);
            frame->ProcessWindowEvent(menu);
        }
        ProcessQueuedEvents();
        ASSERT_TRUE(act.Fired()) << form.name;
        EXPECT_EQ(help, -1);
        EXPECT_EQ(frame->helpContext, 0);
        EXPECT_EQ(title, "Sun Interference Report Generator");
        EXPECT_EQ(reportTitle, "Site Name: Back & Yard");
        EXPECT_DOUBLE_EQ(ambient, RoundHalfUp(frame->surfaceTemperatureK, 1));
        EXPECT_DOUBLE_EQ(elevation, frame->elevation);
        EXPECT_EQ(answer.titles, std::vector<wxString>{"Select Report Output File..."});
        EXPECT_EQ(ReadWholeFile(out.File(form.name)).rfind(form.start, 0), 0u) << form.name;
    }
    ASSERT_EQ(Launched().size(), 5u);
    EXPECT_EQ(Launched()[2], out.File("sun.htm"));
    EXPECT_TRUE(frame->geometry.receive.gtEntered);
    EXPECT_EQ(frame->geometry.title, "Site Name: Back & Yard");

    // The days in the text form are those of the geometry's prediction for the year.
    const std::string text = ReadWholeFile(out.File("sun.txt"));
    const std::vector<SunOutageEvent>& march = frame->geometry.springEvents; // a southern site's autumn
    ASSERT_FALSE(march.empty());
    const wxString first = DayTimeString(march.front().dayOfYear, march.front().startHoursUT, year);
    EXPECT_NE(text.find(std::string(wxString::Format("\t%17s \t%s UTC \t", first.BeforeFirst(','),
                                                     first.AfterFirst(',').Trim(false))
                                        .utf8_str())),
              std::string::npos)
        << text;

    if (!ProgramPrerequisite("pdftotext"))
        return;
    const wxString info = RunTool({"pdfinfo", out.File("sun.pdf")});
    EXPECT_TRUE(info.Contains("A4")) << info;
    wxString pdf = RunTool({"pdftotext", "-layout", out.File("sun.pdf"), "-"});
    pdf.Replace(wxString(wxUniChar(0xA0)), " ");
    // Words as a reader sees them: the layout's runs of blanks and the title's wrap as one blank.
    wxRegEx(" *\n *| {2,}").Replace(&pdf, " ");
    const int days = static_cast<int>(frame->geometry.springEvents.size() + frame->geometry.autumnEvents.size());
    for (const wxString& piece :
         {wxString("GEOSTATIONARY SATELLITE - SUN INTERFERENCE PREDICTION"), wxString("Site Name: Back & Yard"),
          wxString::FromUTF8("Satellite Location : 180.0\xC2\xB0 E"), wxString("Antenna Characteristics:"),
          wxString("Estimated Date & Time of Peak Sun Interference :"), wxString("Equinox"),
          wxString("Total Number of Days with Sun Outages"), wxString("List of Estimated Sun Outage Events:"),
          first.BeforeFirst(','), wxString("Worst-Case G/T"), wxString("Annual Outage Statistics"),
          wxString::Format("Total Days Effected : %i", days), wxString("Worst Month Availability (sun outage only):")})
        EXPECT_TRUE(pdf.Contains(piece)) << piece << "\n" << pdf;
    RunTool({"pdftoppm", "-png", "-r", "60", out.File("sun.pdf"), PickerArtefactPath("SunReport")});

    if (!ProgramPrerequisite("chromium"))
        return;
    int code = 0;
    RunTool({"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--screenshot=" +
             PickerArtefactPath("SunReport-chromium.png"), "--window-size=1200,1800", "file://" + out.File("sun.htm")},
            &code);
    EXPECT_EQ(code, 0);
    const wxString dom = RunTool(
        {"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--dump-dom", "file://" + out.File("sun.htm")});
    EXPECT_TRUE(dom.Contains("<h2>Site Name: Back &amp; Yard</h2>")) << dom.Left(2000);
    EXPECT_TRUE(dom.Contains("Annual Outage Statistics for Sun Interference:")) << dom.Left(2000);
}

TEST_F(SunReportCommand, RefusesBelowTheHorizonAndCancelWritesNothing)
{
    MakeFrame();
    RecordedViewer viewer;
    TempFolder out;
    FileAnswer answer(out.File("sun.txt"));
    wxCommandEvent command(wxEVT_MENU, ID_SAVE_SUN_REPORT);
    {
        frame->satLongitude = 20; // the far side of the Earth from 34 S 151 E
        frame->TransferDataToWindow();
        WhenModal act([](wxDialog& shown) { shown.EndModal(wxID_CANCEL); });
        LogCapture log;
        frame->ProcessWindowEvent(command);
        ProcessQueuedEvents();
        EXPECT_FALSE(act.Fired());
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].level, wxLOG_Message);
        EXPECT_EQ(log.entries[0].text, "The specified satellite is below the horizon at this location!");
    }
    {
        frame->satLongitude = 180;
        frame->TransferDataToWindow();
        WhenModal act([](wxDialog& shown) { PressButton(shown, wxID_CANCEL); });
        frame->ProcessWindowEvent(command);
        ProcessQueuedEvents();
        EXPECT_TRUE(act.Fired());
        // The presets stay; nothing else happened.
        EXPECT_DOUBLE_EQ(frame->geometry.receive.elevationDeg, frame->elevation);
        EXPECT_FALSE(frame->geometry.receive.gtEntered);
        EXPECT_EQ(frame->helpContext, 0);
    }
    EXPECT_TRUE(answer.titles.empty());
    EXPECT_TRUE(Launched().empty());
    wxArrayString left;
    EXPECT_EQ(wxDir::GetAllFiles(out.Path(), &left), 0u);
}

TEST(SunReportPDF, FailedWriteIsReportedAndLeavesNoFile)
{
    GeoArcCalc g;
    g.SetSatellite(0, 180);
    g.SetSite(-34, 151, 0);
    TempFolder out;
    for (const wxString& target : {out.Path() + "/missing/sun.pdf", wxString("/dev/full")})
    {
        if (target == "/dev/full" && !Prerequisite(wxFileName::Exists(target), "/dev/full"))
            continue;
        LogCapture log;
        wxString path = target;
        GeoReports().SunPDFFile(path, g, 2025);
        EXPECT_TRUE(path.empty()) << target;
        EXPECT_EQ(log.ErrorCount(), 1u) << target;
        EXPECT_TRUE(log.AllText().Contains("Error Writing to File:")) << log.AllText();
    }
    wxArrayString left;
    EXPECT_EQ(wxDir::GetAllFiles(out.Path(), &left), 0u);
}

// The PDF read back: each outage row as high as its one line (the last row of the first season
// used to carry the line break between the seasons and come out twice as high, its G/T at the
// top), the list's heading on top of its continuation page, and a title holding a control
// character and markup written, its markup shown as text.
TEST(SunReportPDF, OutageRowsFollowTheirContentAndTheHeadingRepeats)
{
    GeoArcCalc g;
    g.SetSatellite(0, 156);
    g.SetSite(-33.87, 151.21, 0);
    double az = 0, el = 0;
    g.CalcAzEl(&az, &el);
    g.receive.elevationDeg = el;
    g.receive.ambientK = 288.15;
    g.title = wxString("Site Name: Odd") + wxUniChar(1) + "Name & <b>Co</b>";
    TempFolder out;
    wxString path = out.File("sun.pdf");
    {
        LogCapture log;
        GeoReports().SunPDFFile(path, g, 2026);
        ASSERT_EQ(path, out.File("sun.pdf")) << log.AllText();
    }
    if (!ProgramPrerequisite("pdftotext"))
        return;
    std::vector<double> pageWidths;
    const std::vector<ReportTools::PDFWord> words = ReportTools::PDFWords(path, &pageWidths);
    // The lines of outage rows, by page: the y of each "mins" and of each "dB/K" after it.
    std::map<int, std::vector<double>> rows;
    size_t minsWords = 0, gtOnRowLine = 0;
    for (size_t i = 0; i < words.size(); ++i)
    {
        if (words[i].text != "mins")
            continue;
        ++minsWords;
        rows[words[i].page].push_back(words[i].yMin);
        for (size_t j = i + 1; j < words.size() && j < i + 4; ++j)
            if (words[j].text == "dB/K" && std::abs(words[j].yMin - words[i].yMin) < 1)
                ++gtOnRowLine;
    }
    ASSERT_GT(minsWords, 10u);
    EXPECT_EQ(gtOnRowLine, minsWords);
    for (const auto& [page, ys] : rows)
    {
        ASSERT_GT(ys.size(), 2u);
        const double pitch = ys[1] - ys[0];
        for (size_t i = 1; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i] - ys[i - 1], pitch, 1.0) << "page " << page << " row " << i;
    }
    int headings = 0;
    for (const ReportTools::PDFWord& w : words)
        headings += w.text == "Worst-Case";
    EXPECT_EQ(headings, static_cast<int>(rows.size()));
    int markup = 0;
    for (const ReportTools::PDFWord& w : words)
        markup += w.text.Contains("Co</b>");
    EXPECT_EQ(markup, 1);
    RunTool({"pdftoppm", "-png", "-r", "90", path, ArtefactPath("SunReportPDF")});
}

// The annual statistics, a heading over four rows, stand on one page: where page 1 had room for
// the heading and one row only, the other three used to go to page 2. The report saved from the
// main window; each page read on its own by pdftotext.
TEST_F(SunReportCommand, TheAnnualStatisticsStayTogetherWithTheirHeading)
{
    if (!ProgramPrerequisite("pdftotext"))
        return;
    MakeFrame();
    RecordedViewer viewer;
    struct Site
    {
        const char* name;
        double latitude, longitude, satellite;
    } sites[] = {{"Washington, 30 W", 38.8951, -77.0364, -30}, {"McMurdo, 180 E", -77.85, 166.67, 180}};
    const wxString pieces[] = {"Annual Outage Statistics", "Total Days Effected", "Total Outage Time",
                               "Annual Availability (sun outage only)", "Worst Month Availability (sun outage only)"};
    for (const Site& site : sites)
    {
        SCOPED_TRACE(site.name);
        PlaceSite(frame, site.latitude, site.longitude, 0, site.satellite);
        TempFolder out;
        const wxString path = out.File("sun.pdf");
        FileAnswer answer(path);
        WhenModal act([&](wxDialog& opened) {
            auto& dialog = dynamic_cast<SunReportDlg&>(opened);
            dialog.answerWarning = [](const wxString&) { return wxID_OK; };
            dialog.yearSpin->SetValue(2026);
            PressButton(dialog, wxID_OK);
        });
        wxCommandEvent command(wxEVT_MENU, ID_SAVE_SUN_REPORT);
        frame->ProcessWindowEvent(command);
        ProcessQueuedEvents();
        ASSERT_TRUE(act.Fired());
        ASSERT_TRUE(wxFileName::FileExists(path));
        long pages = 0;
        ASSERT_TRUE(ReportTools::PDFInfoField(path, "Pages").ToLong(&pages));
        std::vector<wxString> pageTexts;
        for (long page = 1; page <= pages; ++page)
        {
            const wxString number = wxString::Format("%ld", page);
            wxString text = RunTool({"pdftotext", "-f", number, "-l", number, "-layout", path, "-"});
            wxRegEx(" +").Replace(&text, " ");
            pageTexts.push_back(text);
        }
        std::vector<long> on;
        for (const wxString& piece : pieces)
        {
            for (size_t page = 0; page < pageTexts.size(); ++page)
                if (pageTexts[page].Contains(piece))
                    on.push_back(static_cast<long>(page) + 1);
            ASSERT_EQ(on.size(), static_cast<size_t>(&piece - pieces) + 1) << piece;
            EXPECT_EQ(on.back(), on.front()) << piece << " of " << pages << " pages";
        }
    }
}

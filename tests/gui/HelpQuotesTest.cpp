// Every message a help page quotes is one the program gives, in the case the page describes:
// each row drives the program into that case (a command, a dialog, a model's load) and the
// page's words must begin one of the messages it gave. Every quote on the pages needs a row, so
// a new quote cannot go unchecked.

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/regex.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include "AMGEntryDlg.h"
#include "AntCalcDlg.h"
#include "CitySelectDlg.h"
#include "EphemerisDlg.h"
#include "FileCommonGui.h"
#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "GeoMapDlg.h"
#include "HorizonList.h"
#include "ITURTopo.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "MyLogGui.h"
#include "ModalTestSupport.h"
#include "PathCalcDlg.h"
#include "PickerListCtrl.h"
#include "Platform.h"
#include "PreferencesFile.h"
#include "SatList.h"
#include "SatSelectDlg.h"
#include "StabilityDlg.h"
#include "SunReportDlg.h"
#include "WebRequest.h"

namespace
{
const wxString kHelpDir = wxString(ORVANTA_TEST_DATA) + "/../../resources/help";

// A page's text as the reader sees it: no markup, entities decoded, blanks and line ends as
// single spaces.
wxString PageText(const wxString& page)
{
    wxString text;
    wxFFile file(kHelpDir + "/" + page, "rb");
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    wxRegEx("<[^>]*>", wxRE_ADVANCED).ReplaceAll(&text, " ");
    wxRegEx numeric("&#([0-9]+);", wxRE_ADVANCED);
    while (numeric.Matches(text))
    {
        unsigned long code = 0;
        numeric.GetMatch(text, 1).ToULong(&code);
        size_t start = 0, length = 0;
        numeric.GetMatch(&start, &length, 0);
        text = text.Left(start) + wxString(wxUniChar(static_cast<unsigned>(code))) + text.Mid(start + length);
    }
    text.Replace("&gt;", ">");
    text.Replace("&lt;", "<");
    text.Replace("&quot;", "\"");
    text.Replace("&nbsp;", " ");
    text.Replace("&amp;", "&");
    wxRegEx("[[:space:]]+", wxRE_ADVANCED).ReplaceAll(&text, " ");
    return text;
}

wxString OneLine(wxString text)
{
    wxRegEx("[[:space:]]+", wxRE_ADVANCED).ReplaceAll(&text, " ");
    return text.Trim().Trim(false);
}

// True when message, read as one line, begins with the quote; "..." or "…" in the quote stands
// for any text (a number, a name, a path).
bool BeginsWithQuote(const wxString& message, wxString quote)
{
    quote.Replace(wxString::FromUTF8("\xE2\x80\xA6"), "...");
    const wxString said = OneLine(message);
    wxString rest = quote;
    size_t at = 0;
    bool first = true;
    while (true)
    {
        const int gap = rest.Find("...");
        const wxString part = OneLine(gap == wxNOT_FOUND ? rest : rest.Left(static_cast<size_t>(gap)));
        if (!part.empty())
        {
            const size_t found = said.find(part, at);
            if (found == wxString::npos || (first && found != 0))
                return false;
            at = found + part.length();
        }
        if (gap == wxNOT_FOUND)
            return true;
        first = false;
        rest = rest.Mid(static_cast<size_t>(gap) + 3);
    }
}

struct Row
{
    const char* page;
    wxString quote;                              // the page's words between its quotation marks
    std::function<std::vector<wxString>()> give; // makes the program give it; what it gave
};

// A quote held without a row: words that are no message of the program.
struct HeldQuote
{
    const char* page;
    wxString quote;
};

// Everything logged while act runs, one entry a message.
std::vector<wxString> Logged(const std::function<void()>& act)
{
    LogCapture log;
    act();
    std::vector<wxString> said;
    for (const LogCapture::Entry& entry : log.entries)
        said.push_back(entry.text);
    return said;
}

// Logged, for a step after which no dialog may open: one that does is ended at once, unshown,
// and fails the test.
std::vector<wxString> LoggedWithoutDialog(const std::function<void()>& act)
{
    DialogAnswers none([](wxDialog* dialog) {
        ADD_FAILURE() << "A dialog opened: " << dialog->GetTitle();
        return wxID_CANCEL;
    });
    return Logged(act);
}

// Answers the file dialogs with the given paths in turn (an empty name after them).
struct FileAnswers
{
    std::vector<wxString> paths;
    size_t next = 0;
    explicit FileAnswers(std::vector<wxString> answers) : paths(std::move(answers))
    {
        SetFileDialogAnswer([this](const wxString&) { return next < paths.size() ? paths[next++] : wxString(); });
    }
    ~FileAnswers() { SetFileDialogAnswer(nullptr); }
};

// In the picker that opens, selects the row whose first column reads text (after typing it
// into a satellite picker's filter) and presses OK.
WhenModal PickRow(const wxString& text)
{
    return WhenModal([text](wxDialog& dialog) {
        wxListCtrl* list = nullptr;
        if (auto* sats = dynamic_cast<SatSelectDlg*>(&dialog))
        {
            sats->filterText->SetValue(text);
            list = sats->listCtrl;
        }
        else if (auto* sites = dynamic_cast<CitySelectDlg*>(&dialog))
            list = sites->listCtrl;
        for (long row = 0; list && row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0) == text)
            {
                list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                PressButton(dialog, wxID_OK);
                return;
            }
        PressButton(dialog, wxID_CANCEL);
    });
}

void Command(wxWindow* window, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    window->GetEventHandler()->ProcessEvent(command);
    ProcessQueuedEvents();
}

void Button(wxWindow& window, int id)
{
    wxCommandEvent press(wxEVT_BUTTON, id);
    window.ProcessWindowEvent(press);
    ProcessQueuedEvents();
}

// A field left by the focus, as the estimators check their entries.
void Leave(wxDialog& dialog, wxWindow* next)
{
    wxChildFocusEvent focus(next);
    dialog.ProcessWindowEvent(focus);
}

const char* kTleSet = "INTELSAT 19             \n"
                       "1 38356U 12030A   26233.52030046 -.00000107  00000+0  00000+0 0  9991\n"
                       "2 38356   0.0161 269.6183 0001743 101.3386 323.3617  1.00271624 51849\n";
// Real sets (tle/geo-2026-08.txt): OPTUS D3 some 50 degrees up at the pages' site, with the
// wrong checksum digit on line 2, and SES-4 at 338 E and ASTRA 1KR at 19.2 E, which never rise
// there.
const char* kTleSetBadChecksum = "OPTUS D3                \n"
                                 "1 35756U 09044B   26234.64111339 -.00000148  00000+0  00000+0 0  9990\n"
                                 "2 35756   0.8783 268.1658 0004221 241.4144 208.3018  1.00272914 62231\n";
const char* kTleSetNeverUp = "SES-4                   \n"
                             "1 38087U 12007A   26234.40452588 -.00000171  00000+0  00000+0 0  9997\n"
                             "2 38087   0.0245  42.9994 0002067 103.3831 307.9600  1.00269881 52894\n";
const char* kTleSetAlsoNeverUp = "ASTRA 1KR               \n"
                                "1 29055U 06012A   26234.62653351  .00000116  00000+0  00000+0 0  9994\n"
                                "2 29055   0.6395  82.9656 0003561  62.0095  70.5022  1.00270863 46361\n";
const char* kTleSetNeverUpBadChecksum = "SES-4                   \n"
                                        "1 38087U 12007A   26234.40452588 -.00000171  00000+0  00000+0 0  9997\n"
                                        "2 38087   0.0245  42.9994 0002067 103.3831 307.9600  1.00269881 52895\n";

// The frequency field of the G/T or the path loss estimator; null for another dialog.
wxTextCtrl* FrequencyField(wxDialog& dialog)
{
    if (auto* gt = dynamic_cast<AntCalcDlg*>(&dialog))
        return gt->frequencyField;
    if (auto* loss = dynamic_cast<PathCalcDlg*>(&dialog))
        return loss->frequencyField;
    return nullptr;
}

// In the satellite picker that opens, selects every row and presses OK.
WhenModal PickAll()
{
    return WhenModal([](wxDialog& dialog) {
        if (auto* sats = dynamic_cast<SatSelectDlg*>(&dialog))
            for (long row = 0; row < sats->listCtrl->GetItemCount(); ++row)
                sats->listCtrl->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        PressButton(dialog, wxID_OK);
    });
}
} // namespace

class HelpQuotes : public MainFrameTest
{
protected:
    // The site of the pages' examples, 34 S 151 E at 0 m, and the satellite at lonEast.
    void Site(double lonEast = 156)
    {
        frame->siteLatitude = -34, frame->siteLongitude = 151, frame->siteAltitude = 0, frame->siteAltitudeKm = 0;
        frame->siteName.clear();
        frame->satLongitude = lonEast;
        frame->satEast = true;
        frame->SiteToDMS();
        frame->TransferDataToWindow();
        frame->UpdateControls(true);
        frame->Recalculate();
    }
    wxString Fixture(const wxString& name, const std::string& bytes)
    {
        EXPECT_TRUE(WriteWholeFile(home.File(name), bytes));
        return home.File(name);
    }
    GeoArcDlg* Arc()
    {
        if (!arc)
        {
            arc = new GeoArcDlg(frame, -1, "Geostationary Arc");
            arc->siteLat = -34, arc->siteLon = 151, arc->siteHeightKm = 0;
            arc->Recompute();
        }
        return arc;
    }
    void TearDown() override
    {
        if (arc)
            arc->Destroy();
        MainFrameTest::TearDown();
    }
    // The program runs a batch inside its event loop. Without an active loop the batch's
    // progress box makes a temporary one of its own and deletes it with itself, which happens
    // inside a later yield running on that very loop: the yield then writes to freed memory.
    wxGUIEventLoop loop;
    wxEventLoopActivator activeLoop{&loop};
    GeoArcDlg* arc = nullptr;
};

TEST_F(HelpQuotes, EveryQuotedMessageIsGivenInTheCaseThePageDescribes)
{
    MakeFrame(true, true);
    Site();

    // The questions the main window asks, as asked.
    std::vector<wxString> questions;
    frame->answerQuestion = [&](const wxString& question) {
        questions.push_back(question);
        return wxNO;
    };
    const auto altitudeQuestion = [&] {
        Site();
        questions.clear();
        Command(frame, ID_ITU_ALTITUDE);
        return questions;
    };
    const auto userSiteWithoutAltitude = [&] {
        Site();
        questions.clear();
        FileAnswers answers({Fixture("sites.maplist", "-35.28,149.13,,\"Canberra site\"\n")});
        auto pick = PickRow("Canberra site");
        Command(frame, ID_USER_SITE);
        return questions;
    };
    const auto belowHorizon = [&](int command) {
        return [this, command] {
            Site(0); // 151 degrees west of the site
            return Logged([&] { Command(frame, command); });
        };
    };
    // A command given after the climate grid failed to load.
    const auto withoutClimate = [&](int command) {
        return [this, command] {
            Site();
            TempFolder empty;
            Logged([&] { models->climate.LoadClimateFrom(empty.File("Climate2018.dat")); });
            return Logged([&] { Command(frame, command); });
        };
    };
    // The estimators' refusal of an entry the focus leaves.
    const auto estimatorRefusal = [](auto makeDialog, auto field, auto next, const wxString& typed) {
        return [=] {
            auto dialog = makeDialog();
            dialog->InitDialog();
            dialog->Show();
            ((*dialog).*field)->ChangeValue(typed);
            std::vector<wxString> said = Logged([&] { Leave(*dialog, (*dialog).*next); });
            dialog->Destroy();
            ProcessQueuedEvents();
            return said;
        };
    };
    const auto antCalc = [] { return new AntCalcDlg(nullptr, wxID_ANY, "Antenna G/T Estimator"); };
    const auto stability = [] {
        auto* dialog = new StabilityDlg(nullptr, wxID_ANY, "Gain & Frequency Stability Estimator");
        dialog->frequency = 14, dialog->diameter = 1; // as the main window hands them over
        return dialog;
    };
    const auto pathLoss = [] {
        auto* dialog = new PathCalcDlg(nullptr, wxID_ANY, "Path Loss Estimator");
        // as the main window hands them over, with the standard temperature where none is known
        dialog->frequency = 14, dialog->availability = 99.97, dialog->ambientTemperature = 288.15;
        return dialog;
    };
    // The sun report dialog's warning on an implausible G/T: 24 dB/K from a 1 m dish at 12 GHz.
    const auto gtWarning = [] {
        SunReportDlg dialog(nullptr, wxID_ANY, "Sun Interference Report Generator");
        dialog.InitDialog();
        dialog.Show();
        dialog.diameterField->SetValue("1");
        dialog.frequencyField->SetValue("12");
        dialog.lnaField->SetValue("50");
        dialog.gtField->SetValue("24");
        std::vector<wxString> said;
        dialog.answerWarning = [&](const wxString& text) {
            said.push_back(text);
            return wxID_CANCEL;
        };
        Button(dialog, wxID_OK);
        return said;
    };
    // OK in the AMG entry with the grid coordinates typed.
    const auto amgEntry = [](const wxString& zone, const wxString& easting, const wxString& northing) {
        return [=] {
            AMGEntryDlg dialog(nullptr, wxID_ANY, "Enter AMG Coordinates");
            dialog.singlePointMode = true;
            dialog.InitDialog();
            dialog.zoneField->SetValue(zone);
            dialog.eastingField->SetValue(easting);
            dialog.northingField->SetValue(northing);
            return Logged([&] { Button(dialog, wxID_OK); });
        };
    };
    // The ephemeris dialog's own set, at 178 E, never rises at 40 N 20 W.
    const auto trackNeverRises = [&] {
        Arc()->siteLat = 40, Arc()->siteLon = -20;
        Arc()->Recompute();
        WhenModal accept([](wxDialog& dialog) { PressButton(dialog, wxID_OK); });
        return Logged([&] { Command(Arc(), ID_GEO_EPHEMERIS_MANUAL); });
    };
    const auto badEphemerisFile = [&](wxWindow* window, int command) {
        return [=, this] {
            FileAnswers answers({Fixture("broken.txt", "not an ephemeris\n")});
            return LoggedWithoutDialog([&] { Command(window, command); });
        };
    };
    // An ephemeris fixture with one text replaced, opened by the command.
    const auto editedEphemerisFile = [&](const char* fixture, const std::string& from, const std::string& to) {
        return [=, this](wxWindow* window, int command) {
            return [=, this] {
                std::string text = ReadWholeFile(wxString(ORVANTA_TEST_DATA) + "/ephemeris/" + fixture);
                const size_t at = text.find(from);
                EXPECT_NE(at, std::string::npos);
                if (at != std::string::npos)
                    text.replace(at, from.size(), to);
                FileAnswers answers({Fixture("edited.txt", text)});
                return LoggedWithoutDialog([&] { Command(window, command); });
            };
        };
    };
    // The test set's file with its nominal location beyond 360 degrees east.
    const auto farEphemerisFile = editedEphemerisFile("TestSet177E.txt", "IS 177.85 DEG", "IS 999.5 DEG");
    // A stationary satellite checked at the largest int of hours after its epoch.
    const auto lateEphemerisFile = editedEphemerisFile("TestSetStationary.txt", "AT 170 HOURS", "AT 2147483647 HOURS");
    // The test set with latitude terms that carry its track beyond the pole.
    const auto poleEphemerisFile = [&](wxWindow* window, int command) {
        return [=, this] {
            FileAnswers answers({wxString(ORVANTA_TEST_DATA) + "/ephemeris/TestSetBeyondPole.txt"});
            return LoggedWithoutDialog([&] { Command(window, command); });
        };
    };
    // A satellite list whose first line is a heading, without a longitude.
    const auto headedList = [&] {
        const wxString path = Fixture("headed.csv", "Name,Latitude,Longitude\nOPTUS D3,0,156\n");
        return Logged([&] {
            SatList list;
            list.LoadFile(path, wxString());
        });
    };
    // A satellite list line whose longitude is out of range, as the list readers meet it.
    const auto longitudeOutOfRange = [&] {
        const wxString path = Fixture("labels.txt", "156,OPTUS D3\n400,FAR AWAY\n");
        return Logged([&] {
            SatList list;
            list.LoadFile(path, wxString());
        });
    };
    const auto batchOf = [&](const wxString& sites, const wxString& output) {
        FileAnswers answers({sites, output});
        std::vector<wxString> said = Logged([&] {
            Command(Arc(), ID_GEO_BATCH);
            for (int i = 0; i < 200 && Arc()->batchRunning; ++i)
                wxTheApp->ProcessIdle();
        });
        return said;
    };
    // The batch plot of a site file of these bytes, into a folder of its own; what it said.
    const auto batchOfFile = [&](const wxString& name, const std::string& bytes) {
        return [=, this] {
            TempFolder out;
            return batchOf(Fixture(name, bytes), out.File("Sites.png"));
        };
    };
    // The names of the pictures a batch plot saved under the name chosen.
    const auto batchPictures = [&](const wxString& chosen) {
        return [=, this] {
            TempFolder out;
            batchOf(Fixture("five.txt", "-33.86,151.21,\"Opera House\"\n-35.28,149.13,\"B\"\n-31.95,115.86,\"C\"\n"
                                        "-27.47,153.03,\"D\"\n-12.46,130.84\n-42.88,147.33,\"a/b:c*?\"\n"),
                    out.File(chosen));
            wxArrayString files;
            wxDir::GetAllFiles(out.Path(), &files, "*.png", wxDIR_FILES);
            std::vector<wxString> names;
            for (const wxString& file : files)
                names.push_back(wxFileName(file).GetFullName());
            return names;
        };
    };
    // Twelve sites, A to L, for the batch plot's end messages.
    const auto twelveSites = [&] {
        std::string text;
        for (int i = 0; i < 12; ++i)
            text += std::to_string(-40 + i) + "," + std::to_string(110 + 3 * i) + ",\"" + char('A' + i) + "\"\n";
        return Fixture("twelve.txt", text);
    };
    // The batch of twelve into one PDF document, with a viewer that opens it or none.
    const auto pdfBatch = [&](bool viewerOpens) {
        return [=, this] {
            TempFolder out;
            const ViewerLauncher previous = SetViewerLauncher(viewerOpens ? +[](const wxString&) { return true; }
                                                                          : +[](const wxString&) { return false; });
            const auto said = batchOf(twelveSites(), out.File("Sites.pdf"));
            SetViewerLauncher(previous);
            return said;
        };
    };
    // The batch of twelve into out, pressing Cancel once three pictures are written.
    const auto cancelledBatch = [&] {
        TempFolder out;
        FileAnswers answers({twelveSites(), out.File("Sites.png")});
        // Idle time goes to no window here, or the yields of the progress box would run the whole
        // batch at once; the test steps it.
        wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
        const auto said = Logged([&] {
            Command(Arc(), ID_GEO_BATCH);
            // The first site is drawn as the batch starts; one step draws the second.
            wxIdleEvent step;
            Arc()->ProcessWindowEvent(step);
            EXPECT_TRUE(Arc()->batchRunning);
            if (!Arc()->batchRunning)
                return;
            wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
            cancel.SetEventObject(Arc()->batchProgress);
            Arc()->batchProgress->GetEventHandler()->ProcessEvent(cancel);
            for (int i = 0; i < 50 && Arc()->batchRunning; ++i)
                Arc()->ProcessWindowEvent(step);
        });
        wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
        ProcessQueuedEvents(); // the progress box goes before the next row
        return said;
    };
    // Three of the twelve pictures are there already: the question asked, answered No.
    const auto picturesThatExist = [&] {
        TempFolder out;
        for (const char* name : {"Sites-A.png", "Sites-E.png", "Sites-L.png"})
            EXPECT_TRUE(WriteWholeFile(out.File(name), "a picture of the user's"));
        std::vector<wxString> asked;
        DialogAnswers no([&](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
                asked.push_back(box->GetMessage());
            return wxID_NO;
        });
        batchOf(twelveSites(), out.File("Sites.png"));
        return asked;
    };
    // The fifth picture's name is taken by a folder, which no picture can replace.
    const auto unwritableFifth = [&] {
        TempFolder out;
        EXPECT_TRUE(wxFileName::Mkdir(out.File("Sites-E.png")));
        DialogAnswers yes([](wxDialog*) { return wxID_YES; });
        return batchOf(twelveSites(), out.File("Sites.png"));
    };
    // A batch stepped site by site: each plot's heading and altitude line as drawn. The sites are
    // one 5 m above the sea and the pages' site, which the terrain grid puts 2 m below it.
    const auto batchHeads = [&] {
        ProcessQueuedEvents();
        TempFolder out;
        EXPECT_LT(models->topo.Height(-34, 151), 0); // the grid's -2 m
        const ITURTopo* const previousTopo = Arc()->topo;
        Arc()->topo = &models->topo;
        FileAnswers answers({Fixture("heads.txt", "-33.86,151.21,5,\"Opera House\"\n-34,151,\"Offshore\"\n"
                                                  "W\n-30,150\n-31,150\n"),
                             out.File("Sites.png")});
        wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
        std::vector<wxString> drawn;
        Logged([&] {
            Command(Arc(), ID_GEO_BATCH);
            for (int i = 0; i < 10 && Arc()->batchRunning; ++i)
            {
                if (drawn.size() < 2 * static_cast<size_t>(Arc()->batchIndex))
                {
                    drawn.push_back(Arc()->title);
                    drawn.push_back(GeoArcDlg::AltitudeText(Arc()->siteHeightKm, false, 0));
                }
                wxIdleEvent step;
                Arc()->ProcessWindowEvent(step);
            }
        });
        wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
        ProcessQueuedEvents();
        Arc()->topo = previousTopo;
        EXPECT_EQ(drawn.size(), 4u);
        return drawn;
    };
    const auto specifiedBelow = belowHorizon(ID_GT_ESTIMATOR);
    // Track > Add TLE Track at the pages' site with every set of the file chosen.
    const auto tleTrack = [&](const std::string& sets) {
        return [=, this] {
            Arc()->siteLat = -34, Arc()->siteLon = 151;
            Arc()->Recompute();
            FileAnswers answers({Fixture("chosen.tle", sets)});
            auto pick = PickAll();
            return Logged([&] { Command(Arc(), ID_GEO_TLE_TRACK); });
        };
    };

    // The estimator the command opens, its frequency typed and the field left; what it said.
    const auto estimatorAt = [&](int command, const wxString& frequency) {
        return [=, this] {
            Site();
            std::vector<wxString> said;
            WhenModal act([&](wxDialog& shown) {
                wxTextCtrl* const field = FrequencyField(shown);
                EXPECT_NE(field, nullptr);
                if (field)
                {
                    field->ChangeValue(frequency);
                    said = Logged([&] { Leave(shown, field); });
                }
                PressButton(shown, wxID_CANCEL);
            });
            Command(frame, command);
            return said;
        };
    };
    // The title of the box the program's own log shows a model's warning in.
    const auto warningTitle = [&](int command) {
        return [=, this] {
            Site();
            std::vector<wxString> titles;
            // The estimator itself opens as it would; the boxes the log shows are answered.
            DialogAnswers answers([&](wxDialog* dialog) {
                if (FrequencyField(*dialog))
                    return static_cast<int>(wxID_NONE);
                auto* box = dynamic_cast<wxMessageDialog*>(dialog);
                titles.push_back(box ? box->GetCaption() : dialog->GetTitle());
                return static_cast<int>(wxID_OK);
            });
            MyLogGui target;
            wxLog* const previous = wxLog::SetActiveTarget(&target);
            WhenModal act([&](wxDialog& shown) {
                wxTextCtrl* const field = FrequencyField(shown);
                if (field)
                {
                    field->ChangeValue("400");
                    Leave(shown, field);
                }
                PressButton(shown, wxID_CANCEL);
            });
            Command(frame, command);
            target.Flush();
            wxLog::SetActiveTarget(previous);
            return titles;
        };
    };

    // A written list with no program to show it in.
    const auto noViewer = [&](wxWindow* window, int command, const wxString& name) {
        return [=, this] {
            Site();
            FileAnswers answers({home.File(name)});
            const ViewerLauncher previous = SetViewerLauncher([](const wxString&) { return false; });
            const auto said = Logged([&] { Command(window, command); });
            SetViewerLauncher(previous);
            return said;
        };
    };
    // The web commands with nothing listening at the address they ask.
    const auto noConnection = [&](int command) {
        return [=, this] {
            const WebSettings saved = CurrentWebSettings();
            CurrentWebSettings().updateServer = "http://127.0.0.1:1";
            CurrentWebSettings().elementSetServer = "http://127.0.0.1:1";
            FileAnswers answers({home.File("downloaded.tle")});
            const auto said = Logged([&] { Command(frame, command); });
            CurrentWebSettings() = saved;
            EXPECT_FALSE(wxFileExists(home.File("downloaded.tle")));
            return said;
        };
    };

    // The refusal of a name whose type the command does not write, as each command names its
    // endings: the reports of five types, and those written only as PDF or HTML.
    const wxString kReportTypesRefused = "The file was not written: its type cannot be written here. ... Choose a "
                                         "name ending in .pdf, .htm, .html, .csv or .txt.";
    const wxString kPageTypesRefused =
        "The file was not written: its type cannot be written here. ... Choose a name ending in .pdf, .htm or .html.";
    // The command given at the pages' site with the name answered in its save dialog; nothing
    // may be written under that name.
    const auto refusedName = [&](wxWindow* window, int command, const wxString& name) {
        return [=, this] {
            Site();
            FileAnswers answers({home.File(name)});
            const auto said = Logged([&] { Command(window, command); });
            EXPECT_FALSE(wxFileExists(home.File(name))) << name;
            return said;
        };
    };
    // OK in the sun report dialog, then name in its save dialog.
    const auto sunReportTo = [&](const wxString& name) {
        return [=, this] {
            WhenModal ok([](wxDialog& shown) {
                if (auto* dialog = dynamic_cast<SunReportDlg*>(&shown))
                    dialog->answerWarning = [](const wxString&) { return wxID_OK; };
                PressButton(shown, wxID_OK);
            });
            return refusedName(frame, ID_SAVE_SUN_REPORT, name)();
        };
    };
    // The estimator's Save with name answered, then its window closed.
    const auto estimatorSaveTo = [&](int command, const wxString& name) {
        return [=, this] {
            Site();
            FileAnswers answers({home.File(name)});
            std::vector<wxString> said;
            WhenModal act([&](wxDialog& shown) {
                said = Logged([&] { Button(shown, wxID_OK); }); // the estimators' Save
                PressButton(shown, wxID_CANCEL);
            });
            Command(frame, command);
            EXPECT_FALSE(wxFileExists(home.File(name))) << name;
            return said;
        };
    };

    const std::vector<Row> rows = {
        {"altitude.htm", "The estimated altitude from ITU-R data is ... metres. Do you want to use this altitude?",
         altitudeQuestion},
        {"altitude.htm", "The estimated altitude from ITU-R data is -2 metres.", altitudeQuestion},
        {"altitude.htm", "Selected Location does not include valid altitude data.", userSiteWithoutAltitude},
        {"usersite.htm",
         "Selected Location does not include valid altitude data. The estimated altitude from ITU-R data is ... "
         "metres. Do you want to use this altitude?",
         userSiteWithoutAltitude},
        {"usersite.htm",
         "Selected Location does not include valid altitude data: 100001 metres lies outside -1000 to 100000 metres.",
         [&] {
             Site();
             questions.clear();
             FileAnswers answers({Fixture("high.geojson", R"({"type":"Feature","properties":{"name":"High"},)"
                                                          R"("geometry":{"type":"Point","coordinates":[149.13,-35.28,100001]}})")});
             auto pick = PickRow("High");
             Command(frame, ID_USER_SITE);
             return questions;
         }},
        {"usersite.htm",
         "Selected Location does not include valid altitude data: 100001 metres lies outside -1000 to 100000 metres. "
         "The location lies at sea: the altitude is set to 0 metres.",
         [&] {
             Site();
             FileAnswers answers({Fixture("sea.gpx", "<gpx><wpt lat=\"-40\" lon=\"-150\"><ele>100001</ele>"
                                                     "<name>Sea</name></wpt></gpx>")});
             auto pick = PickRow("Sea");
             return Logged([&] { Command(frame, ID_USER_SITE); });
         }},
        {"usersite.htm", "No points found in file:",
         [&] {
             FileAnswers answers({Fixture("nothing.maplist", "")});
             auto pick = PickRow("");
             return Logged([&] { Command(frame, ID_USER_SITE); });
         }},
        {"usersite.htm", "No points found in file:",
         [&] {
             FileAnswers answers({Fixture("nothing.geojson", " \n")});
             auto pick = PickRow("");
             return Logged([&] { Command(frame, ID_USER_SITE); });
         }},
        {"usersite.htm", "No labelled sites found in file:",
         [&] {
             FileAnswers answers({Fixture("unnamed.gpx", "<gpx><trk><trkseg><trkpt lat=\"-35.28\" lon=\"149.13\"/>"
                                                         "</trkseg></trk></gpx>\n")});
             auto pick = PickRow("");
             return Logged([&] { Command(frame, ID_USER_SITE); });
         }},
        {"amgentry.htm", "Zone: \"x\" is not a whole number.", amgEntry("x", "0", "0")},
        {"amgentry.htm", "Easting: \"x\" is not a number.", amgEntry("55", "x", "0")},
        {"amgentry.htm", "Invalid AMG Coordinates.", amgEntry("55", "0", "0")},
        {"arcbackground.htm", "Unsupported image file",
         [&] {
             Arc()->backType = 2;
             Arc()->backFilename = Fixture("sky.gif", "GIF89a");
             return Logged([&] { Arc()->LoadBackBitmap(); });
         }},
        {"arcbackground.htm", "The background image could not be read: ... The sky picture is shown instead.",
         [&] {
             Arc()->backType = 2;
             Arc()->backFilename = Fixture("broken.png", "not a picture");
             return Logged([&] { Arc()->LoadBackBitmap(); });
         }},
        // The preferences keep a picture that has since gone: said, and no background at all.
        {"arcbackground.htm", "Error - File not found",
         [&] {
             Arc()->backType = 2;
             Arc()->backFilename = home.File("gone.png");
             Arc()->SavePreferences();
             const std::vector<wxString> said = Logged([&] { Command(Arc(), ID_GEO_LOAD_PREFERENCES); });
             EXPECT_EQ(Arc()->backType, 0);
             wxRemoveFile(PreferencesFileName().GetFullPath()); // the next row needs none saved
             Arc()->backType = 1;
             return said;
         }},
        {"arctitle.htm", "GEOSTATIONARY ARC VISIBLE AT ...", batchHeads},
        {"arcfonts.htm", "Saved Preferences not found!",
         [&] { return Logged([&] { Command(Arc(), ID_GEO_LOAD_PREFERENCES); }); }},
        {"arclabels.htm", "Invalid file format. Longitude value out of range.", longitudeOutOfRange},
        {"satselect.htm", "Invalid file format. Longitude value out of range.", longitudeOutOfRange},
        {"arclabels.htm", "Invalid file format. No longitude at the start of this line:", headedList},
        {"satselect.htm", "Invalid file format. No longitude at the start of this line:", headedList},
        {"ephemeris.htm", "Data could not be loaded. NOMINAL ORBITAL LOCATION: ... is not a number from -360 to 360.",
         [] {
             EphemerisDlg dialog(nullptr, wxID_ANY, "ELEVEN PARAMETER EPHEMERIS");
             dialog.InitDialog();
             dialog.Show();
             dialog.nominalField->SetValue("999.5");
             return Logged([&] { Button(dialog, wxID_OK); });
         }},
        {"geoarc.htm", "Data could not be loaded. NOMINAL ORBITAL LOCATION: ... is not a number from -360 to 360.",
         [&] { return farEphemerisFile(Arc(), ID_GEO_EPHEMERIS_FILE)(); }},
        {"ephemeris.htm", "Data could not be loaded. HOURS AFTER EPOCH: ... is more than 8784 (366 days).",
         [] {
             EphemerisDlg dialog(nullptr, wxID_ANY, "ELEVEN PARAMETER EPHEMERIS");
             dialog.InitDialog();
             dialog.Show();
             dialog.hoursField->SetValue("100000000");
             return Logged([&] { Button(dialog, wxID_OK); });
         }},
        {"geoarc.htm", "Data could not be loaded. HOURS AFTER EPOCH: ... is more than 8784 (366 days).",
         [&] { return lateEphemerisFile(Arc(), ID_GEO_EPHEMERIS_FILE)(); }},
        {"satselect.htm", "Data could not be loaded. HOURS AFTER EPOCH: ... is more than 8784 (366 days).",
         lateEphemerisFile(frame, ID_SAT_FROM_EPHEMERIS)},
        {"ephemeris.htm",
         "Data could not be loaded. The ephemeris's track reaches latitude ..., beyond 90 degrees north or south.",
         [] {
             EphemerisDlg dialog(nullptr, wxID_ANY, "ELEVEN PARAMETER EPHEMERIS");
             dialog.InitDialog();
             dialog.Show();
             dialog.valueFields[7]->SetValue("-120"); // LATC, with the check position it gives
             dialog.longitudeField->SetValue("236.9677");
             dialog.latitudeField->SetValue("-98.1868");
             return Logged([&] { Button(dialog, wxID_OK); });
         }},
        {"geoarc.htm",
         "Data could not be loaded. The ephemeris's track reaches latitude ..., beyond 90 degrees north or south.",
         [&] { return poleEphemerisFile(Arc(), ID_GEO_EPHEMERIS_FILE)(); }},
        {"satselect.htm",
         "Data could not be loaded. The ephemeris's track reaches latitude ..., beyond 90 degrees north or south.",
         poleEphemerisFile(frame, ID_SAT_FROM_EPHEMERIS)},
        {"ephemeris.htm", "Error: Predicted Location does not match Ephemeris Data!",
         [] {
             EphemerisDlg dialog(nullptr, wxID_ANY, "ELEVEN PARAMETER EPHEMERIS");
             dialog.InitDialog();
             dialog.Show();
             dialog.valueFields[0]->SetValue("177.9498"); // a tenth of a degree off its check position
             return Logged([&] { Button(dialog, wxID_OK); });
         }},
        {"ephemeris.htm", "The selected Satellite track is always below the horizon at the current location.",
         trackNeverRises},
        {"geoarc.htm", "The selected Satellite track is always below the horizon at the current location.",
         trackNeverRises},
        {"geoarc.htm", "Data could not be loaded. Invalid Ephemeris data file.",
         [&] { return badEphemerisFile(Arc(), ID_GEO_EPHEMERIS_FILE)(); }},
        {"satselect.htm", "Data could not be loaded. Invalid Ephemeris data file.",
         badEphemerisFile(frame, ID_SAT_FROM_EPHEMERIS)},
        {"geoarc.htm", "The selected Satellite track is always below the horizon at the current location.",
         tleTrack(kTleSetNeverUp)},
        {"geoarc.htm", "All of the selected Satellites are below the horizon at the current location.",
         tleTrack(std::string(kTleSetNeverUp) + kTleSetAlsoNeverUp)},
        {"geoarc.htm", "Data could not be loaded. Invalid TLE data.", tleTrack(kTleSetBadChecksum)},
        {"geoarc.htm", "Data could not be loaded. Invalid TLE data. OPTUS D3 Checksum error in element line 2.",
         tleTrack(kTleSetBadChecksum)},
        {"geoarc.htm", "Data could not be loaded. Invalid TLE data. None of the 2 selected element sets could be read.",
         tleTrack(std::string(kTleSetBadChecksum) + kTleSetNeverUpBadChecksum)},
        {"geoarc.htm",
         "Invalid TLE data in 1 of the 2 selected element sets. The rest are below the horizon at the current "
         "location.",
         tleTrack(std::string(kTleSetBadChecksum) + kTleSetNeverUp)},
        {"geoarc.htm", "No element sets found in file:",
         tleTrack(std::string(kTleSet).substr(std::string(kTleSet).find('\n') + 1))},
        {"satselect.htm", "Data could not be loaded. Invalid TLE data.",
         [&] {
             FileAnswers answers({Fixture("bad.tle", kTleSetBadChecksum)});
             auto pick = PickRow("OPTUS D3");
             return Logged([&] { Command(frame, ID_SAT_FROM_TLE); });
         }},
        {"satselect.htm", "No element sets found in file:",
         [&] {
             FileAnswers answers({Fixture("empty.tle", "")});
             auto pick = PickRow("");
             return Logged([&] { Command(frame, ID_SAT_FROM_TLE); });
         }},
        {"satselect.htm", "No satellites found in file:",
         [&] {
             FileAnswers answers({Fixture("none.csv", "")});
             auto pick = PickRow("");
             return Logged([&] { Command(frame, ID_SAT_FROM_LIST); });
         }},
        {"arcobstructions.htm", "Horizon File format error: Line 7",
         [&] {
             const wxString path =
                 Fixture("horizon.txt", "// site\n90,5\n120,8\n150,10\n180,12\n210,9\n170,4\n240,3\n");
             return Logged([&] {
                 HorizonList horizon;
                 horizon.LoadFile(path);
             });
         }},
        {"arcobstructions.htm", "No points found in file:",
         [&] {
             const wxString path = Fixture("comments.txt", "// survey to follow\n");
             return Logged([&] { HorizonList().LoadFile(path); });
         }},
        {"arcobstructions.htm", "Error - Not a regular file (a device, a pipe or a socket):",
         [&] { return Logged([&] { HorizonList().LoadFile("/dev/zero"); }); }},
        {"geoarc.htm", "Found no satellites to list!",
         [&] {
             Arc()->siteLat = 40, Arc()->siteLon = -20; // 156 E is below the horizon there
             Arc()->Recompute();
             FileAnswers answers({Fixture("far.txt", "156,OPTUS D3\n")});
             return Logged([&] { Command(Arc(), ID_GEO_LIST_FILE_BY_LOCATION); });
         }},
        {"geoarc.htm", "Batch Processing completed. Saved 12 images.",
         [&] {
             TempFolder out;
             return batchOf(twelveSites(), out.File("Sites.png"));
         }},
        {"geoarc.htm", "Batch Processing cancelled. Saved 3 of 12 images.", cancelledBatch},
        {"geoarc.htm", "Batch Processing completed. Saved 12 pages in one PDF document.", pdfBatch(true)},
        {"geoarc.htm", "GEOSTATIONARY ARC VISIBLE AT ...", batchHeads},
        {"geoarc.htm", "Site Altitude 0 m", batchHeads},
        {"geoarc.htm", "3 of the 12 pictures already exist in this folder. Replace them?", picturesThatExist},
        {"geoarc.htm", "Batch Processing stopped: the output could not be written. Saved 4 of 12 images.",
         unwritableFifth},
        {"geoarc.htm", "No valid sites found in file:",
         batchOfFile("empty.txt", "; only a comment\n")},
        {"geoarc.htm", "Sites-Opera_House.png", batchPictures("Sites.png")},
        {"geoarc.htm", "Sites-Opera_House.jpeg.png", batchPictures("Sites.jpeg")},
        {"geoarc.htm", "Sites-Location_#5.png", batchPictures("Sites.png")},
        {"geoarc.htm", "Sites-a-b-c.png", batchPictures("Sites.png")},
        {"geoarc.htm",
         wxString::FromUTF8("Invalid file format. Latitude or Longitude value out of range. \xE2\x80\xA6 "
                            "Terminating file load."),
         batchOfFile("far.txt", "-33.86,151.21,\"Opera House\"\n95,10,\"Nowhere\"\n")},
        {"geoarc.htm",
         wxString::FromUTF8("Invalid file format. The file ends inside a tag that begins on line \xE2\x80\xA6 "
                            "Terminating file load."),
         batchOfFile("cut.gpx", "<gpx>\n<wpt lat=\"-33.86\" lon='151.21><name>Opera House</name></wpt>\n"
                                "<wpt lat=\"-35.28\" lon=\"149.13\"/>\n</gpx>\n")},
        {"geoarc.htm", "Invalid file format. The file is not a KML document: it has no kml element.",
         batchOfFile("piece.kml", "<Placemark><name>Opera House</name><Point><coordinates>151.21,-33.86"
                                  "</coordinates></Point></Placemark>\n")},
        {"geoarc.htm", "Invalid GeoJSON file: invalid Point coordinates format.",
         batchOfFile("far.json", R"({"type":"FeatureCollection","features":[)"
                                 R"({"type":"Feature","properties":{"name":"A"},)"
                                 R"("geometry":{"type":"Point","coordinates":[151.2,-95]}}]})")},
        {"gtcheck.htm",
         "The entered G/T may not be consistent with all of the other parameters. Press OK to ignore this message. "
         "Press Cancel to go back. Press Help for more help.",
         gtWarning},
        {"sunreport.htm", "The entered G/T may not be consistent with all of the other parameters.", gtWarning},
        {"gtestimator.htm", "The specified satellite is below the horizon at this location!", specifiedBelow},
        {"mainwindow.htm", "The specified satellite is below the horizon at this location!",
         belowHorizon(ID_SAVE_RAIN_REPORT)},
        {"pathloss.htm", "The specified satellite is below the horizon at this location!",
         belowHorizon(ID_PATH_LOSS_ESTIMATOR)},
        {"stability.htm", "The specified satellite is below the horizon at this location!",
         belowHorizon(ID_STABILITY_ESTIMATOR)},
        {"sunreport.htm", "The specified satellite is below the horizon at this location!",
         belowHorizon(ID_SAVE_SUN_REPORT)},
        {"gtestimator.htm", "Antenna Diameter: \"0\" is not a number from 0.1 to 100; the previous value is kept.",
         estimatorRefusal(antCalc, &AntCalcDlg::diameterField, &AntCalcDlg::lnaField, "0")},
        {"stability.htm", "Antenna Diameter: \"0\" is not a number from 0.1 to 100; the previous value is kept.",
         estimatorRefusal(stability, &StabilityDlg::diameterField, &StabilityDlg::frequencyField, "0")},
        {"pathloss.htm", "Frequency: \"0.5\" is not a number from 1 to 1000; the previous value is kept.",
         estimatorRefusal(pathLoss, &PathCalcDlg::frequencyField, &PathCalcDlg::availabilityField, "0.5")},
        {"sunreport.htm", "Antenna Diameter: \"0\" is not a number from 0.1 to 100.",
         [] {
             SunReportDlg dialog(nullptr, wxID_ANY, "Sun Interference Report Generator");
             dialog.InitDialog();
             dialog.Show();
             dialog.diameterField->SetValue("0");
             return Logged([&] { Button(dialog, wxID_OK); });
         }},
        {"sunreport.htm", "Report Year: \"3001\" is not a whole number from 1900 to 3000.",
         [] {
             SunReportDlg dialog(nullptr, wxID_ANY, "Sun Interference Report Generator");
             dialog.InitDialog();
             dialog.Show();
             // Typed, and the field left: GTK puts 3000 in its place.
             gtk_entry_set_text(GTK_ENTRY(dialog.yearSpin->GetHandle()), "3001");
             gtk_spin_button_update(GTK_SPIN_BUTTON(dialog.yearSpin->GetHandle()));
             return Logged([&] { Button(dialog, wxID_OK); });
         }},
        {"mainwindow.htm", "... is not a number from 0 to 60; the previous value is kept.",
         [&] {
             Site();
             frame->latMinCtrl->ChangeValue("75");
             return Logged([&] {
                 frame->TransferDataFromWindow();
                 frame->Recalculate();
             });
         }},
        {"mainwindow.htm", "Latitude: 90 deg. 30 min. 0 sec. is beyond 90 degrees; the previous value is kept.",
         [&] {
             Site();
             frame->latDegCtrl->ChangeValue("90");
             frame->latMinCtrl->ChangeValue("30");
             return Logged([&] {
                 frame->TransferDataFromWindow();
                 frame->Recalculate();
             });
         }},
        {"mainwindow.htm",
         "Warning: Current AtmosphericPressure function only valid for altitudes<10km. Function was called for "
         "altitude ... km",
         [&] {
             Site();
             frame->altitudeCtrl->ChangeValue("12000");
             return Logged([&] {
                 frame->TransferDataFromWindow();
                 frame->Recalculate();
             });
         }},
        {"mainwindow.htm", "Sorted and Saved TLE File OK.",
         [&] {
             FileAnswers answers({Fixture("geo.tle", kTleSet), home.File("sorted.tle")});
             return Logged([&] { Command(frame, ID_SORT_TLE); });
         }},
        {"mainwindow.htm", "No element sets found in file:",
         [&] {
             const std::string withoutName = std::string(kTleSet).substr(std::string(kTleSet).find('\n') + 1);
             FileAnswers answers({Fixture("unnamed.tle", withoutName), home.File("sorted.tle")});
             return Logged([&] { Command(frame, ID_SORT_TLE); });
         }},
        {"satselect.htm", "... satellite drifting in longitude. Not geostationary. Data not loaded.",
         [&] {
             FileAnswers answers({Fixture("drift.tle", "TDRS 3                  \n"
                                                       "1 19548U 88091B   26234.18529962 -.00000296  00000+0  "
                                                       "00000+0 0  9998\n"
                                                       "2 19548  12.5525 340.5571 0036977 353.5868  14.1011  "
                                                       "1.00267569126052\n")});
             auto pick = PickRow("TDRS 3");
             return Logged([&] { Command(frame, ID_SAT_FROM_TLE); });
         }},
        {"mainwindow.htm", "Above horizon",
         [&] {
             Site();
             return std::vector<wxString>{frame->horizonLabel->GetLabel()};
         }},
        {"mainwindow.htm", "Below horizon",
         [&] {
             Site(0);
             return std::vector<wxString>{frame->horizonLabel->GetLabel()};
         }},
        {"results.htm", "Below horizon",
         [&] {
             Site(0);
             return std::vector<wxString>{frame->sunSpringCtrl->GetValue(), frame->sunAutumnCtrl->GetValue()};
         }},
        {"stability.htm", wxString::FromUTF8("> \xC2\xB1" "3dB"),
         [] {
             // A 10 m dish at 14 GHz with the satellite half a degree off at the end of its day.
             StabilityDlg dialog(nullptr, wxID_ANY, "Gain & Frequency Stability Estimator");
             dialog.frequency = 14, dialog.diameter = 10, dialog.inclination = 0.5;
             dialog.elevation = 40, dialog.azimuth = 30, dialog.elevationAtExtreme = 39.5, dialog.azimuthAtExtreme = 30;
             dialog.siteLatitude = -34, dialog.siteLongitude = 151, dialog.satLongitude = 180;
             dialog.InitDialog();
             return std::vector<wxString>{dialog.nonTrackingField->GetValue()};
         }},
        {"worldmap.htm", "Hires map not found, using lores map.",
         [] {
             GeoMapDlg dialog(nullptr, wxID_ANY, "World Map - click to select new location.");
             std::vector<wxString> said;
             dialog.notifyHook = [&](const wxString& message) { said.push_back(message); };
             dialog.hiresMapPath = "/nonexistent/map2048.jpg";
             dialog.LoadHiresMap();
             return said;
         }},
        {"worldmap.htm",
         "The file was not written: its type cannot be written here. ... Choose a name ending in .maplist, .txt, "
         ".csv, .kml, .json or .geojson.",
         [&] {
             GeoMapDlg dialog(frame, wxID_ANY, "World Map - click to select new location.");
             FileAnswers answers({home.File("contours.gpx")});
             const auto said = Logged([&] { Button(dialog, dialog.saveContoursButton->GetId()); });
             EXPECT_FALSE(wxFileExists(home.File("contours.gpx")));
             return said;
         }},
        {"gtestimator.htm", "Warning: Current EquivHeightDryAir calculation is not valid above 350GHz.",
         estimatorAt(ID_GT_ESTIMATOR, "400")},
        {"gtestimator.htm", "Orvanta Warning", warningTitle(ID_GT_ESTIMATOR)},
        {"pathloss.htm", "Warning: Current EquivHeightDryAir calculation is not valid above 350GHz.",
         estimatorAt(ID_PATH_LOSS_ESTIMATOR, "400")},
        {"pathloss.htm",
         "Warning: Rayleigh scattering model for cloud liquid water specific attenuation coefficient from P.840-8, "
         "is only valid up to 200 GHz.",
         estimatorAt(ID_PATH_LOSS_ESTIMATOR, "250")},
        {"pathloss.htm", "Orvanta Warning", warningTitle(ID_PATH_LOSS_ESTIMATOR)},
        {"mainwindow.htm", kPageTypesRefused,
         [&] {
             Site();
             FileAnswers answers({home.File("summary.txt")});
             return Logged([&] { Command(frame, ID_SAVE_SUMMARY); });
         }},
        {"mainwindow.htm", "Failed to open file in default viewer:", noViewer(frame, ID_LIST_ALL, "arc.csv")},
        {"geoarc.htm", "Failed to open file in default viewer:",
         [&] { return noViewer(Arc(), ID_GEO_LIST_ALL, "arc.htm")(); }},
        // The batch plot's PDF document is opened once written.
        {"geoarc.htm", "Failed to open file in default viewer:", pdfBatch(false)},
        {"mainwindow.htm", "Connection error: ...", noConnection(ID_DOWNLOAD_TLE)},
        {"mainwindow.htm", "Connection error: ...", noConnection(ID_CHECK_UPDATE)},
        {"majorcity.htm", "Error - File not found:",
         [&] {
             frame->majorCitiesPath = home.File("majorcities.txt"); // not there
             return Logged([&] { Command(frame, ID_MAJOR_CITY); });
         }},
        // From List File on element sets without their name lines, whatever the ending, and on a
        // .tle file without a whole set.
        {"satselect.htm", "No element sets found in file:",
         [&] {
             const std::string withoutName = std::string(kTleSet).substr(std::string(kTleSet).find('\n') + 1);
             FileAnswers answers({Fixture("unnamed.txt", withoutName)});
             auto pick = PickRow("");
             return Logged([&] { Command(frame, ID_SAT_FROM_LIST); });
         }},
        {"satselect.htm", "No element sets found in file:",
         [&] {
             FileAnswers answers({Fixture("nothing.tle", "")});
             auto pick = PickRow("");
             return Logged([&] { Command(frame, ID_SAT_FROM_LIST); });
         }},
        // A name of a type the command does not write: refused, with the endings it takes.
        {"mainwindow.htm", kReportTypesRefused, refusedName(frame, ID_SAVE_RAIN_REPORT, "rain.gpx")},
        {"mainwindow.htm", kReportTypesRefused, refusedName(frame, ID_LIST_ALL, "arc.kml")},
        {"mainwindow.htm", kReportTypesRefused,
         [&] {
             Site();
             FileAnswers answers({Fixture("sats.txt", "156\tOPTUS D3\n"), home.File("list.png")});
             const auto said = Logged([&] { Command(frame, ID_LIST_FILE_BY_LOCATION); });
             EXPECT_FALSE(wxFileExists(home.File("list.png")));
             return said;
         }},
        {"mainwindow.htm", kReportTypesRefused,
         [&] {
             Site();
             FileAnswers answers({Fixture("sites.maplist", "-33.87,151.21,58,\"Sydney\"\n"), home.File("batch.json")});
             const auto said = Logged([&] { Command(frame, ID_BATCH_REPORT); });
             EXPECT_FALSE(wxFileExists(home.File("batch.json")));
             return said;
         }},
        {"mainwindow.htm", kReportTypesRefused, sunReportTo("sun.kml")},
        {"sunreport.htm", kReportTypesRefused, sunReportTo("sun.kml")},
        {"pathloss.htm", kPageTypesRefused, estimatorSaveTo(ID_PATH_LOSS_ESTIMATOR, "pl.txt")},
        {"stability.htm", kPageTypesRefused, estimatorSaveTo(ID_STABILITY_ESTIMATOR, "st.txt")},
        {"geoarc.htm", kReportTypesRefused, [&] { return refusedName(Arc(), ID_GEO_LIST_ALL, "arc.kml")(); }},
        // Rows that unload the test's own models come last.
        {"mainwindow.htm", "Climate and/or Rain data files are not loaded.", withoutClimate(ID_SAVE_RAIN_REPORT)},
        {"pathloss.htm", "Climate and/or Rain data files are not loaded.", withoutClimate(ID_PATH_LOSS_ESTIMATOR)},
        {"results.htm", "N/A",
         [&] {
             Site();
             return std::vector<wxString>{frame->temperatureCtrl->GetValue(), frame->rainRateCtrl->GetValue()};
         }},
        {"altitude.htm", "ITUR Topo Data not loaded!",
         [&] {
             TempFolder empty;
             Logged([&] { models->topo.LoadTopoFrom(empty.File("ITURTopo2019.dat")); });
             return Logged([&] { Command(frame, ID_ITU_ALTITUDE); });
         }},
    };

    // Quoted words that are no message: the mark the pages explain, a name the user types.
    const std::vector<HeldQuote> notMessages = {
        {"arclabels.htm", wxString::FromUTF8("\xE2\x80\xA6")}, // the mark for a cut line
        {"satselect.htm", wxString::FromUTF8("\xE2\x80\xA6")},
        {"geoarc.htm", "Sites.png"}, // the names the user gives the batch pictures
        {"geoarc.htm", "Sites.jpeg"},
    };

    // What is left of each page once the quotes held here are taken out.
    std::map<wxString, wxString> unheld;
    wxArrayString files;
    wxDir::GetAllFiles(kHelpDir, &files, "*.htm", wxDIR_FILES);
    for (const wxString& file : files)
        unheld[wxFileName(file).GetFullName()] = PageText(wxFileName(file).GetFullName());
    const auto takeOut = [&](const char* page, const wxString& quote) {
        wxString& text = unheld[page];
        const wxString marked = "\"" + quote + "\"";
        EXPECT_TRUE(PageText(page).Contains(marked)) << page << " no longer quotes " << marked;
        text.Replace(marked, " ");
    };

    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.page) + ": \"" + row.quote.utf8_string() + "\"");
        takeOut(row.page, row.quote);
        const std::vector<wxString> given = row.give();
        bool found = false;
        wxString all;
        for (const wxString& message : given)
        {
            found = found || BeginsWithQuote(message, row.quote);
            all << "[" << message << "] ";
        }
        EXPECT_TRUE(found) << "the program gave: " << all;
    }
    for (const HeldQuote& word : notMessages)
        takeOut(word.page, word.quote);
    // A quote with no row: a quotation mark left on a page.
    for (const auto& [page, text] : unheld)
    {
        const int mark = text.Find('"');
        const size_t from = static_cast<size_t>(std::max(0, mark - 40));
        EXPECT_EQ(mark, wxNOT_FOUND) << page << " quotes words no row holds: " << text.Mid(from, 160);
    }
}

// Every save command that writes only some types of file, driven through GTK's own file chooser:
// an existing file of a type the command refuses is refused at once, without the chooser's
// question whether to replace it, and is left as it was.

#include <functional>

#include <gtest/gtest.h>
#include <wx/button.h>

#include "FileChooserSupport.h"
#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "GeoMapDlg.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "ReportToolSupport.h"
#include "SunReportDlg.h"

using namespace ReportTools;

namespace
{
void Command(wxWindow* window, int id, wxEventType type = wxEVT_MENU)
{
    wxCommandEvent event(type, id);
    window->GetEventHandler()->ProcessEvent(event);
}

// Opens a modal window with open, and inside it runs act, then closes it with Cancel.
void InsideModal(const std::function<void()>& open, const std::function<void(wxDialog&)>& act)
{
    WhenModal when([&](wxDialog& shown) {
        act(shown);
        PressButton(shown, wxID_CANCEL);
        EndIfStillOpen(shown);
    });
    open();
    EXPECT_TRUE(when.Fired());
}
} // namespace

// The save commands of the main window, the estimators, the GEO arc window and the world map,
// each run once from its menu or button.
class SaveCommands : public MainFrameTest
{
protected:
    struct Row
    {
        const char* command;
        const char* refused;          // an existing file of a type the command does not write
        const char* filterExtension;  // the extension of the dialog's first filter
        std::vector<wxString> opened; // files chosen in the open dialogs before the save dialog
        std::function<void()> run;
    };

    // The commands, with the files they read made in out.
    std::vector<Row> Rows(TempFolder& out)
    {
        MakeFrame();
        PlaceSite(frame, -33.87, 151.21, 58, 156);
        const wxString satellites = out.File("satellites.txt");
        EXPECT_TRUE(WriteWholeFile(satellites, "156\tAlpha\n160\tBeta\n"));
        const wxString sites = out.File("sites.maplist.txt");
        EXPECT_TRUE(WriteWholeFile(sites, "-33.87,151.21,58,Sydney\n-37.81,144.96,31,Melbourne\n"));
        // The estimators' Save button, inside their window.
        auto estimatorSave = [this](int id) {
            InsideModal([&] { Command(frame, id); },
                        [](wxDialog& shown) {
                            wxCommandEvent save(wxEVT_BUTTON, wxID_OK);
                            shown.ProcessWindowEvent(save);
                        });
        };
        MainFrame* main = frame;
        return {
            {"Save Summary", "summary.txt", "pdf", {}, [=] { Command(main, ID_SAVE_SUMMARY); }},
            {"Save Rain Report", "rain.kml", "pdf", {}, [=] { Command(main, ID_SAVE_RAIN_REPORT); }},
            {"Save Sun Report", "sun.png", "pdf", {},
             [=] {
                 WhenModal ok([](wxDialog& shown) {
                     dynamic_cast<SunReportDlg&>(shown).answerWarning = [](const wxString&) { return wxID_CANCEL; };
                     PressButton(shown, wxID_OK);
                 });
                 Command(main, ID_SAVE_SUN_REPORT);
             }},
            {"Run Batch Report", "batch.json", "pdf", {sites}, [=] { Command(main, ID_BATCH_REPORT); }},
            {"Save AzEl List > All Visible", "arc.kml", "pdf", {}, [=] { Command(main, ID_LIST_ALL); }},
            {"Save AzEl List > Satellites From File", "list.png", "pdf", {satellites},
             [=] { Command(main, ID_LIST_FILE_BY_LOCATION); }},
            {"Path Loss Estimator Save", "pathloss.txt", "pdf", {}, [=] { estimatorSave(ID_PATH_LOSS_ESTIMATOR); }},
            {"Stability Estimator Save", "stability.csv", "pdf", {}, [=] { estimatorSave(ID_STABILITY_ESTIMATOR); }},
            {"GEO Arc AzEl List", "geoarc.json", "pdf", {},
             [=] {
                 auto* arc = new GeoArcDlg(main, -1, "Geostationary Arc");
                 arc->siteLat = -34;
                 arc->siteLon = 151;
                 arc->Recompute();
                 Command(arc, ID_GEO_LIST_ALL);
                 arc->Destroy();
             }},
            {"World Map Save Contours", "contours.pdf", "maplist", {},
             [=] {
                 auto* map = new GeoMapDlg(main, wxID_ANY, "World Map - click to select new location.");
                 map->satelliteLon = 156;
                 InsideModal([&] { map->ShowModal(); },
                             [&](wxDialog&) { Command(map, map->saveContoursButton->GetId(), wxEVT_BUTTON); });
                 map->Destroy();
             }},
        };
    }

    RecordedViewer viewer;
};

using SaveTypeRefusal = SaveCommands;

TEST_F(SaveTypeRefusal, ANameOfATypeTheCommandCannotWriteIsRefusedWithoutAskingToReplaceIt)
{
    TempFolder out;
    for (const Row& row : Rows(out))
    {
        SCOPED_TRACE(row.command);
        const wxString refused = out.File(row.refused);
        ASSERT_TRUE(WriteWholeFile(refused, "the user's file"));
        std::vector<wxString> typed = row.opened;
        typed.push_back(refused);
        LogCapture log;
        {
            PressSaveInFileDialog press(typed);
            row.run();
            ProcessQueuedEvents();
            EXPECT_EQ(press.choosers, typed.size());
            EXPECT_FALSE(press.asked) << "asked whether to replace " << row.refused;
        }
        EXPECT_TRUE(log.AllText().Contains("The file was not written: its type cannot be written here.\n" + refused))
            << log.AllText();
        EXPECT_EQ(ReadWholeFile(refused), "the user's file");
    }
    EXPECT_TRUE(Launched().empty());
}

// A name whose last dot starts no type the command knows ("exist.doc") is written with the
// filter's extension added. Where both names exist, the chooser used to ask whether to replace
// the name typed, which is not written, and the program then asked about the one written: one
// question is asked, about the file written, which Yes replaces; the name typed stays as it was.
TEST_F(SaveCommands, ANameGivenTheFiltersExtensionIsAskedAboutOnceUnderTheNameWritten)
{
    TempFolder out;
    for (const Row& row : Rows(out))
    {
        SCOPED_TRACE(row.command);
        const wxString typedName = out.File("exist.doc");
        const wxString written = typedName + "." + row.filterExtension;
        ASSERT_TRUE(WriteWholeFile(typedName, "the user's document"));
        ASSERT_TRUE(WriteWholeFile(written, "an older file"));
        std::vector<wxString> typed = row.opened;
        typed.push_back(typedName);
        LogCapture log;
        PressSaveInFileDialog press(typed);
        row.run();
        ProcessQueuedEvents();
        EXPECT_EQ(press.choosers, typed.size());
        EXPECT_EQ(press.questions,
                  std::vector<wxString>{"File '" + written + "' already exists, do you really want to overwrite it?"});
        EXPECT_EQ(ReadWholeFile(typedName), "the user's document");
        EXPECT_NE(ReadWholeFile(written), "an older file") << "not written";
    }
}

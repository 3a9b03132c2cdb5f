// The main window's web commands against a local server: Help > Check for Updates... and
// Tools > Download GEO TLE File, with the dialogs answered by a hook instead of a user.

#include <algorithm>
#include <chrono>
#include <functional>

#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "LocalHttpServer.h"
#include "MainFrameIds.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "WebFetchGui.h"
#include "WebRequest.h"

// Fixture that points both web servers at a local server before each test and puts the user's web
// settings back afterwards; each test builds its own frame with MakeFrame.
class MainFrameDownloadsTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        // The whole settings object is saved, so TearDown restores every field, not only the three
        // changed here.
        saved_ = CurrentWebSettings();
        CurrentWebSettings().updateServer = server.Base();
        CurrentWebSettings().elementSetServer = server.Base();
        // A 2000 ms total limit is what ends the slow request in the progress-box test well inside
        // its 6 second bound.
        CurrentWebSettings().totalTimeoutMs = 2000;
    }
    void TearDown() override
    {
        // The settings are restored before the base teardown so later tests never reach the local
        // server.
        CurrentWebSettings() = saved_;
        MainFrameTest::TearDown();
    }
    void Run(int id)
    {
        // The command goes through the frame's own event handling, as choosing the menu item does,
        // so any dialog it opens comes up and is answered inside this call.
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }

    LocalHttpServer server;

private:
    WebSettings saved_;
};

TEST_F(MainFrameDownloadsTest, ANewerVersionIsOfferedAndNoDeclines)
{
    MakeFrame();
    // The version file holds name and version; 4.5 here is offered as newer, while 4.4 in the next
    // test counts as up to date.
    server.Set("/soft/versions.txt", {200, "Orvanta,4.5\r\n", {}, false});
    wxString message, caption;
    DialogAnswers answers([&](wxDialog* dialog) {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
        {
            message = box->GetMessage();
            caption = box->GetTitle();
        }
        // Declining keeps the check from going online, so the one message box is all that appears
        // and nothing is logged.
        return wxID_NO;
    });
    LogCapture log;
    Run(ID_CHECK_UPDATE);
    EXPECT_EQ(answers.count, 1);
    EXPECT_EQ(message, "A newer version of Orvanta (4.5) is available.\n\nDo you want to go online to download it?\n");
    EXPECT_EQ(caption, "Update Available");
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
}

TEST_F(MainFrameDownloadsTest, UpToDateAndFailedChecksOnlyLog)
{
    MakeFrame();
    DialogAnswers answers([](wxDialog*) { return wxID_NO; });
    server.Set("/soft/versions.txt", {200, "Orvanta,4.4\n", {}, false});
    {
        LogCapture log;
        Run(ID_CHECK_UPDATE);
        EXPECT_EQ(log.AllText(), "Orvanta is up to date.\n");
    }
    // A 404 gives no dialog, only a logged negotiation error naming the full address;
    // answers.count at the end covers both runs.
    server.Set("/soft/versions.txt", {404, "", {}, false});
    {
        LogCapture log;
        Run(ID_CHECK_UPDATE);
        EXPECT_EQ(log.AllText(),
                  "An error occurred during negotiation: " + server.Base() + "/soft/versions.txt\n");
    }
    EXPECT_EQ(answers.count, 0);
}

TEST_F(MainFrameDownloadsTest, DownloadProposesTheDatedNameInTheSatelliteFolder)
{
    MakeFrame();
    frame->satPath = home.Path();
    wxString name, folder, title;
    DialogAnswers answers([&](wxDialog* dialog) {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog))
        {
            name = files->GetFilename();
            folder = files->GetDirectory();
            title = files->GetMessage();
        }
        return wxID_CANCEL;
    });
    // Reading the date before and after the command brackets the day the frame used for the
    // proposed name.
    const wxString before = wxDateTime::Now().Format("%Y-%m-%d");
    LogCapture log;
    Run(ID_DOWNLOAD_TLE);
    const wxString after = wxDateTime::Now().Format("%Y-%m-%d");
    EXPECT_EQ(answers.count, 1);
    // A run across midnight may see either day.
    EXPECT_TRUE(name == "Celestrak-Norad-Geostationary-" + before || name == "Celestrak-Norad-Geostationary-" + after)
        << name;
    EXPECT_EQ(folder, home.Path());
    EXPECT_EQ(title, "Select TLE Output File Name...");
    // Cancelled: no request, no message.
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
}

TEST_F(MainFrameDownloadsTest, ASlowRequestWaitsUnderAProgressBoxUntilItsTimeLimit)
{
    MakeFrame();
    server.Set("/slow", {200, "", {}, true});
    server.Set("/quick", {200, "answer", {}, false});
    // Past the quiet wait the progress box appears; the time limit of the settings ends it.
    const auto start = std::chrono::steady_clock::now();
    // FetchWithProgress is called directly; the /slow route is set to hold its reply, so the
    // settings' time limit ends it with a connection error.
    const WebReply slow = FetchWithProgress(frame, server.Base() + "/slow", "Download GEO TLE File");
    EXPECT_EQ(slow.error, WebError::kConnection) << slow.detail;
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 6.0);
    // A quick fetch right after shows that the ended slow request does not spoil the next one.
    const WebReply quick = FetchWithProgress(frame, server.Base() + "/quick", "Download GEO TLE File");
    EXPECT_EQ(quick.error, WebError::kNone) << quick.detail;
    EXPECT_EQ(quick.body, "answer");
}

TEST_F(MainFrameDownloadsTest, DownloadSavesTheChosenFileAndMovesTheSatelliteFolder)
{
    MakeFrame();
    // A satellite folder that has gone: the dialog starts in the nearest folder that exists,
    // and the folder of the chosen file becomes the satellite folder.
    frame->satPath = home.Path() + "/gone/deeper";
    const wxString target = home.Path() + "/geo.tle";
    const std::string reply = ReadWholeFile(TestDataFile("tle") + "/geo-2026-08.txt");
    server.Set("/NORAD/elements/geo.txt", {200, reply, {}, false});
    AnswerFileDialog choose([](wxFileDialog& files) { files.SetFilename("geo.tle"); });
    LogCapture log;
    Run(ID_DOWNLOAD_TLE);
    EXPECT_EQ(log.AllText(), "TLE file succesfully downloaded to:\n\n" + target + "\n\n");
    EXPECT_EQ(frame->satPath, home.Path());
    const std::string saved = ReadWholeFile(target);
    // Carriage returns are dropped on saving: a 100 byte reply with 10 CRLF line ends is saved as
    // 90 bytes.
    EXPECT_EQ(saved.find('\r'), std::string::npos);
    EXPECT_EQ(saved.size(), reply.size() - std::count(reply.begin(), reply.end(), '\r'));
}

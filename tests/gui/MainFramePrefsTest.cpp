// The main window's folders in the preferences file, with HOME in a temporary folder.

#include <sys/stat.h>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/notifmsg.h>
#include <wx/stdpaths.h>

#include "FileReplaceChecks.h"
#include "MainApp.h"
#include "MainFrameTestSupport.h"
#include "PreferencesFile.h"

namespace
{
wxString ReadFile(const wxString& path)
{
    return wxString::FromUTF8(ReadWholeFile(path));
}

void WriteFile(const wxString& path, const wxString& text)
{
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(WriteWholeFile(path, text.utf8_string())) << path;
}

wxString Folder(const TempFolder& home, const wxString& name)
{
    const wxString path = home.File(name);
    wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL);
    return path;
}
} // namespace

class MainFramePrefsTest : public MainFrameTest
{
protected:
    wxString ConfigPath() const { return PreferencesFileName().GetFullPath(); }

    void WritePreferences(const wxString& last, const wxString& sat, const wxString& point)
    {
        WriteFile(ConfigPath(), "[INIT]\nLAST_PATH=" + last + "\nSAT_PATH=" + sat + "\nPOINT_PATH=" + point + "\n");
    }

    // Saves with the notifier gone, so its notice reaches the log.
    wxString SaveNotice()
    {
        delete frame->notification;
        frame->notification = nullptr;
        LogCapture log;
        frame->SavePreferences();
        return log.AllText().Trim();
    }
};

TEST_F(MainFramePrefsTest, TheFileLiesInAFolderOfItsOwnBelowHome)
{
    EXPECT_EQ(ConfigPath(), home.Path() + "/.Orvanta/Orvanta.conf");
}

TEST_F(MainFramePrefsTest, FirstStartWritesEmptyFoldersAndUsesTheDocumentsFolder)
{
    ASSERT_FALSE(wxFileExists(ConfigPath()));
    {
        LogCapture log;
        MakeFrame(false);
        EXPECT_EQ(log.entries.size(), 0u) << log.AllText();
    }
    const wxString text = ReadFile(ConfigPath());
    EXPECT_NE(text.Find("LAST_PATH=\n"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("SAT_PATH=\n"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("POINT_PATH=\n"), wxNOT_FOUND) << text;
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    EXPECT_EQ(frame->lastPath, documents);
    EXPECT_EQ(frame->satPath, documents);
    EXPECT_EQ(frame->pointPath, documents);

    // The folder is the user's alone.
    struct stat info{};
    ASSERT_EQ(stat(PreferencesFileName().GetPath().utf8_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(MainFramePrefsTest, ADocumentsSubfolderNamedAfterTheProgramIsPreferred)
{
    const wxString appDocuments = wxFileName(wxStandardPaths::Get().GetDocumentsDir(), "Orvanta").GetFullPath();
    wxFileName::Mkdir(appDocuments, 0700, wxPATH_MKDIR_FULL);
    MakeFrame(false);
    EXPECT_EQ(frame->lastPath, appDocuments);
    EXPECT_EQ(frame->satPath, appDocuments);
}

TEST_F(MainFramePrefsTest, MissingFoldersFallBack)
{
    const wxString last = Folder(home, "last");
    const wxString sat = Folder(home, "sat");
    const wxString point = Folder(home, "point");
    const wxString gone = home.File("gone");
    const wxString documents = wxStandardPaths::Get().GetDocumentsDir();
    struct Case
    {
        wxString last, sat, point;
        wxString expectLast, expectSat, expectPoint;
    };
    const Case cases[] = {
        {last, sat, point, last, sat, point},
        {last, gone, point, last, last, point},
        {last, sat, gone, last, sat, last},
        {last, "", "", last, last, last},
        {gone, gone, point, documents, documents, point},
        {"", sat, gone, documents, sat, documents},
    };
    for (const Case& c : cases)
    {
        WritePreferences(c.last, c.sat, c.point);
        MakeFrame(false);
        EXPECT_EQ(frame->lastPath, c.expectLast) << c.last << " " << c.sat << " " << c.point;
        EXPECT_EQ(frame->satPath, c.expectSat) << c.last << " " << c.sat << " " << c.point;
        EXPECT_EQ(frame->pointPath, c.expectPoint) << c.last << " " << c.sat << " " << c.point;
        frame->Destroy();
        frame = nullptr;
        ProcessQueuedEvents();
    }
}

TEST_F(MainFramePrefsTest, ClosingSavesTheFolders)
{
    const wxString sat = Folder(home, "sat with $HOME in it");
    MakeFrame();
    frame->satPath = sat;
    frame->Close();
    frame = nullptr; // the library destroys it
    ProcessQueuedEvents();
    const wxString text = ReadFile(ConfigPath());
    EXPECT_NE(text.Find("SAT_PATH=" + sat), wxNOT_FOUND) << text;

    // Read back as written: the "$" names no variable.
    MakeFrame(false);
    EXPECT_EQ(frame->satPath, sat);
}

TEST_F(MainFramePrefsTest, SaveFailuresAreNotified)
{
    MakeFrame(false);
    const wxString folder = PreferencesFileName().GetPath();

    // E1: the file cannot be written (a folder stands in its place). The notice, then the reason
    // and the path, as the other saves give them.
    ASSERT_TRUE(wxRemoveFile(ConfigPath()));
    wxFileName::Mkdir(ConfigPath(), 0700);
    EXPECT_EQ(SaveNotice(), "Unable to save preferences. (E1)\nError - Failed to open file:\n" + ConfigPath());
    wxFileName::Rmdir(ConfigPath());

    // The folder missing but its parent present: it is made again, and the save succeeds.
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    EXPECT_EQ(SaveNotice(), "");
    EXPECT_TRUE(wxFileExists(ConfigPath()));

    // E2: the parent (HOME) missing as well.
    {
        ScopedHome nowhere(home.Path() + "/no/such/home");
        EXPECT_EQ(SaveNotice(), "Unable to save preferences. (E2)");
    }
}

// A full disc, as a file-size limit gives it (the write fails as it would with no space left):
// the notice used to come alone, without the file or what went wrong. The old file stays.
TEST_F(MainFramePrefsTest, AFullDiscIsReportedWithThePathAndTheReason)
{
    MakeFrame(false);
    frame->SavePreferences();
    const wxString before = ReadFile(ConfigPath());
    ASSERT_FALSE(before.empty());
    frame->satPath = Folder(home, "satellites");
    wxString notice;
    {
        const FileSizeLimit full(16);
        notice = SaveNotice();
    }
    EXPECT_EQ(notice, "Unable to save preferences. (E1)\nError Writing to File:\n" + ConfigPath());
    EXPECT_EQ(ReadFile(ConfigPath()), before);
}

TEST_F(MainFramePrefsTest, NoConfigurationOrNoFileNameIsRefused)
{
    std::unique_ptr<wxFileConfig> config = OpenPreferences();
    EXPECT_EQ(PreparePreferencesSave(nullptr, PreferencesFileName()), 4);
    EXPECT_EQ(PreparePreferencesSave(config.get(), wxFileName()), 3);
    EXPECT_EQ(PreparePreferencesSave(config.get(), PreferencesFileName()), 0);
    EXPECT_EQ(PreferencesSaveFailure(3), "Unable to save preferences. (E3)");
    EXPECT_EQ(PreferencesSaveFailure(4), "Unable to save preferences. (E4)");
}

TEST_F(MainFramePrefsTest, FirstStartWithoutAHomeReportsTheSaveFailureInTheLog)
{
    ScopedHome nowhere(home.Path() + "/no/such/home");
    LogCapture log;
    MakeFrame(false);
    ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
    EXPECT_EQ(log.entries[0].level, wxLOG_Warning);
    EXPECT_EQ(log.entries[0].text, "Unable to save preferences. (E2)");
}

TEST_F(MainFramePrefsTest, ANoticeThatNoDesktopServiceShowsGoesToTheLog)
{
    // The tests run without a session bus, so no notification service answers.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    MakeFrame(false);
    ASSERT_NE(frame->notification, nullptr);
    ScopedHome nowhere(home.Path() + "/no/such/home");
    LogCapture log;
    frame->SavePreferences();
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, wxLOG_Warning);
    EXPECT_EQ(log.entries[0].text, "Unable to save preferences. (E2)");
}

TEST_F(MainFramePrefsTest, SavingReplacesTheFileInOneStep)
{
    MakeFrame(false);
    frame->SavePreferences();
    ASSERT_TRUE(wxFileExists(ConfigPath()));
    frame->satPath = Folder(home, "satellites");
    // The old file is never removed before the new one takes its name.
    const ReplaceTrace trace = TraceReplace(PreferencesFileName().GetPath(), PreferencesFileName().GetFullName(),
                                            [this] { frame->SavePreferences(); });
    EXPECT_FALSE(trace.removed);
    EXPECT_TRUE(trace.replaced);
    EXPECT_NE(ReadFile(ConfigPath()).Find("SAT_PATH=" + frame->satPath), wxNOT_FOUND);
    EXPECT_EQ(FilesIn(PreferencesFileName().GetPath()), 1u);
}

TEST_F(MainFramePrefsTest, AFileEditedByHandOpensWithoutAssertions)
{
    const wxString sat = Folder(home, "satellites");
    // A group given twice and a line without a key name: the library's parser asserts on both.
    WriteFile(ConfigPath(), "[INIT]\nLAST_PATH=" + sat + "\n=odd\n[Font]\nFHArc=2\n[INIT]\nSAT_PATH=" + sat + "\n");
    static int assertions = 0;
    assertions = 0;
    const wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) { ++assertions; });
    std::unique_ptr<wxFileConfig> config = OpenPreferences();
    wxSetAssertHandler(previous);
    EXPECT_EQ(assertions, 0);
    wxString read;
    EXPECT_TRUE(config->Read("INIT/SAT_PATH", &read));
    EXPECT_EQ(read, sat);
}

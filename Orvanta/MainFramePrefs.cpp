#include <wx/filefn.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/notifmsg.h>

#include "MainFrame.h"
#include "Platform.h"
#include "PreferencesFile.h"

void MainFrame::LoadPreferences()
{
    std::unique_ptr<wxFileConfig> config = OpenPreferences();
    if (!config)
        return;
    config->Read("INIT/LAST_PATH", &lastPath, lastPath);
    if (!wxDirExists(lastPath))
        lastPath = AppDocumentsFolder();
    config->Read("INIT/SAT_PATH", &satPath, satPath);
    config->Read("INIT/POINT_PATH", &pointPath, pointPath);
    if (satPath.empty() || !wxDirExists(satPath))
        satPath = lastPath;
    if (pointPath.empty() || !wxDirExists(pointPath))
        pointPath = lastPath;
}

void MainFrame::SavePreferences()
{
    std::unique_ptr<wxFileConfig> config = OpenPreferences();
    if (const int failure = PreparePreferencesSave(config.get(), PreferencesFileName()))
    {
        DoNotify(PreferencesSaveFailure(failure));
        return;
    }
    int failure = 0;
    FileWriteResult written = FileWriteResult::kComplete;
    {
        // The notice is the report; the library's own messages would only repeat it.
        wxLogNull quiet;
        if (!config->Write("INIT/LAST_PATH", lastPath))
            failure = 1;
        else
        {
            config->Write("INIT/SAT_PATH", satPath);
            config->Write("INIT/POINT_PATH", pointPath);
            // A file that cannot be written loses the folders as surely as a refused key.
            written = WritePreferences(*config);
            if (written != FileWriteResult::kComplete)
                failure = 1;
        }
        if (failure)
            config->DisableAutoSave();
        config.reset();
    }
    if (failure)
    {
        DoNotify(PreferencesSaveFailure(failure));
        ReportPreferencesWrite(written);
    }
}

void MainFrame::MigrateRegistrySettings()
{
    // There is no registry of an older release on this platform: every value takes its
    // default, which leaves the three folders empty and no fonts or colours to import. Saving
    // creates the preferences file, so this runs once per user.
    lastPath.clear();
    satPath = lastPath;
    pointPath = lastPath;
    SavePreferences();
}

void MainFrame::DoNotify(wxString message)
{
    if (notification)
    {
        notification->SetMessage(message);
        notification->SetFlags(wxICON_WARNING);
        if (notification->Show(5))
        {
            notificationShown_ = true;
            return;
        }
        // Without a notification service the desktop shows nothing: the log must carry it.
    }
    wxLogWarning("%s", message);
}

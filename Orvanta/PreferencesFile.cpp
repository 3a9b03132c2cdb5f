#include "PreferencesFile.h"

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>

#include "FileCommon.h"
#include "MainApp.h"
#include "Platform.h"

namespace
{
constexpr int kConfigStyle = wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_SUBDIR;
}

std::unique_ptr<wxFileConfig> OpenPreferences()
{
    // A file edited by hand may repeat a group or hold a line with no key name: the library's
    // parser asserts on those (an assertion dialog at start-up) and then reads on. Every value
    // read is checked by the windows, so the parser's own checks stay quiet.
    const wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    auto config = std::make_unique<wxFileConfig>(wxGetApp().appName, wxGetApp().vendorName, wxString(),
                                                 wxString(), kConfigStyle);
    wxSetAssertHandler(assertHandler);
    // Folder names are stored as they are: a "$" in one is not a variable.
    config->SetExpandEnvVars(false);
    return config;
}

wxFileName PreferencesFileName()
{
    return wxFileConfig::GetLocalFile(wxGetApp().appName, kConfigStyle);
}

wxString AppDocumentsFolder()
{
    return wxStandardPaths::Get().GetAppDocumentsDir();
}

int PreparePreferencesSave(const wxFileConfig* config, const wxFileName& file)
{
    if (!config)
        return 4;
    if (!file.IsOk() || file.GetFullName().empty())
        return 3;
    if (!file.DirExists())
    {
        // The failure notice is the report.
        wxLogNull quiet;
        wxFileName::Mkdir(file.GetPath(), 0700);
    }
    if (!file.DirExists())
        return 2;
    return 0;
}

FileWriteResult WritePreferences(wxFileConfig& config)
{
    wxMemoryOutputStream text;
    if (!config.Save(text))
        return FileWriteResult::kWriteFailed;
    const wxStreamBuffer* buffer = text.GetOutputStreamBuffer();
    const std::string bytes(static_cast<const char*>(buffer->GetBufferStart()), text.GetLength());
    return WriteFileBytes(PreferencesFileName().GetFullPath(), bytes);
}

wxString PreferencesSaveFailure(int failure)
{
    return wxString::Format("Unable to save preferences. (E%i)", failure);
}

void ReportPreferencesWrite(FileWriteResult written)
{
    // Logged after the notice: the log box heads with its last message.
    if (written != FileWriteResult::kComplete)
        CheckFileWrite(written, PreferencesFileName().GetFullPath());
}

#pragma once
// The program's per-user preferences file (wxFileConfig, named after the application, in a
// folder of its own in the user's configuration folder) and the checks before writing it.

#include <memory>

#include <wx/filename.h>
#include <wx/string.h>

class wxFileConfig;
enum class FileWriteResult;

// A fresh configuration object on the preferences file, environment variables in values left
// as written; null when it cannot be made.
std::unique_ptr<wxFileConfig> OpenPreferences();

// Full name of the preferences file.
wxFileName PreferencesFileName();

// The folder named after the application in the user's documents folder when it exists,
// otherwise the documents folder itself.
wxString AppDocumentsFolder();

// Checks before a save: 0 when the file can be written, else the number its failure notice
// gives: 4 no configuration object, 3 no valid file name, 2 its folder is missing and could not
// be made (only the last level is made, readable by the user alone).
int PreparePreferencesSave(const wxFileConfig* config, const wxFileName& file);

// Writes config to the preferences file through the program's one safe write path (a temporary
// file synced to disc and renamed over the old one) instead of the library's, which removes the
// old file before the rename. Logs nothing; kComplete when the file holds the new content, after
// which the object has nothing left to write when it goes.
FileWriteResult WritePreferences(wxFileConfig& config);

// "Unable to save preferences. (E<n>)"
wxString PreferencesSaveFailure(int failure);

// After the notice of failure 1, why the file was not written and its path, in the words of
// the program's other saves; nothing when written is kComplete (a key the object refused).
void ReportPreferencesWrite(FileWriteResult written);

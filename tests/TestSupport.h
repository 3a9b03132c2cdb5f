#pragma once
// Shared test helpers: capturing the log, temporary folders, test data paths.

#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/string.h>

// Collects every message logged while it lives, instead of showing them.
class LogCapture : public wxLog
{
public:
    LogCapture() : previous_(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(previous_); }

    struct Entry
    {
        wxLogLevel level;
        wxString text;
    };
    std::vector<Entry> entries;

    size_t ErrorCount() const
    {
        size_t n = 0;
        for (const auto& e : entries)
            n += e.level == wxLOG_Error;
        return n;
    }
    wxString AllText() const
    {
        wxString all;
        for (const auto& e : entries)
            all << e.text << "\n";
        return all;
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        entries.push_back({level, msg});
    }

private:
    wxLog* previous_;
};

// A fresh folder below the system's temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    const wxString& Path() const { return path_; }
    wxString File(const wxString& name) const { return wxFileName(path_, name).GetFullPath(); }

private:
    wxString path_;
};

// Path of a file in tests/data.
inline wxString TestDataFile(const wxString& name)
{
    return wxFileName(ORVANTA_TEST_DATA, name).GetFullPath();
}

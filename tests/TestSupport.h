#pragma once
// Shared test helpers: capturing the log, temporary folders, whole files, test data paths, and
// running a test as an unprivileged user.

#include <functional>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/string.h>

#include "Platform.h"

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

// A whole file, byte for byte: empty when it cannot be opened.
std::string ReadWholeFile(const wxString& path);
// Creates or replaces the file with these bytes; false when they could not all be written.
bool WriteWholeFile(const wxString& path, const std::string& bytes);

// True when what a test needs from outside the program (a tool, a data file, a device) is there.
// When it is not, the test notes it by name: on a developer's machine the test is skipped, in CI
// (scripts/test.sh sets ORVANTA_CI), whose set-up installs them all, it fails. A test that cannot
// go on without it returns then; one that can goes on, still skipped or failed.
bool Prerequisite(bool present, const std::string& what);
// A program on PATH, as Prerequisite.
bool ProgramPrerequisite(const wxString& name);
// Whether a program is on PATH, with nothing noted.
bool HasProgram(const wxString& name);

// Permission bits stop nothing for root, and CI runs as root. Called first in a test that needs
// them: as root, runs this same test again in a child process as user and group 65534, checks
// that it passed there and returns true (the caller then returns); otherwise returns false and
// the caller goes on with its checks.
bool RanAsUnprivilegedChild();

// Runs body in a forked child whose address space may grow by at most extraMegabytes and which is
// stopped after seconds, so a load that would exhaust the memory or never end fails the test
// rather than the machine. Under AddressSanitizer, which reserves its shadow memory up front, only
// the time is bounded, and five times as long: the sanitizer runs the body several times slower,
// as the test time limits allow for. True when body returned true there; otherwise why says how
// the child ended.
bool RunBounded(const std::function<bool()>& body, unsigned long extraMegabytes, unsigned seconds, std::string& why);

// A name holding line ends, and the one line a file reader takes it as: each line end a blank,
// none at the ends. The cases of every name's round trip through a writer and its reader.
struct LineEndName
{
    wxString written, read;
};
const std::vector<LineEndName>& LineEndNames();

// Where the tests leave pictures for a person to look at: test-artifacts beside the build's
// programs (made when missing).
wxString ArtefactPath(const wxString& name);

// While it lives, lets the first `passing` block reads of any file through and makes every later
// one fail as a disc error would: a file that breaks off part-way.
class FailingReads
{
public:
    explicit FailingReads(int passing);
    ~FailingReads();
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;

private:
    ReadBlockHook previous_;
};
// How many block reads load makes, so that a test can let all but the last one through.
int CountBlockReads(const std::function<void()>& load);

#pragma once
// Checks that a writer replaces a file safely: a write cut short (here by a file-size limit, as
// a full disc would) leaves the old file as it was, and a replacement swaps the file in one
// rename, never removing the old one first. Linux only (fork, setrlimit, inotify).

#include <csignal>
#include <functional>
#include <string>
#include <vector>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/string.h>

#include "TestSupport.h"

// Runs write in a forked child that may not make a file larger than limit bytes (SIGXFSZ
// ignored, so the write fails with EFBIG instead of killing it). True when the child ended.
inline bool RunWithFileSizeLimit(rlim_t limit, const std::function<void()>& write)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{limit, limit};
        setrlimit(RLIMIT_FSIZE, &cap);
        write();
        _exit(0);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status);
}

// While it lives, this process may not make a file larger than limit bytes: a write past it
// fails (EFBIG, SIGXFSZ ignored meanwhile) as a write to a full disc does. Only the soft limit is
// lowered, so it can be raised again.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit) : signal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        const rlimit cap{limit, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &cap);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*signal_)(int);
};

// What happened to the file at path while write ran.
struct ReplaceTrace
{
    bool removed = false;  // the name was unlinked at some moment (a moment with no file)
    bool replaced = false; // the name now belongs to another inode than before
    std::vector<std::string> created; // the names made in the folder meanwhile, as bytes
};

inline ReplaceTrace TraceReplace(const wxString& folder, const wxString& name, const std::function<void()>& write)
{
    ReplaceTrace trace;
    const std::string path = std::string(folder.fn_str()) + "/" + std::string(name.fn_str());
    struct stat before{};
    ::stat(path.c_str(), &before);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(watch, std::string(folder.fn_str()).c_str(), IN_DELETE | IN_CREATE);
    write();
    alignas(inotify_event) char events[65536];
    ssize_t got = 0;
    while ((got = read(watch, events, sizeof events)) > 0)
    {
        for (ssize_t at = 0; at < got;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->len > 0 && (event->mask & IN_CREATE) != 0)
                trace.created.emplace_back(event->name);
            else if (event->len > 0 && name == wxString(event->name, *wxConvFileName))
                trace.removed = true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    close(watch);
    struct stat after{};
    trace.replaced = ::stat(path.c_str(), &after) == 0 && after.st_ino != before.st_ino;
    return trace;
}

// How many files folder holds, so a test sees a temporary file left behind.
inline size_t FilesIn(const wxString& folder)
{
    wxArrayString files;
    return wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
}

// The checks every writer of a user's file must pass. write saves content of more than 8 KB at
// the path it is given.
inline void ExpectSafeReplace(const wxString& fileName, const std::function<void(const wxString& path)>& write)
{
    SCOPED_TRACE(fileName.utf8_string());
    TempFolder folder;
    const wxString path = folder.File(fileName);
    const std::string old = "the user's old list\n";
    ASSERT_TRUE(WriteWholeFile(path, old));

    // Cut short after 4 KB: the old file stays whole and nothing is left beside it.
    ASSERT_TRUE(RunWithFileSizeLimit(4096, [&] {
        wxLogNull quiet;
        write(path);
    }));
    EXPECT_EQ(ReadWholeFile(path), old);
    EXPECT_EQ(FilesIn(folder.Path()), 1u);

    // A complete write swaps the file in one step: a new inode under the name, never a moment
    // without it.
    const ReplaceTrace trace = TraceReplace(folder.Path(), fileName, [&] { write(path); });
    EXPECT_FALSE(trace.removed);
    EXPECT_TRUE(trace.replaced);
    EXPECT_GT(ReadWholeFile(path).size(), 8192u);
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

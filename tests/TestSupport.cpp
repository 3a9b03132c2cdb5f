#include "TestSupport.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <new>
#include <system_error>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

#include "Platform.h"

TempFolder::TempFolder()
{
    wxString base = wxFileName::CreateTempFileName("orvanta-test");
    wxRemoveFile(base);
    wxFileName::Mkdir(base, 0700);
    path_ = base;
}

TempFolder::~TempFolder()
{
    if (!path_.empty())
        wxFileName::Rmdir(path_, wxPATH_RMDIR_RECURSIVE);
}

std::string ReadWholeFile(const wxString& path)
{
    std::string bytes;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return bytes;
    char buffer[65536];
    size_t got = 0;
    while ((got = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    return bytes;
}

bool WriteWholeFile(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    if (!file.IsOpened())
        return false;
    // An empty string's data() must not reach fwrite as a null pointer.
    const bool written = bytes.empty() || file.Write(bytes.data(), bytes.size()) == bytes.size();
    return file.Close() && written;
}

namespace
{
void SkipCurrentTest(const std::string& why)
{
    GTEST_SKIP() << why;
}
} // namespace

bool Prerequisite(bool present, const std::string& what)
{
    if (present)
        return true;
    const char* ci = std::getenv("ORVANTA_CI");
    // A fatal failure, so that a fixture's SetUp that returns on it keeps the test body from running.
    if (ci && *ci)
        [&] { FAIL() << what << " is missing, and CI needs every test to run (scripts/setup.sh installs it)"; }();
    else
        SkipCurrentTest(what + " is missing");
    return false;
}

bool HasProgram(const wxString& name)
{
    wxPathList paths;
    paths.AddEnvList("PATH");
    return !paths.FindAbsoluteValidPath(name).empty();
}

bool ProgramPrerequisite(const wxString& name)
{
    return Prerequisite(HasProgram(name), "the program " + name.ToStdString());
}

bool RanAsUnprivilegedChild()
{
    if (::geteuid() != 0)
        return false;
    // A root folder that other users cannot enter (some chroots are made so) stops any
    // unprivileged program before it starts: nothing to learn from the child there.
    struct stat root = {};
    if (::stat("/", &root) != 0 || (root.st_mode & S_IXOTH) == 0)
    {
        SkipCurrentTest("the root folder is closed to other users, so no unprivileged child can run");
        return true;
    }
    namespace fs = std::filesystem;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(test->test_suite_name()) + "." + test->name();

    // The build tree may lie below a folder that user cannot enter: the child runs a copy of this
    // program from a folder it can, with a scratch folder of its own for temporary files.
    TempFolder folder;
    const fs::path base(folder.Path().fn_str().data());
    const fs::path exe = base / "unprivileged-test";
    const fs::path scratch = base / "tmp";
    std::error_code error;
    fs::copy_file("/proc/self/exe", exe, error);
    EXPECT_FALSE(error) << "copying the test program: " << error.message();
    fs::create_directory(scratch, error);
    EXPECT_FALSE(error) << error.message();
    ::chmod(base.c_str(), 0755);
    ::chmod(exe.c_str(), 0755);
    ::chmod(scratch.c_str(), 0777);

    const std::string command = "TMPDIR='" + scratch.string() +
                                "' setpriv --reuid=65534 --regid=65534 --clear-groups '" + exe.string() +
                                "' --gtest_filter='" + filter + "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, got);
        EXPECT_EQ(::pclose(pipe), 0) << command << "\n" << output;
    }
    else
    {
        ADD_FAILURE() << "could not start: " << command;
    }
    // A child that skipped or ran no test passed nothing.
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    return true;
}

wxString ArtefactPath(const wxString& name)
{
    wxFileName path(ProgramFolder(), name);
    path.RemoveLastDir();
    path.AppendDir("test-artifacts");
    wxFileName::Mkdir(path.GetPath(), 0755, wxPATH_MKDIR_FULL);
    return path.GetFullPath();
}

namespace
{
// The address space in use now, in bytes (VmSize); 0 when unknown.
unsigned long long AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key)
    {
        if (key == "VmSize:")
        {
            unsigned long long kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

constexpr bool kAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif
} // namespace

bool RunBounded(const std::function<bool()>& body, unsigned long extraMegabytes, unsigned seconds, std::string& why)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
    {
        why = "fork failed";
        return false;
    }
    if (child == 0)
    {
        if (!kAddressSanitizer)
        {
            const rlim_t limit = AddressSpaceInUse() + (static_cast<rlim_t>(extraMegabytes) << 20);
            const struct rlimit bound = {limit, limit};
            ::setrlimit(RLIMIT_AS, &bound);
        }
        ::alarm(kAddressSanitizer ? seconds * 5 : seconds);
        int code = 1;
        try
        {
            code = body() ? 0 : 1;
        }
        catch (const std::bad_alloc&)
        {
            code = 2;
        }
        catch (...)
        {
            code = 3;
        }
        ::_exit(code);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFEXITED(status))
    {
        const int code = WEXITSTATUS(status);
        why = code == 0 ? "" : code == 1 ? "the check failed in the child" : code == 2 ? "out of memory" : "an exception";
        return code == 0;
    }
    why = WIFSIGNALED(status) ? (WTERMSIG(status) == SIGALRM ? "out of time" : "killed by signal " + std::to_string(WTERMSIG(status)))
                              : "ended oddly";
    return false;
}

namespace
{
int readsLeft = 0;
int readsCounted = 0;
} // namespace

FailingReads::FailingReads(int passing)
{
    readsLeft = passing;
    previous_ = SetReadBlockHook([] { return readsLeft-- > 0; });
}

FailingReads::~FailingReads()
{
    SetReadBlockHook(previous_);
}

int CountBlockReads(const std::function<void()>& load)
{
    readsCounted = 0;
    const ReadBlockHook previous = SetReadBlockHook([] { return ++readsCounted > 0; });
    load();
    SetReadBlockHook(previous);
    return readsCounted;
}

const std::vector<LineEndName>& LineEndNames()
{
    static const std::vector<LineEndName> names{
        {"CR\r\nLF", "CR LF"},
        {wxString::FromUTF8("Line\u2028Separator"), "Line Separator"},
        {"A\vB\fC", "A B C"},
        {"\nEPH breaks\n", "EPH breaks"},
        {wxString::FromUTF8("250\u2028"), "250"},
        {wxString::FromUTF8("\r\n\u2029Both ends\u0085"), "Both ends"},
    };
    return names;
}

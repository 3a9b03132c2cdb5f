// Every file the program writes replaces the user's file whole or not at all: satellite and
// element-set lists, the shared byte writer, the element-set download's temporary file. Where
// the target is no plain file (a link, a pipe, a device), the writer does what that name means.

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "FileCommon.h"
#include "FileReplaceChecks.h"
#include "OutputFile.h"
#include "Platform.h"
#include "SatList.h"
#include "TLEList.h"
#include "TestSupport.h"

namespace
{

SatList ManySatellites()
{
    SatList list;
    for (int i = 0; i < 600; ++i)
        list.Add({i * 0.5, wxString::Format("SATELLITE NUMBER %d", i)});
    return list;
}

TLEList ManyElementSets()
{
    TLEList list;
    for (int i = 0; i < 100; ++i)
        list.push_back({wxString::Format("SAT %d", i),
                        "1 28884U 05041A   24001.50000000  .00000000  00000-0  00000-0 0  9990",
                        "2 28884   0.0100  90.0000 0001000 270.0000  90.0000  1.00270000 12345"});
    return list;
}

} // namespace

TEST(FileWriteSafety, ListWritersKeepTheOldFileUnlessTheNewOneIsComplete)
{
    const SatList satellites = ManySatellites();
    TLEList elementSets = ManyElementSets();
    ExpectSafeReplace("sats.csv", [&](const wxString& path) { satellites.SaveFile(path); });
    ExpectSafeReplace("sats.txt", [&](const wxString& path) { satellites.SaveFile(path); });
    ExpectSafeReplace("sets.tle", [&](const wxString& path) { elementSets.SaveFile(path, wxString()); });
    ExpectSafeReplace("bytes.bin", [](const wxString& path) { WriteFileBytes(path, std::string(20000, 'x')); });
}

TEST(FileWriteSafety, ReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask)
{
    TempFolder folder;
    const wxString kept = folder.File("kept.txt");
    ASSERT_TRUE(WriteWholeFile(kept, "old"));
    ASSERT_EQ(chmod(kept.fn_str(), 0640), 0);
    ASSERT_EQ(WriteFileBytes(kept, "new"), FileWriteResult::kComplete);
    struct stat info{};
    ASSERT_EQ(stat(kept.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    const mode_t previous = umask(027);
    const wxString fresh = folder.File("fresh.txt");
    const FileWriteResult result = WriteFileBytes(fresh, "new");
    umask(previous);
    ASSERT_EQ(result, FileWriteResult::kComplete);
    ASSERT_EQ(stat(fresh.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(FileWriteSafety, TemporaryFileIsMadeNewAndNeverThroughALink)
{
    TempFolder folder;
    const wxString path = folder.File("list.txt");
    // Links at every name a predictable scheme would pick, all pointing at a file that does not
    // exist yet: none of them may be written through.
    const wxString victim = folder.File("victim");
    for (const char* suffix : {".part", ".0.part", ".1.part", ".tmp", "~"})
        ASSERT_EQ(symlink(victim.fn_str(), (path + suffix).fn_str()), 0);
    OutputFile file(path);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(file.Write("new", 3));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_FALSE(wxFileName::Exists(victim));
}

TEST(FileWriteSafety, TargetsThatTakeNoFileAreRefusedAndDevicesAreWrittenInPlace)
{
    TempFolder folder;
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("folder")));
    const struct
    {
        wxString path;
        FileWriteResult result;
    } cases[] = {
        {folder.Path() + "/missing/list.txt", FileWriteResult::kOpenFailed},
        {folder.File("folder"), FileWriteResult::kOpenFailed},
        {"/dev/full", FileWriteResult::kWriteFailed},
        {"/dev/null", FileWriteResult::kComplete},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WriteFileBytes(c.path, "bytes"), c.result) << c.path;
    // Nothing was left beside the folder that refused.
    EXPECT_EQ(FilesIn(folder.Path()), 0u);
}

TEST(FileWriteSafety, ALinkToTheFileStaysALinkAndTheFileItNamesIsReplaced)
{
    TempFolder folder;
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("real")));
    const wxString real = folder.Path() + "/real/list.txt";
    const wxString link = folder.File("list.txt");
    ASSERT_TRUE(WriteWholeFile(real, "old"));
    ASSERT_EQ(symlink(real.fn_str(), link.fn_str()), 0);
    ASSERT_EQ(WriteFileBytes(link, "new"), FileWriteResult::kComplete);
    EXPECT_TRUE(wxFileName::Exists(link, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW));
    EXPECT_EQ(ReadWholeFile(real), "new");
    EXPECT_EQ(FilesIn(folder.Path() + "/real"), 1u);
}

// The temporary file lies beside the target under a name of its own: a name of the longest
// length a folder takes must still be writable, and replaceable. Where the temporary name is
// cut short, it is cut between letters: Linux takes any bytes, but a name that is no UTF-8 shows
// garbled in the file manager and cannot be typed.
TEST(FileWriteSafety, NamesUpToTheLongestAFolderTakesAreWritten)
{
    TempFolder folder;
    std::string twoByteLetters;
    for (int i = 0; i < 127; ++i)
        twoByteLetters += "\xC3\xA9"; // U+00E9
    const std::string names[] = {
        std::string(243, 'a') + ".csv", // 247 bytes
        std::string(251, 'b') + ".txt", // 255 bytes
        twoByteLetters + "x",           // 255 bytes, a cut inside a letter would break it
    };
    for (const std::string& name : names)
    {
        const wxString path = folder.File(wxString::FromUTF8(name));
        SCOPED_TRACE(name.size());
        ASSERT_EQ(WriteFileBytes(path, "first"), FileWriteResult::kComplete);
        const ReplaceTrace trace = TraceReplace(folder.Path(), wxString::FromUTF8(name), [&] {
            ASSERT_EQ(WriteFileBytes(path, "second"), FileWriteResult::kComplete);
        });
        EXPECT_EQ(ReadWholeFile(path), "second");
        ASSERT_EQ(trace.created.size(), 1u);
        const std::string& temporary = trace.created[0];
        EXPECT_LE(temporary.size(), 255u);
        EXPECT_EQ(std::string(wxString::FromUTF8(temporary).utf8_str()), temporary) << "not whole UTF-8 letters";
    }
    EXPECT_EQ(FilesIn(folder.Path()), std::size(names));
}

// A pipe at the target's name would wait for a reader for ever, or send the file to whoever
// reads it; a socket takes no file. Both are refused at once and the message says why.
TEST(FileWriteSafety, PipesAndSocketsAreRefusedAtOnceWithTheReason)
{
    TempFolder folder;
    const wxString pipe = folder.File("pipe.csv");
    ASSERT_EQ(mkfifo(pipe.fn_str(), 0600), 0);
    const wxString socketPath = folder.File("socket.csv");
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.fn_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const wxString linkToPipe = folder.File("link.csv");
    ASSERT_EQ(symlink(pipe.fn_str(), linkToPipe.fn_str()), 0);

    const struct
    {
        const char* what;
        wxString path;
        bool reader; // a reader holds the pipe open, so opening it for writing would not wait
    } cases[] = {
        {"pipe with a reader", pipe, true},
        {"pipe without a reader", pipe, false},
        {"link to a pipe", linkToPipe, false},
        {"socket", socketPath, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int reader = c.reader ? open(pipe.fn_str(), O_RDONLY | O_NONBLOCK) : -1;
        // In a child stopped after ten seconds: a writer that waits for a reader fails the test
        // instead of hanging it.
        std::string why;
        EXPECT_TRUE(RunBounded(
            [&] {
                LogCapture log;
                const bool saved = SaveFileBytes(c.path, "bytes");
                return !saved && log.entries.size() == 1 &&
                       log.entries[0].text == "Error - Not a regular file (a device, a pipe or a socket):\n" + c.path;
            },
            64, 10, why))
            << why;
        if (reader >= 0)
        {
            char byte = 0;
            EXPECT_LE(read(reader, &byte, 1), 0) << "the pipe was written";
            close(reader);
        }
    }
    close(listening);
    // The pipe, its link and the socket: nothing was left beside them.
    EXPECT_EQ(FilesIn(folder.Path()), 3u);
}

// A link that names a file not made yet is kept, as a link to a file that exists is: the file
// appears where the link points, through any chain of links, relative ones read from the folder
// of the link that holds them.
TEST(FileWriteSafety, ALinkToAFileNotYetThereStaysALink)
{
    TempFolder folder;
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("real")));
    ASSERT_EQ(symlink("last.txt", (folder.Path() + "/real/next.txt").fn_str()), 0);
    const struct
    {
        const char* link;
        wxString pointsTo;
        const char* written; // under folder
    } cases[] = {
        {"absolute.txt", folder.Path() + "/real/absolute.txt", "real/absolute.txt"},
        {"relative.txt", "real/relative.txt", "real/relative.txt"},
        {"chain.txt", "real/next.txt", "real/last.txt"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.link);
        const wxString link = folder.File(c.link);
        ASSERT_EQ(symlink(c.pointsTo.fn_str(), link.fn_str()), 0);
        ASSERT_EQ(WriteFileBytes(link, "new"), FileWriteResult::kComplete);
        EXPECT_TRUE(wxFileName::Exists(link, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW));
        EXPECT_EQ(ReadWholeFile(folder.Path() + "/" + c.written), "new");
    }
    // The three links, the files they name and the chain's second link; no temporary file.
    EXPECT_EQ(FilesIn(folder.Path()), 3u);
    EXPECT_EQ(FilesIn(folder.Path() + "/real"), 4u);
}

// A file another user owns (one saved by root, say) keeps its owner and group when replaced, as
// far as the system lets the writer give them. Root gives both. An ordinary user gives only a
// group of their own: that path runs in an unprivileged child, on a file root made for it in a
// folder whose new files take another group (set-group-ID), so only the writer's own step can
// give the file its old group back.
TEST(FileWriteSafety, ReplacedFileKeepsItsOwnerWhereTheSystemAllows)
{
    static const char* const kGroupOnlyFolder = "ORVANTA_TEST_GROUP_ONLY_FOLDER";
    const uid_t nobody = 65534;
    if (geteuid() != 0)
    {
        const char* shared = std::getenv(kGroupOnlyFolder);
        if (shared == nullptr)
            GTEST_SKIP() << "only root may give a file to another user";
        const wxString path = wxString(shared) + "/owned.txt";
        ASSERT_EQ(WriteFileBytes(path, "new"), FileWriteResult::kComplete);
        struct stat info{};
        ASSERT_EQ(stat(path.fn_str(), &info), 0);
        EXPECT_EQ(info.st_uid, geteuid()); // only root gives a file away
        EXPECT_EQ(info.st_gid, nobody);    // not the folder's group, which the new file took
        EXPECT_EQ(info.st_mode & 07777, 0664u);
        EXPECT_EQ(ReadWholeFile(path), "new");
        return;
    }
    TempFolder folder;
    const wxString path = folder.File("owned.txt");
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    ASSERT_EQ(chown(path.fn_str(), 4321, 8765), 0);
    ASSERT_EQ(chmod(path.fn_str(), 0640), 0);
    ASSERT_EQ(WriteFileBytes(path, "new"), FileWriteResult::kComplete);
    struct stat info{};
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadWholeFile(path), "new");

    // Root's file in nobody's group, in a folder anyone may write whose new files take group 8765.
    const wxString shared = folder.File("shared");
    ASSERT_TRUE(wxFileName::Mkdir(shared));
    ASSERT_EQ(chmod(folder.Path().fn_str(), 0755), 0);
    ASSERT_EQ(chown(shared.fn_str(), 0, 8765), 0);
    ASSERT_EQ(chmod(shared.fn_str(), 02777), 0);
    const wxString owned = shared + "/owned.txt";
    ASSERT_TRUE(WriteWholeFile(owned, "old"));
    ASSERT_EQ(chown(owned.fn_str(), 0, nobody), 0);
    ASSERT_EQ(chmod(owned.fn_str(), 0664), 0);
    setenv(kGroupOnlyFolder, shared.fn_str(), 1);
    RanAsUnprivilegedChild();
    unsetenv(kGroupOnlyFolder);
}

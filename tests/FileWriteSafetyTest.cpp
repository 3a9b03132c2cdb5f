// Every file the program writes replaces the user's file whole or not at all: satellite and
// element-set lists, the shared byte writer, the element-set download's temporary file.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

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

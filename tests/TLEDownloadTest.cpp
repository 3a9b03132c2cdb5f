/*
 * Checks DownloadTLEFile, which requests the element-set server's base address plus kPath, writes
 * the reply to the given path and reports the outcome in the log, and TLEDownloadName, which
 * builds a dated default name. The fixture points the shared web settings at a LocalHttpServer
 * whose replies each test sets per path, and restores the settings afterwards. Tests check the
 * saved bytes, the single success or error message, and the folder contents, so that a failed
 * download leaves an earlier file untouched and no temporary file behind.
 */
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/dir.h>

#include "LocalHttpServer.h"
#include "TLEDownload.h"
#include "TestSupport.h"
#include "WebRequest.h"

namespace
{

// The request path appended to the server base; failure messages quote the base plus this path as
// the address.
const std::string kPath = "/NORAD/elements/geo.txt";

class TLEDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved here and restored in TearDown, because CurrentWebSettings is shared and later
        // tests expect it unchanged.
        saved_ = CurrentWebSettings();
        CurrentWebSettings().elementSetServer = server.Base();
        // Caps each download at two seconds, so a case that gets no reply fails quickly rather
        // than holding the test.
        CurrentWebSettings().totalTimeoutMs = 2000;
    }
    void TearDown() override { CurrentWebSettings() = saved_; }

    // The files of the folder, so a test sees a partial download left behind.
    size_t FileCount() const
    {
        wxArrayString files;
        // GetAllFiles counts recursively; a count of one after a download means the target alone,
        // with no temporary file left.
        return wxDir::GetAllFiles(folder.Path(), &files);
    }

    LocalHttpServer server;
    TempFolder folder;

private:
    WebSettings saved_;
};

// The real file as the service sends it (CR LF), its lines as saved (LF).
std::string WithLineFeeds(std::string text)
{
    // Drops every CR, so it only suits text whose CRs all precede an LF, as in the served file.
    std::string out;
    for (char c : text)
        if (c != '\r')
            out += c;
    return out;
}

} // namespace

TEST(TLEDownload, SuggestedNameCarriesTheDate)
{
    // The date is formatted year-month-day with a zero-padded month and day, as the January case
    // shows.
    EXPECT_EQ(TLEDownloadName(wxDateTime(13, wxDateTime::Dec, 2026)), "Celestrak-Norad-Geostationary-2026-12-13");
    EXPECT_EQ(TLEDownloadName(wxDateTime(1, wxDateTime::Jan, 2027)), "Celestrak-Norad-Geostationary-2027-01-01");
}

TEST_F(TLEDownloadTest, SavesTheReplyLineByLineWithoutByteOrderMark)
{
    const std::string real = ReadWholeFile(TestDataFile("tle") + "/geo-2026-08.txt");
    ASSERT_NE(real.find("\r\n"), std::string::npos);
    // The first element line ends in CR LF and the second has no line end; the expected saved text
    // adds the missing final LF.
    const std::string elements = "1 19548U 88091B   26234.18529962 -.00000296  00000+0  00000+0 0  9998\r\n"
                                 "2 19548  12.5525 340.5571 0036977 353.5868  14.1011  1.00267569126052";
    struct Case
    {
        const char* what;
        std::string reply;
        std::string saved;
    };
    // Each reply maps to the bytes expected on disk: CR LF and a lone CR become LF, a leading
    // byte-order mark is dropped, and a name byte that is not valid UTF-8 is stored in a two-byte
    // UTF-8 form.
    const Case cases[] = {
        {"CR LF", real, WithLineFeeds(real)},
        {"byte-order mark", "\xEF\xBB\xBF" + real, WithLineFeeds(real)},
        {"a lone CR, last line unended", "A\r" + WithLineFeeds(elements), "A\n" + WithLineFeeds(elements) + "\n"},
        {"code page", "SAT E\xE9\r\n" + elements, "SAT E\xC3\xA9\n" + WithLineFeeds(elements) + "\n"},
    };
    for (const auto& c : cases)
    {
        // Status 200 with the case's body and no redirect target; the same file name is reused, so
        // each case overwrites the previous case's download.
        server.Set(kPath, {200, c.reply, {}, false});
        const wxString path = folder.File("geo.tle");
        LogCapture log;
        EXPECT_TRUE(DownloadTLEFile(path)) << c.what << log.AllText();
        EXPECT_EQ(ReadWholeFile(path), c.saved) << c.what;
        EXPECT_EQ(log.ErrorCount(), 0u) << c.what;
        ASSERT_FALSE(log.entries.empty());
        EXPECT_EQ(log.entries.back().level, wxLOG_Message);
        EXPECT_EQ(log.entries.back().text, "TLE file succesfully downloaded to:\n\n" + path + "\n");
        EXPECT_EQ(FileCount(), 1u) << c.what;
    }
}

TEST_F(TLEDownloadTest, AFailedDownloadLeavesTheOldFile)
{
    const wxString path = folder.File("geo.tle");
    const std::string old = "the old element sets\n";
    // /moved answers 302 with kPath as the target, which the root serves with the real file, so
    // that case succeeds through the redirect.
    server.Set("/moved" + kPath, {302, "", kPath, false});
    server.Set(kPath, {200, ReadWholeFile(TestDataFile("tle") + "/geo-2026-08.txt"), {}, false});
    server.Set("/html" + kPath, {200, "<html><body>Service unavailable</body></html>\n", {}, false});
    server.Set("/empty" + kPath, {200, "", {}, false});
    server.Set("/bad-checksum" + kPath,
               {200,
                "SAT\n1 19548U 88091B   26234.18529962 -.00000296  00000+0  00000+0 0  9997\n"
                "2 19548  12.5525 340.5571 0036977 353.5868  14.1011  1.00267569126052\n",
                {},
                false});
    server.Set("/silent" + kPath, {200, "", {}, true});
    // A full address on a port nothing listens on, so the connection is refused.
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort());
    struct Case
    {
        std::string server;
        bool saved;
        wxString error; // %1 the address, %2 the file
    };
    const Case cases[] = {
        {"/moved", true, ""},
        {"/missing", false, "An error occurred during negotiation: %1"},
        {"/html", false, "The reply from %1 holds no valid two-line element set; %2 was left as it was."},
        {"/bad-checksum", false, "The reply from %1 holds no valid two-line element set; %2 was left as it was."},
        {"/empty", false, "The reply from %1 was empty; %2 was left as it was."},
        {"/silent", false, "Connection error: %1"},
        {refused, false, "Connection error: %1"},
    };
    for (const auto& c : cases)
    {
        // Entries starting with '/' are placed under the local server's base; the refused address
        // is used as given.
        const std::string base = c.server[0] == '/' ? server.Base() + c.server : c.server;
        CurrentWebSettings().elementSetServer = base;
        ASSERT_TRUE(WriteWholeFile(path, old));
        LogCapture log;
        EXPECT_EQ(DownloadTLEFile(path), c.saved) << c.server;
        EXPECT_EQ(FileCount(), 1u) << c.server;
        if (c.saved)
        {
            EXPECT_NE(ReadWholeFile(path), old);
            continue;
        }
        EXPECT_EQ(ReadWholeFile(path), old) << c.server;
        ASSERT_EQ(log.ErrorCount(), 1u) << c.server << log.AllText();
        wxString expected = c.error;
        // The expected text names the full requested address, e.g. base + "/html" + kPath, and the
        // target path.
        expected.Replace("%1", wxString::FromUTF8(base + kPath));
        expected.Replace("%2", path);
        EXPECT_EQ(log.entries.back().text, expected) << c.server;
        EXPECT_EQ(log.AllText().Find("succesfully"), wxNOT_FOUND) << c.server;
    }
}

TEST_F(TLEDownloadTest, AFolderThatTakesNoFileCostsNoRequest)
{
    // The folder part does not exist, so the file cannot be created; the download must fail before
    // contacting the server.
    const wxString path = folder.Path() + "/missing/geo.tle";
    LogCapture log;
    EXPECT_FALSE(DownloadTLEFile(path));
    EXPECT_EQ(server.RequestCount(), 0);
    ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_NE(log.entries.back().text.Find(path), wxNOT_FOUND);
}

TEST_F(TLEDownloadTest, TemporaryFileIsNeverMadeThroughALinkAtItsName)
{
    server.Set(kPath, {200, ReadWholeFile(TestDataFile("tle") + "/geo-2026-08.txt"), {}, false});
    const wxString path = folder.File("geo.tle");
    // A dangling link where a download in progress would be expected: following it would create
    // (and later move away) a file wherever it points.
    const wxString elsewhere = folder.File("elsewhere.txt");
    ASSERT_EQ(symlink(elsewhere.fn_str(), (path + ".0.part").fn_str()), 0);
    LogCapture log;
    EXPECT_TRUE(DownloadTLEFile(path)) << log.AllText();
    // Nothing may appear at the link's target, so the download has to use another temporary name.
    EXPECT_FALSE(wxFileName::Exists(elsewhere));
    EXPECT_EQ(ReadWholeFile(path), WithLineFeeds(ReadWholeFile(TestDataFile("tle") + "/geo-2026-08.txt")));
    // The link stays a link, and nothing else is left behind.
    EXPECT_TRUE(wxFileName::Exists(path + ".0.part", wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW));
    // The two entries are the saved file and the untouched link.
    EXPECT_EQ(FileCount(), 2u);
}

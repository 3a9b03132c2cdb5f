#include <vector>

#include <gtest/gtest.h>

#include "CheckUpdates.h"
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "WebRequest.h"

namespace
{

// Points the update server of the program's settings at a local server while it lives.
class UpdateServerScope
{
public:
    explicit UpdateServerScope(const std::string& base) : saved_(CurrentWebSettings())
    {
        CurrentWebSettings().updateServer = base;
        CurrentWebSettings().totalTimeoutMs = 2000;
    }
    ~UpdateServerScope() { CurrentWebSettings() = saved_; }

private:
    WebSettings saved_;
};

// The messages a user sees: the program's log level discards debug messages.
std::vector<LogCapture::Entry> Shown(const LogCapture& log)
{
    std::vector<LogCapture::Entry> shown;
    for (const auto& e : log.entries)
        if (e.level != wxLOG_Debug && e.level != wxLOG_Trace)
            shown.push_back(e);
    return shown;
}

} // namespace

TEST(CheckUpdates, ServerLinesAgainstVersion44)
{
    using Outcome = CheckUpdates::Outcome;
    struct Case
    {
        std::string file;
        Outcome outcome;
        wxString latest;
        wxString message; // the one message logged, none for a newer version
    };
    const wxString upToDate = "Orvanta is up to date.";
    const wxString none = "No updates found.";
    const Case cases[] = {
        {"Orvanta,4.5\n", Outcome::kNewer, "4.5", ""},
        {"Orvanta,4.4\n", Outcome::kUpToDate, "4.4", upToDate},
        {"Orvanta,4.40\n", Outcome::kUpToDate, "4.40", upToDate},
        {"Orvanta,4.10\n", Outcome::kUpToDate, "4.10", upToDate}, // numbers, not components
        {"Orvanta,4.3\n", Outcome::kUpToDate, "4.3", upToDate},
        {"Orvanta, 4.5 ,beta\n", Outcome::kNewer, "4.5", ""},
        {"Orvanta,\nOrvanta,4.5\n", Outcome::kNewer, "4.5", ""},
        {"OrvantaPro,9.1\nOrvanta,4.5\n", Outcome::kNewer, "9.1", ""}, // the key inside a longer name
        {"Orvanta,4.4a\n", Outcome::kNoUpdates, "4.4a", none},
        {"Other,1.0\r\nOrvanta,4.5\r\n", Outcome::kNewer, "4.5", ""},
        {"Other,1.0\rOrvanta,4.5\r", Outcome::kNewer, "4.5", ""},
        {"\xEF\xBB\xBFOrvanta,4.5\n", Outcome::kNewer, "4.5", ""},
        {"Orvanta \"planner, pro\",4.6,\"notes, more\"\n", Outcome::kNewer, "4.6", ""}, // quotes group
        {"orvanta,4.5\nOther,5.0\n", Outcome::kNoUpdates, "", none}, // the key is case-sensitive
        {"Orvanta,\n", Outcome::kNoUpdates, "", none},
        {"", Outcome::kNoUpdates, "", none},
    };
    LocalHttpServer server;
    UpdateServerScope scope(server.Base());
    for (const auto& c : cases)
    {
        server.Set("/soft/versions.txt", {200, c.file, {}, false});
        LogCapture log;
        wxString latest = "stale";
        EXPECT_EQ(CheckUpdates::Check("Orvanta", "4.4", latest), c.outcome) << c.file;
        EXPECT_EQ(latest, c.latest) << c.file;
        const auto shown = Shown(log);
        if (c.message.empty())
        {
            EXPECT_TRUE(shown.empty()) << c.file << log.AllText();
        }
        else
        {
            ASSERT_EQ(shown.size(), 1u) << c.file << log.AllText();
            EXPECT_EQ(shown[0].level, wxLOG_Message);
            EXPECT_EQ(shown[0].text, c.message) << c.file;
        }
    }
}

TEST(CheckUpdates, AFailedRequestGivesOnlyItsError)
{
    LocalHttpServer server;
    server.Set("/moved/soft/versions.txt", {302, "", "/soft/versions.txt", false});
    server.Set("/soft/versions.txt", {200, "Orvanta,4.5\n", {}, false});
    server.Set("/silent/soft/versions.txt", {200, "", {}, true});
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort());
    struct Case
    {
        std::string server;
        CheckUpdates::Outcome outcome;
        wxString message;
    };
    const Case cases[] = {
        {server.Base() + "/moved", CheckUpdates::Outcome::kNewer, ""},
        {server.Base() + "/gone", CheckUpdates::Outcome::kFailed, "An error occurred during negotiation: %s"},
        {refused, CheckUpdates::Outcome::kFailed, "Connection error: %s"},
        {server.Base() + "/silent", CheckUpdates::Outcome::kFailed, "Connection error: %s"},
        {"gopher://127.0.0.1", CheckUpdates::Outcome::kFailed, "Found no protocol which can get this URL: %s"},
    };
    for (const auto& c : cases)
    {
        UpdateServerScope scope(c.server);
        LogCapture log;
        wxString latest;
        EXPECT_EQ(CheckUpdates::Check("Orvanta", "4.4", latest), c.outcome) << c.server;
        if (c.message.empty())
            continue;
        const wxString address = wxString::FromUTF8(c.server) + "/soft/versions.txt";
        const auto shown = Shown(log);
        ASSERT_EQ(shown.size(), 1u) << c.server << log.AllText();
        EXPECT_EQ(shown[0].level, wxLOG_Error);
        EXPECT_EQ(shown[0].text, wxString::Format(c.message, address));
    }
}

TEST(CheckUpdates, ErrorMessagesOfEveryState)
{
    const wxString address = "http://example.invalid/soft/versions.txt";
    const std::pair<WebError, wxString> cases[] = {
        {WebError::kNone, ""},
        {WebError::kUrlSyntax, "Syntax error in the URL string: "},
        {WebError::kNoProtocol, "Found no protocol which can get this URL: "},
        {WebError::kNoHost, "A valid host name is required for this protocol: "},
        {WebError::kNoPath, "A valid path is required for this protocol: "},
        {WebError::kConnection, "Connection error: "},
        {WebError::kNegotiation, "An error occurred during negotiation: "},
        {WebError::kCancelled, ""},
    };
    for (const auto& [error, message] : cases)
    {
        LogCapture log;
        WebReply reply;
        reply.error = error;
        CheckUpdates::ErrorMessageWxURL(reply, address);
        if (message.empty())
        {
            EXPECT_EQ(log.ErrorCount(), 0u) << message;
        }
        else
        {
            ASSERT_EQ(log.ErrorCount(), 1u) << message;
            EXPECT_EQ(log.entries.back().text, message + address);
        }
    }
}

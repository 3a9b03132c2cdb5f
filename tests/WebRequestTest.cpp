#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "WebRequest.h"

namespace
{

// Short limits, so a server that never answers costs a test about a second.
WebSettings TestSettings()
{
    WebSettings settings;
    settings.connectTimeoutMs = 2000;
    settings.totalTimeoutMs = 1000;
    settings.maxReplyBytes = 1000;
    settings.maxRedirects = 3;
    return settings;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST(WebRequest, AddressesRefusedBeforeAnyConnection)
{
    struct Case
    {
        const char* url;
        WebError error;
    };
    const Case cases[] = {
        {"", WebError::kUrlSyntax},
        {"not an address", WebError::kUrlSyntax},
        {"://127.0.0.1/x", WebError::kUrlSyntax},
        {"http://127.0.0.1:99999/x", WebError::kUrlSyntax},
        {"ftp://127.0.0.1/x", WebError::kNoProtocol},
        {"file:///etc/passwd", WebError::kNoProtocol},
        {"http:///x", WebError::kNoHost},
        {"https://", WebError::kNoHost},
        {"http://127.0.0.1", WebError::kNoPath},
        {"http://127.0.0.1?x=1", WebError::kNoPath},
    };
    for (const auto& c : cases)
    {
        const WebReply reply = WebGet(c.url, TestSettings());
        EXPECT_EQ(reply.error, c.error) << c.url;
        EXPECT_TRUE(reply.body.empty()) << c.url;
    }
}

TEST(WebRequest, AnswersFromALocalServer)
{
    LocalHttpServer server;
    server.Set("/ok", {200, "line 1\r\nline 2\r\n", {}, false});
    server.Set("/moved", {302, "", "/ok", false});
    server.Set("/moved-twice", {301, "", server.Base() + "/moved", false});
    server.Set("/loop", {302, "", "/loop", false});
    server.Set("/elsewhere", {302, "", "ftp://127.0.0.1/x", false});
    server.Set("/large", {200, std::string(1001, 'x'), {}, false});
    server.Set("/just-fits", {200, std::string(1000, 'x'), {}, false});
    server.Set("/error", {500, "failure page", {}, false});
    struct Case
    {
        const char* path;
        WebError error;
        long status;
        std::string body;
    };
    const Case cases[] = {
        {"/ok", WebError::kNone, 200, "line 1\r\nline 2\r\n"},
        {"/moved", WebError::kNone, 200, "line 1\r\nline 2\r\n"},
        {"/moved-twice", WebError::kNone, 200, "line 1\r\nline 2\r\n"},
        {"/missing", WebError::kNegotiation, 404, ""},
        {"/error", WebError::kNegotiation, 500, ""},
        {"/loop", WebError::kNegotiation, 302, ""},      // more redirects than allowed
        {"/elsewhere", WebError::kNegotiation, 302, ""}, // a redirect to a scheme not spoken
        {"/large", WebError::kNegotiation, 200, ""},     // over the reply limit
        {"/just-fits", WebError::kNone, 200, std::string(1000, 'x')},
    };
    for (const auto& c : cases)
    {
        const WebReply reply = WebGet(server.Base() + c.path, TestSettings());
        EXPECT_EQ(reply.error, c.error) << c.path << ": " << reply.detail;
        EXPECT_EQ(reply.status, c.status) << c.path;
        EXPECT_EQ(reply.body, c.body) << c.path;
        if (c.error != WebError::kNone)
        {
            EXPECT_FALSE(reply.detail.empty()) << c.path;
        }
    }
}

TEST(WebRequest, NoServerAndASilentServerAreConnectionErrors)
{
    const auto start = std::chrono::steady_clock::now();
    const WebReply refused =
        WebGet("http://127.0.0.1:" + std::to_string(LocalHttpServer::UnusedPort()) + "/x", TestSettings());
    EXPECT_EQ(refused.error, WebError::kConnection) << refused.detail;

    LocalHttpServer server;
    server.Set("/silent", {200, "", {}, true});
    const WebReply silent = WebGet(server.Base() + "/silent", TestSettings());
    EXPECT_EQ(silent.error, WebError::kConnection) << silent.detail;
    // The total limit of the settings (1 s) ends the wait, not the server.
    EXPECT_LT(SecondsSince(start), 5.0);
}

TEST(WebRequest, CancelStopsAWaitingRequest)
{
    LocalHttpServer server;
    server.Set("/silent", {200, "", {}, true});
    WebSettings settings = TestSettings();
    settings.totalTimeoutMs = 20000;
    std::atomic<bool> cancel{false};
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const WebReply reply = WebGet(server.Base() + "/silent", settings, &cancel);
    canceller.join();
    EXPECT_EQ(reply.error, WebError::kCancelled);
    EXPECT_LT(SecondsSince(start), 5.0);
}

TEST(WebRequest, HttpsChecksTheCertificate)
{
    TempFolder folder;
    ASSERT_TRUE(WriteWholeFile(folder.File("reply.txt"), "over TLS\n"));
    LocalHttpsServer server(std::string(folder.Path().utf8_str()));
    ASSERT_TRUE(server.Ok()) << server.Problem();

    // Signed by itself, so the system's certificate store does not vouch for it.
    WebSettings settings = TestSettings();
    settings.totalTimeoutMs = 5000;
    const WebReply refused = WebGet(server.Base() + "/reply.txt", settings);
    EXPECT_EQ(refused.error, WebError::kNegotiation) << refused.detail;
    EXPECT_TRUE(refused.body.empty());

    settings.caFile = server.CertificateFile();
    const WebReply trusted = WebGet(server.Base() + "/reply.txt", settings);
    EXPECT_EQ(trusted.error, WebError::kNone) << trusted.detail;
    EXPECT_EQ(trusted.body, "over TLS\n");
}

TEST(WebRequest, HttpsRequestFollowsOnlyHttpsRedirects)
{
    TempFolder folder;
    LocalHttpServer plain;
    plain.Set("/page", {200, "in the clear\n", {}, false});
    LocalHttpsServer secure(std::string(folder.Path().utf8_str()), true);
    ASSERT_TRUE(secure.Ok()) << secure.Problem();
    const auto redirect = [](const std::string& to) {
        return "HTTP/1.0 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\n\r\n";
    };
    ASSERT_TRUE(WriteWholeFile(folder.File("page"), "HTTP/1.0 200 OK\r\nContent-Length: 9\r\n\r\nover TLS\n"));
    ASSERT_TRUE(WriteWholeFile(folder.File("to-http"), redirect(plain.Base() + "/page")));
    ASSERT_TRUE(WriteWholeFile(folder.File("to-https"), redirect(secure.Base() + "/page")));
    // The element-set service answers plain http with a redirect to https: that way up is open.
    plain.Set("/up", {301, "", secure.Base() + "/page", false});

    WebSettings settings = TestSettings();
    settings.caFile = secure.CertificateFile();
    settings.totalTimeoutMs = 5000;
    const struct
    {
        std::string url;
        WebError error;
        std::string body;
    } cases[] = {
        {secure.Base() + "/to-http", WebError::kNegotiation, ""},
        {secure.Base() + "/to-https", WebError::kNone, "over TLS\n"},
        {plain.Base() + "/up", WebError::kNone, "over TLS\n"},
    };
    for (const auto& c : cases)
    {
        const WebReply reply = WebGet(c.url, settings);
        EXPECT_EQ(reply.error, c.error) << c.url << ": " << reply.detail;
        EXPECT_EQ(reply.body, c.body) << c.url;
    }
    // The refused redirect never reached the plain server; only the request that started there did.
    EXPECT_EQ(plain.RequestCount(), 1);
}

#pragma once
// One web request: a GET over HTTP or HTTPS through libcurl, with the server's certificate
// checked, a bounded number of redirects, connect and total time limits and a bounded reply.
// Only a complete reply with status 200 counts as an answer. No display: the caller decides
// where the request runs and how the waiting shows.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

// The web servers and the limits of every request, kept in one place. The servers are base
// addresses (scheme, host and an optional port) to which the fixed paths are appended.
struct WebSettings
{
    std::string updateServer{"https://www.tarbenly.example"}; // serves "/soft/versions.txt"
    std::string elementSetServer{"https://celestrak.org"};   // serves "/NORAD/elements/geo.txt"
    std::string caFile;                                       // empty: the system's certificates
    long connectTimeoutMs = 15000;
    long totalTimeoutMs = 60000;
    std::size_t maxReplyBytes = 4 * 1024 * 1024;
    long maxRedirects = 5;
    std::string userAgent{"Orvanta"};
};

// The settings every request of the program uses; tests point the servers elsewhere.
WebSettings& CurrentWebSettings();

// Why a request gave no answer. The values 1 to 6 are the error states whose messages
// CheckUpdates::ErrorMessageWxURL logs; a cancelled request has no message.
enum class WebError
{
    kNone = 0,
    kUrlSyntax = 1,   // the address is malformed
    kNoProtocol = 2,  // a scheme other than http or https
    kNoHost = 3,      // no host name
    kNoPath = 4,      // nothing after the host, not even "/"
    kConnection = 5,  // no connection, no name resolution, or a time limit reached
    kNegotiation = 6, // anything else: TLS, a status other than 200, a reply too large...
    kCancelled = 7,   // the user stopped it
};

struct WebReply
{
    WebError error = WebError::kNone;
    long status = 0;    // the last HTTP status seen, 0 when none
    std::string body;   // the reply's bytes; empty unless error is kNone
    std::string detail; // what went wrong, in libcurl's words or ours
};

// GET of url with the given settings. When cancel is given and becomes true the request stops
// (within about a second) with kCancelled. Safe to call from any thread.
WebReply WebGet(const std::string& url, const WebSettings& settings, const std::atomic<bool>* cancel = nullptr);

// How a command fetches one address: the core passes WebGet with the current settings, the
// windows pass a fetch that keeps the program responsive while it waits.
using WebFetch = std::function<WebReply(const std::string& url)>;
WebReply DefaultWebFetch(const std::string& url);

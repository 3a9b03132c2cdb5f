#include "WebRequest.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <curl/curl.h>

namespace
{

struct Transfer
{
    std::string* body;
    std::size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* cancel;
};

size_t OnData(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->body->size() + bytes > transfer->maxBytes)
    {
        transfer->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    transfer->body->append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->cancel && transfer->cancel->load() ? 1 : 0;
}

// The checks libcurl's own parser is too lenient for ("http:///x" names host "x" there), in
// the order of the error states.
WebError CheckAddress(const std::string& url, std::string& detail)
{
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0)
    {
        detail = "no scheme";
        return WebError::kUrlSyntax;
    }
    std::string scheme = url.substr(0, schemeEnd);
    if (!std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '+' || c == '-' || c == '.';
        }))
    {
        detail = "malformed scheme";
        return WebError::kUrlSyntax;
    }
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https")
    {
        detail = "scheme " + scheme;
        return WebError::kNoProtocol;
    }
    const size_t hostStart = schemeEnd + 3;
    const size_t hostEnd = std::min(url.find_first_of("/?#", hostStart), url.size());
    if (hostEnd == hostStart)
    {
        detail = "no host";
        return WebError::kNoHost;
    }
    if (hostEnd == url.size() || url[hostEnd] != '/')
    {
        detail = "no path";
        return WebError::kNoPath;
    }
    CURLU* parsed = curl_url();
    if (!parsed)
    {
        detail = "out of memory";
        return WebError::kNegotiation;
    }
    const CURLUcode code = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
    curl_url_cleanup(parsed);
    if (code == CURLUE_NO_HOST)
    {
        detail = "no host";
        return WebError::kNoHost;
    }
    if (code != CURLUE_OK)
    {
        detail = curl_url_strerror(code);
        return WebError::kUrlSyntax;
    }
    return WebError::kNone;
}

WebError ErrorOf(CURLcode code)
{
    switch (code)
    {
    case CURLE_OK:
        return WebError::kNone;
    case CURLE_URL_MALFORMAT:
        return WebError::kUrlSyntax;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
        return WebError::kConnection;
    case CURLE_ABORTED_BY_CALLBACK:
        return WebError::kCancelled;
    default:
        return WebError::kNegotiation;
    }
}

// Sets one option unless an earlier one failed; result keeps the first failure.
template <typename T>
void SetOption(CURL* curl, CURLoption option, T value, CURLcode& result)
{
    if (result == CURLE_OK)
        result = curl_easy_setopt(curl, option, value);
}

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

WebSettings& CurrentWebSettings()
{
    static WebSettings settings;
    return settings;
}

WebReply WebGet(const std::string& url, const WebSettings& settings, const std::atomic<bool>* cancel)
{
    WebReply reply;
    reply.error = CheckAddress(url, reply.detail);
    if (reply.error != WebError::kNone)
        return reply;

    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl)
    {
        reply.error = WebError::kNegotiation;
        reply.detail = "libcurl could not start a request";
        return reply;
    }
    Transfer transfer{&reply.body, settings.maxReplyBytes, false, cancel};
    char errorText[CURL_ERROR_SIZE] = "";
    // An https request stays on https: a redirect to plain http would hand the reply to anyone
    // on the way. A plain http request may move up to https.
    const bool secure = url.size() > 6 && std::equal(url.begin(), url.begin() + 6, "https:", [](char a, char b) {
                            return std::tolower(static_cast<unsigned char>(a)) == b;
                        });
    CURLcode set = CURLE_OK;
    SetOption(curl, CURLOPT_URL, url.c_str(), set);
    SetOption(curl, CURLOPT_ERRORBUFFER, errorText, set);
    SetOption(curl, CURLOPT_NOSIGNAL, 1L, set);
    SetOption(curl, CURLOPT_PROTOCOLS_STR, "http,https", set);
    SetOption(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https", set);
    SetOption(curl, CURLOPT_FOLLOWLOCATION, 1L, set);
    SetOption(curl, CURLOPT_MAXREDIRS, settings.maxRedirects, set);
    SetOption(curl, CURLOPT_SSL_VERIFYPEER, 1L, set);
    SetOption(curl, CURLOPT_SSL_VERIFYHOST, 2L, set);
    if (!settings.caFile.empty())
        SetOption(curl, CURLOPT_CAINFO, settings.caFile.c_str(), set);
    SetOption(curl, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs, set);
    SetOption(curl, CURLOPT_TIMEOUT_MS, settings.totalTimeoutMs, set);
    SetOption(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxReplyBytes), set);
    SetOption(curl, CURLOPT_USERAGENT, settings.userAgent.c_str(), set);
    SetOption(curl, CURLOPT_WRITEFUNCTION, OnData, set);
    SetOption(curl, CURLOPT_WRITEDATA, &transfer, set);
    SetOption(curl, CURLOPT_XFERINFOFUNCTION, OnProgress, set);
    SetOption(curl, CURLOPT_XFERINFODATA, &transfer, set);
    SetOption(curl, CURLOPT_NOPROGRESS, 0L, set);
    if (set != CURLE_OK)
    {
        // A library that refuses one of these (a protocol limit, the certificate check) must not
        // send the request without it.
        curl_easy_cleanup(curl);
        reply.error = WebError::kNegotiation;
        reply.detail = std::string("libcurl refused an option: ") + curl_easy_strerror(set);
        return reply;
    }

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_cleanup(curl);

    reply.error = ErrorOf(code);
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        reply.detail = "reply larger than " + std::to_string(settings.maxReplyBytes) + " bytes";
    else if (code != CURLE_OK)
        reply.detail = errorText[0] ? errorText : curl_easy_strerror(code);
    else if (reply.status != 200)
    {
        reply.error = WebError::kNegotiation;
        reply.detail = "HTTP status " + std::to_string(reply.status);
    }
    if (reply.error != WebError::kNone)
        reply.body.clear();
    return reply;
}

WebReply DefaultWebFetch(const std::string& url)
{
    return WebGet(url, CurrentWebSettings());
}

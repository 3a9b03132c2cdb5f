#pragma once
// Web servers for the request tests, on 127.0.0.1 only: a small HTTP server of our own whose
// answers each test sets per path, and an HTTPS one (openssl s_server with a self-signed
// certificate made at test time) that serves files of a folder.

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer
{
public:
    struct Response
    {
        int status = 200;
        std::string body;
        std::string location; // a Location header, for redirects
        bool silent = false;  // accept the request and never answer
    };

    // Listens on a free port of 127.0.0.1; paths without a response give 404.
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Set(const std::string& path, Response response);
    // "http://127.0.0.1:<port>"
    std::string Base() const;
    int RequestCount() const { return requests_.load(); }

    // A port of 127.0.0.1 on which nothing listens (just bound and released).
    static int UnusedPort();

private:
    void Serve();
    void Answer(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, Response> responses_;
    std::vector<int> silentClients_;
    std::thread thread_;
};

// openssl s_server -WWW in folder on a free port, with a certificate for 127.0.0.1 signed by
// itself ("test-only-key.pem" and "test-only-cert.pem", made in folder). Ok() is false, with
// the reason in Problem(), when openssl is missing or the server did not come up.
class LocalHttpsServer
{
public:
    // With wholeReplies each file holds a whole HTTP reply, status line and headers included
    // (openssl's -HTTP), so a test can serve a redirect; otherwise files are served as pages.
    explicit LocalHttpsServer(const std::string& folder, bool wholeReplies = false);
    ~LocalHttpsServer();
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    bool Ok() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    std::string Base() const;
    // The certificate, which as its own issuer serves as the CA file that trusts the server.
    std::string CertificateFile() const { return folder_ + "/test-only-cert.pem"; }

private:
    std::string folder_;
    std::string problem_;
    int port_ = 0;
    int pid_ = -1;
};

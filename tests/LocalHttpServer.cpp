#include "LocalHttpServer.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

int ListenOnLoopback(int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool CanConnect(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

const char* Reason(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

// A proxy set in the environment must not carry the tests' requests off the machine.
static void BypassProxies()
{
    setenv("no_proxy", "127.0.0.1", 1);
    setenv("NO_PROXY", "127.0.0.1", 1);
}

LocalHttpServer::LocalHttpServer()
{
    BypassProxies();
    listener_ = ListenOnLoopback(port_);
    if (listener_ >= 0)
        thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    for (int client : silentClients_)
        close(client);
    if (listener_ >= 0)
        close(listener_);
}

void LocalHttpServer::Set(const std::string& path, Response response)
{
    std::lock_guard<std::mutex> lock(mutex_);
    responses_[path] = std::move(response);
}

std::string LocalHttpServer::Base() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

int LocalHttpServer::UnusedPort()
{
    int port = 0;
    const int fd = ListenOnLoopback(port);
    if (fd >= 0)
        close(fd);
    return port;
}

void LocalHttpServer::Serve()
{
    while (!stop_)
    {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0)
            Answer(client);
    }
}

void LocalHttpServer::Answer(int client)
{
    // The request head, read for at most two seconds.
    std::string request;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline && !stop_)
    {
        pollfd readable{client, POLLIN, 0};
        if (poll(&readable, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0)
            break;
        request.append(buffer, static_cast<size_t>(got));
    }
    ++requests_;
    const size_t pathStart = request.find(' ');
    const size_t pathEnd = pathStart == std::string::npos ? pathStart : request.find(' ', pathStart + 1);
    const std::string path =
        pathEnd == std::string::npos ? std::string() : request.substr(pathStart + 1, pathEnd - pathStart - 1);

    Response response{404, "not found", {}, false};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto found = responses_.find(path); found != responses_.end())
            response = found->second;
    }
    if (response.silent)
    {
        silentClients_.push_back(client);
        return;
    }
    std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) + "\r\n";
    reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n";
    if (!response.location.empty())
        reply += "Location: " + response.location + "\r\n";
    reply += "\r\n" + response.body;
    size_t sent = 0;
    while (sent < reply.size())
    {
        const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<size_t>(n);
    }
    close(client);
}

LocalHttpsServer::LocalHttpsServer(const std::string& folder, bool wholeReplies) : folder_(folder)
{
    BypassProxies();
    if (std::system("command -v openssl >/dev/null 2>&1") != 0)
    {
        problem_ = "openssl is not installed (scripts/setup.sh installs it)";
        return;
    }
    const std::string makeCertificate =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" + folder_ + "/test-only-key.pem' -out '" +
        CertificateFile() + "' >/dev/null 2>&1";
    if (std::system(makeCertificate.c_str()) != 0)
    {
        problem_ = "openssl could not make a certificate";
        return;
    }
    port_ = LocalHttpServer::UnusedPort();
    const std::string accept = "127.0.0.1:" + std::to_string(port_);
    const std::string key = folder_ + "/test-only-key.pem";
    const std::string cert = CertificateFile();
    pid_ = fork();
    if (pid_ == 0)
    {
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        if (chdir(folder_.c_str()) == 0)
            execlp("openssl", "openssl", "s_server", "-quiet", wholeReplies ? "-HTTP" : "-WWW", "-accept", accept.c_str(), "-key", key.c_str(),
                   "-cert", cert.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Up within five seconds, or not at all.
    for (int i = 0; i < 100; ++i)
    {
        if (CanConnect(port_))
            return;
        if (waitpid(pid_, nullptr, WNOHANG) == pid_)
        {
            pid_ = -1;
            break;
        }
        usleep(50000);
    }
    problem_ = "openssl s_server did not start";
}

LocalHttpsServer::~LocalHttpsServer()
{
    if (pid_ > 0)
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

std::string LocalHttpsServer::Base() const
{
    return "https://127.0.0.1:" + std::to_string(port_);
}

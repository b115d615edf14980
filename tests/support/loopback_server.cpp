#include "tests/support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace test_support {

void BypassProxyForLoopback()
{
    ::setenv("no_proxy", "127.0.0.1,localhost", 1);
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
}

LoopbackServer::LoopbackServer(const Routes& routes)
{
    BypassProxyForLoopback();
    // Counted before the handler answers, so a client sees the count once it has its reply.
    server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        std::lock_guard lock(mutex_);
        ++requests_[req.path];
        // Unhandled lets routing go on to the handlers that `routes` registered.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    routes(server_);
    port_ = server_.bind_to_any_port("127.0.0.1");
    // A failed bind leaves port 0 and starts no thread, so the destructor's join is skipped.
    if (port_ <= 0) {
        port_ = 0;
        return;
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits up to about two seconds for the listener to come up, but returns either way; IsRunning
    // tells whether it did.
    for (int i = 0; i < 2000 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer()
{
    server_.stop();
    if (thread_.joinable())
        thread_.join();
}

std::string LoopbackServer::Url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LoopbackServer::Requests(const std::string& path)
{
    std::lock_guard lock(mutex_);
    const auto found = requests_.find(path);
    return found == requests_.end() ? 0 : found->second;
}

int LoopbackServer::AllRequests()
{
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [path, count] : requests_)
        n += count;
    return n;
}

SilentListener::SilentListener()
{
    BypassProxyForLoopback();
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd_, 8) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port_ = ntohs(addr.sin_port);
}

SilentListener::~SilentListener()
{
    if (fd_ >= 0)
        ::close(fd_);
}

int DeadPort()
{
    int port;
    {
        SilentListener listener;
        // The port is read while the socket is still bound and is returned after the listener has
        // closed it.
        port = listener.port();
    }
    return port;
}

}  // namespace test_support

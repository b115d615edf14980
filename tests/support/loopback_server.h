// HTTP on the loopback interface for tests: a server in its own thread, a socket that
// never answers, and a port where nothing listens.
#pragma once

#include <httplib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace test_support {

// Keeps a proxy from the environment from standing between a test and 127.0.0.1.
void BypassProxyForLoopback();

// An httplib::Server on 127.0.0.1 and a free port, serving from a thread from construction
// until destruction. Handlers are registered by `routes` before it starts; it counts the
// requests by path (its pre-routing handler does that, so `routes` must not set another).
class LoopbackServer {
public:
    using Routes = std::function<void(httplib::Server&)>;

    explicit LoopbackServer(const Routes& routes);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }  // 0 if no port could be bound
    bool IsRunning() const { return server_.is_running(); }
    std::string Url(std::string_view path) const;  // "http://127.0.0.1:<port><path>"
    int Requests(const std::string& path);
    int AllRequests();

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, int> requests_;
};

// A loopback socket that accepts connections (the kernel completes them) but never answers.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    int port() const { return port_; }  // 0 if it could not listen

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback port on which nothing listens: bound once, then closed again.
int DeadPort();

}  // namespace test_support

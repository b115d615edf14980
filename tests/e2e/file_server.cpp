// Serves the files of a folder over HTTP on 127.0.0.1, for the end-to-end tests'
// pictures and pages:  e2e_file_server <folder> <port file> [<request log>]
// It binds a free port, writes the number to the port file once it listens, and serves
// until it is killed. A path that names no file gets a 404 with an empty body, and one
// under /silent/ no answer at all: the connection stays open, as with a server that
// hangs. With a request log, every path asked for goes on a line of it as the request
// arrives, but /favicon.ico, which browsers ask for on their own.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <folder> <port file> [<request log>]\n", argv[0]);
        return 2;
    }
    httplib::Server server;
    if (!server.set_mount_point("/", argv[1])) {
        std::fprintf(stderr, "e2e_file_server: no folder %s\n", argv[1]);
        return 2;
    }
    const std::string log = argc == 4 ? argv[3] : "";
    server.set_pre_routing_handler([log](const httplib::Request& req, httplib::Response&) {
        // The server thread pool handles requests concurrently.
        static std::mutex mutex;
        if (!log.empty() && req.path != "/favicon.ico") {
            const std::lock_guard lock(mutex);
            std::ofstream(log, std::ios::app) << req.path << '\n';
        }
        // Never answers: its thread waits until the server is killed.
        if (req.path.rfind("/silent/", 0) == 0)
            std::this_thread::sleep_for(std::chrono::hours(24));
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) {
        std::fprintf(stderr, "e2e_file_server: no free port\n");
        return 1;
    }
    {
        // Written whole under another name and renamed, so a reader never sees half of it.
        const std::string partial = std::string(argv[2]) + ".part";
        std::ofstream(partial) << port << '\n';
        std::rename(partial.c_str(), argv[2]);
    }
    return server.listen_after_bind() ? 0 : 1;
}

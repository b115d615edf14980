// Serves the files of a folder over HTTP on 127.0.0.1, for the end-to-end tests'
// pictures and pages:  e2e_file_server <folder> <port file> [<request log>]
// It binds a free port, writes the number to the port file once it listens, and serves
// until it is killed. A path that names no file gets a 404 with an empty body. With a
// request log, every path asked for goes on a line of it as the request arrives, but
// /favicon.ico, which browsers ask for on their own.
#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>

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
    if (argc == 4) {
        const std::string log = argv[3];
        server.set_pre_routing_handler([log](const httplib::Request& req, httplib::Response&) {
            // The server thread pool handles requests concurrently.
            static std::mutex mutex;
            if (req.path != "/favicon.ico") {
                const std::lock_guard lock(mutex);
                std::ofstream(log, std::ios::app) << req.path << '\n';
            }
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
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

/*
 * Builds every picture once, when the server is constructed, and serves them from a path-to-body
 * map held by one catch-all GET handler. The extra routes are registered before that handler, so
 * they take their paths first. A path missing from the map gets a 404.
 */
#include "tests/support/picture_server.h"

#include "tests/support/picture_fixtures.h"

#include <map>
#include <string>

namespace test_support {

namespace {

void ServePictures(httplib::Server& server)
{
    // /pic.jpg and /cut.jpg share one encoding, so the cut file is a true prefix of the served
    // one.
    const std::string jpeg = AsString(Jpeg(37, 23));
    const std::map<std::string, std::string> files = {
        {"/pic.jpg", jpeg},
        {"/pic.gif", AsString(Gif(41, 17))},
        {"/pic.bmp", AsString(Bmp(29, 31))},
        {"/pic.png", AsString(Png(53, 19))},
        {"/pic.ico", AsString(Icon(24, 40))},
        {"/pic.pcx", AsString(Pcx(61, 13))},
        {"/cut.jpg", jpeg.substr(0, jpeg.size() / 2)},
        {"/empty.jpg", ""},
    };
    // The map is captured by value, so it outlives this function.
    server.Get(".*", [files](const httplib::Request& req, httplib::Response& res) {
        const auto file = files.find(req.path);
        if (file == files.end()) {
            res.status = 404;
            res.set_content(kNotFoundPage, "text/html");
            return;
        }
        res.set_content(file->second, "application/octet-stream");
    });
}

}  // namespace

PictureServer::PictureServer(const Routes& extra)
    : LoopbackServer([extra](httplib::Server& server) {
          if (extra)
              extra(server);
          ServePictures(server);
      })
{
}

}  // namespace test_support

// A loopback server of picture fixtures for window tests that download pictures.
#pragma once

#include "tests/support/loopback_server.h"

namespace test_support {

// The body of the 404 page the server sends for a path it does not know.
inline constexpr const char* kNotFoundPage = "<html><body><h1>404 Not Found</h1></body></html>";

// Serves one complete, well-formed picture per format the program measures, each of a
// size no two share: /pic.jpg 37x23, /pic.gif 41x17, /pic.bmp 29x31, /pic.png 53x19,
// /pic.ico 24x40, /pic.pcx 61x13; /cut.jpg, the first half of /pic.jpg; /empty.jpg, an
// empty body; any other path, a 404 with kNotFoundPage. `extra` may add routes of its
// own; they come before the pictures.
class PictureServer : public LoopbackServer {
public:
    explicit PictureServer(const Routes& extra = {});
};

}  // namespace test_support

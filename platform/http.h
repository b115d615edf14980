// HTTP GET of pictures and pages.
#pragma once

#include "platform/text.h"

#include <cstddef>
#include <string_view>

namespace platform {

// Bounds of one HttpReadFile call. A download holds the user interface, so none
// may take long or grow without end.
struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 20000;
    std::size_t maxBodyBytes = std::size_t(32) << 20;  // a larger body gives nothing
    long maxRedirects = 5;
};

// The limits every HttpReadFile call uses; tests shorten them.
HttpLimits& HttpReadFileLimits();

// The body of an HTTP GET of `address` (GBK), whatever the status code; empty when
// no connection or transfer succeeds, when the body passes the size limit, and for
// an empty address or any address that is not http://, https:// or data: (redirects
// to anything but http:// and https:// included). Nothing is cached. Non-ASCII
// characters of the address are sent as percent-encoded UTF-8.
//
// A "data:" address (RFC 2397: "data:" [media type] [";base64"] "," data) is decoded
// here, with no connection: its data percent-decoded, then base64-decoded when marked
// ";base64"; the media type is not read. Empty when it has no comma, a bad percent
// escape or bad base64, or decodes to more than the size limit.
ByteSet HttpReadFile(std::string_view address);

}  // namespace platform

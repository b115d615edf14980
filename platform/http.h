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
// an empty address or any address that is not http:// or https:// (redirects
// included). Nothing is cached. Non-ASCII characters of the address are sent as
// percent-encoded UTF-8.
ByteSet HttpReadFile(std::string_view address);

}  // namespace platform

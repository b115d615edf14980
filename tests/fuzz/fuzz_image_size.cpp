// Any bytes given to the picture-size probe: no crash, no read outside the input,
// no leak, and either both sides measured or neither.
#include "platform/image_size.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact-size heap copy, so that reading one byte too far is caught.
    std::vector<std::uint8_t> copy(data, data + size);
    platform::ImageSize s = platform::ProbeImageSize(copy.empty() ? nullptr : copy.data(), copy.size());
    bool none = s.width == 0 && s.height == 0;
    bool both = s.width > 0 && s.height > 0;
    if (!none && !both)
        std::abort();
    return 0;
}

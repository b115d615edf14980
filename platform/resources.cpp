#include "platform/resources.h"

#include <cstring>

namespace platform {

std::optional<std::string_view> FindResource(std::string_view path)
{
    for (const auto* r = detail::kEmbeddedResources; r->path; ++r) {
        if (path == r->path)
            return std::string_view(reinterpret_cast<const char*>(r->begin),
                                    static_cast<std::size_t>(r->end - r->begin));
    }
    return std::nullopt;
}

ByteSet ResourceBytes(std::string_view path)
{
    auto data = FindResource(path);
    if (!data)
        return {};
    return ByteSet(data->begin(), data->end());
}

}  // namespace platform

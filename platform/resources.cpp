#include "platform/resources.h"

#include <map>

namespace platform {
namespace {
std::map<std::string, std::string, std::less<>>& Added()
{
    static std::map<std::string, std::string, std::less<>> added;
    return added;
}
}  // namespace

void AddResource(std::string path, std::string data) { Added()[std::move(path)] = std::move(data); }

std::optional<std::string_view> FindResource(std::string_view path)
{
    if (auto it = Added().find(path); it != Added().end())
        return std::string_view(it->second);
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

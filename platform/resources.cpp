/*
 * Looks up built-in files by path, first among those added at run time and then in the embedded
 * table, and hands them out as views, byte sets or base64 data addresses. An added resource
 * shadows an embedded one of the same path. FindResource is the one lookup that both other readers
 * go through.
 */
#include "platform/resources.h"

#include <cstdint>
#include <map>

namespace platform {
namespace {
// A function-local static is built on first use, whatever order static initialisation runs in.
// std::less<> lets find take a string_view without building a string.
std::map<std::string, std::string, std::less<>>& Added()
{
    static std::map<std::string, std::string, std::less<>> added;
    return added;
}
}  // namespace

// A second add at the same path replaces the earlier data.
void AddResource(std::string path, std::string data) { Added()[std::move(path)] = std::move(data); }

std::optional<std::string_view> FindResource(std::string_view path)
{
    if (auto it = Added().find(path); it != Added().end())
        return std::string_view(it->second);
    // Walks the table until the null path that ends it; the first entry whose path matches wins.
    for (const auto* r = detail::kEmbeddedResources; r->path; ++r) {
        if (path == r->path)
            return std::string_view(reinterpret_cast<const char*>(r->begin),
                                    static_cast<std::size_t>(r->end - r->begin));
    }
    return std::nullopt;
}

TextValue ResourceDataAddress(std::string_view path)
{
    auto data = FindResource(path);
    if (!data)
        return {};
    std::string_view type = "application/octet-stream";
    if (path.ends_with(".png"))
        type = "image/png";
    else if (path.ends_with(".gif"))
        type = "image/gif";
    else if (path.ends_with(".jpg") || path.ends_with(".jpeg"))
        type = "image/jpeg";
    else if (path.ends_with(".ico"))
        type = "image/x-icon";
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    TextValue out = "data:" + std::string(type) + ";base64,";
    // Each group of three input bytes becomes four digits, and a partial last group is padded to
    // four: 5 bytes reserve (5+2)/3*4 = 8 characters after the prefix.
    out.reserve(out.size() + (data->size() + 2) / 3 * 4);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data->data());
    for (std::size_t i = 0; i < data->size(); i += 3) {
        const std::size_t left = data->size() - i;
        // Packs up to three bytes into a 24-bit number, with missing bytes as zero, and takes four
        // 6-bit digits from it.
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        // With two bytes left, only the fourth digit becomes '='; with one byte left, both the
        // third and the fourth do.
        out += left > 1 ? kDigits[(n >> 6) & 63] : '=';
        out += left > 2 ? kDigits[n & 63] : '=';
    }
    return out;
}

ByteSet ResourceBytes(std::string_view path)
{
    auto data = FindResource(path);
    if (!data)
        return {};
    return ByteSet(data->begin(), data->end());
}

}  // namespace platform

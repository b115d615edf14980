// Files built into the program: window layouts, pictures, icons, the skin's stylesheet.
#pragma once

#include "platform/text.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The resource at `path` (relative to the resources folder, "/" separated), or nothing.
std::optional<std::string_view> FindResource(std::string_view path);
// The resource's bytes; a missing resource gives the empty byte set.
ByteSet ResourceBytes(std::string_view path);
// Adds a resource at run time (tests use it for windows of their own).
void AddResource(std::string path, std::string data);

namespace detail {
struct EmbeddedResource {
    const char* path;
    const unsigned char* begin;
    const unsigned char* end;
};
extern const EmbeddedResource kEmbeddedResources[];  // ends with a null path
}  // namespace detail

}  // namespace platform

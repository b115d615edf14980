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
// The resource as a data address, "data:<type>;base64,<bytes in base64>", the type told
// by the file name's ending (.png, .gif, .jpg, .ico); empty for a missing resource.
// Stock pictures go into generated code this way, so the code needs no outside host.
TextValue ResourceDataAddress(std::string_view path);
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

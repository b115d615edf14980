// Reading the stored layout definition of a window from its resource file.
#pragma once

#include "platform/model.h"

#include <string_view>

namespace platform {

// Parses a layout file (UTF-8 JSON). A malformed file is a fatal run-time error that
// names the resource: layouts are part of the program, not user input.
WindowDefinition ParseLayout(std::string_view json, std::string_view resourceName = {});
// The parsed layout of a window class, read once and kept.
const WindowDefinition& LayoutOf(const WindowClass& cls);

}  // namespace platform

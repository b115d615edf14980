// The one list of tool windows: each tool button of the main window and the window it
// opens. A new tool window needs one row here and nothing else in the shell.
#pragma once

#include "platform/controls.h"

#include <span>
#include <string_view>

struct ToolWindow {
    std::string_view button;  // the main window's tool button (UTF-8 control name)
    const platform::WindowClass* window;
};

std::span<const ToolWindow> ToolWindows();

// Side module: wraps the user's shop code in a block shifted beside the page's
// central content, on the left or right side.
#pragma once

#include "platform/controls.h"

extern const platform::WindowClass SideModuleWindow;

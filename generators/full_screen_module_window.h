// Full-screen module: a picture, a sliced table or other shop code wrapped in a box as
// wide as the module and centred on the shop's custom-content area.
#pragma once

#include "platform/controls.h"

extern const platform::WindowClass FullScreenModuleWindow;

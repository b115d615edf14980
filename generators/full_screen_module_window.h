#pragma once

#include "platform/controls.h"

extern const platform::WindowClass FullScreenModuleWindow;

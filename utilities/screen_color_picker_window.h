// Screen colour picker: reads the colour of the screen pixel under the mouse cursor
// while sampling is on, and copies its "#RRGGBB" text when space stops sampling.
#pragma once

#include "platform/controls.h"

extern const platform::WindowClass ScreenColorPickerWindow;

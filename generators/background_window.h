// Shop background: one CSS rule with the background picture's address.
#pragma once

#include "platform/controls.h"

extern const platform::WindowClass BackgroundWindow;

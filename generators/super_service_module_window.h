// Super customer-service banner: a small visual editor. Avatar pictures, Wangwang
// buttons and link hot-spots lie on a 950x105 banner as real controls; the user drags
// them into place, and the code lays each one absolutely over the banner picture.
#pragma once

#include "platform/controls.h"

extern const platform::WindowClass SuperServiceModuleWindow;

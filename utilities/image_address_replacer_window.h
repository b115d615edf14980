// Image-address replacer: puts uploaded picture addresses in place of the local
// picture paths of a sliced HTML table and copies the result.
#pragma once

#include "platform/controls.h"

extern const platform::WindowClass ImageAddressReplacerWindow;

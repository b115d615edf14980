// The launcher: three pages of tool buttons and design-material links.
#pragma once

#include "platform/controls.h"

extern const platform::WindowClass MainWindow;

// The texts the main window shows and opens (GBK), for reuse by tests.
platform::TextValue MainWindowNewsMessage();
platform::TextValue WangwangSellerPageAddress();

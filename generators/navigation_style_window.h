// Navigation style editor: colours, height, font and options of the shop's navigation
// bar, previewed on a mock bar of plain labels, and the navigation-bar CSS they make.
#pragma once

#include "platform/controls.h"

extern const platform::WindowClass NavigationStyleWindow;

// Globals.navigationStyle: NavColorText := "#RRGGBB" of NavColorValue (0x00BBGGRR).
void ColorToHexText();

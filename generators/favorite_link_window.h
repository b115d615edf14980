// Favourites link: a centred favourites button, the user's picture wrapped in a link to
// the favourites address found in a shop or item page.
#pragma once

#include "platform/controls.h"

extern const platform::WindowClass FavoriteLinkWindow;

// Shop footer: the footer module of a shop (navigation bar, customer service, four
// notices, a favourites button), from 24 fields kept in config.ini between openings.
#pragma once

#include "platform/controls.h"

extern const platform::WindowClass ShopFooterWindow;

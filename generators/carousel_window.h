// Full-screen carousel: up to six slides with their links and thumbnails, an effect, one of
// three navigation styles (handles, arrows, thumbnails), and the carousel code built from them.
#pragma once

#include "platform/controls.h"
#include "platform/text.h"

#include <utility>

extern const platform::WindowClass CarouselWindow;

// The stock handle sprite of style 1..6 as a data address (empty for another style).
platform::TextValue StockHandlePicture(int style);
// The stock arrow pair (left, right) of arrow type 1..3 as data addresses (empty for another).
std::pair<platform::TextValue, platform::TextValue> StockArrowPictures(int type);
// The preview's picture while no slide is shown.
platform::ByteSet DefaultCarouselPreview();

// The favourites address of a shop or item page: the address of the page's pop-up that
// adds the shop or item to the buyer's favourites.
#pragma once

#include "platform/text.h"

#include <string_view>

// The page's favourites address without its scheme: the 200 bytes that begin with the
// pop-up's "//favorite.taobao.com/popup/add_collection.htm?" (fewer at the end of the
// page), cut before the first double quote. Empty when the page lacks it. Both are found
// byte by byte, so a page in UTF-8 gives the same cut as one in GBK.
platform::TextValue FindFavoriteLinkPart(std::string_view page);

// The favourites address ("http:" + the part above) of the page downloaded from
// `address`, whatever the status code; empty when the download fails or the page, up to
// its first zero byte, lacks it. Reports nothing; the user interface waits meanwhile.
platform::TextValue FetchFavoriteLink(std::string_view address);

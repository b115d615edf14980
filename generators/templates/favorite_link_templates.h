// The favourites-link generator's messages and help text. Its code template is the
// default text of the window's lower edit box (its layout).
#pragma once

#include <string_view>

inline constexpr std::string_view kFavoriteLinkNoMarker = "您输入的店铺地址不对，请输入淘宝天猫店铺地址或宝贝地址！";
inline constexpr std::string_view kFavoriteLinkNoPicture = "请输入空间图片地址！";

// Two lines joined by \r\n, no final line break.
inline constexpr std::string_view kFavoriteLinkHelp =
    "    1、本工具可获取淘宝天猫店铺的收藏链接，如店铺地址输入淘宝宝贝地址，也可获取收藏宝贝链接；\r\n"
    "    2、注意点击生成并复制代码后，代码已复制到剪辑板，直接粘贴到自定义内容区的代码中即可，"
    "下面方框中的代码仅为收藏链接地址。";

// The stock favourites button the picture-address box starts with, put into the code
// as a data address so that the code needs no outside host.
inline constexpr std::string_view kFavoriteLinkStockPicture = "pictures/favorite_link_button.gif";

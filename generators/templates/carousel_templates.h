// The carousel generator's code templates, value tables, messages and stock pictures.
#pragma once

#include <array>
#include <string_view>

// The carousel code: 12 lines joined by \r\n, 928 bytes in GBK, no final line break.
// Placeholders: "模块高" (line 1); "轮播特效", the easing "easeOutStrong", "轮播时间",
// "版本宽" and "图高" (line 2); "图宽", "图高" and "扩展" after "left:-" (line 3); the
// slide slot "图片单元" (line 5) and the navigation slot "控制柄式  箭头式  缩略图式" (line 8).
inline constexpr std::string_view CarouselTemplate =
    "<div style=\"height:模块高px;border: none;\">\r\n"
    "    <div class=\"J_TWidget footer-more-trigger sn-simple-logo\" data-widget-config=\"{'navCls':'lumaro_nav',"
    "'contentCls':'lumaro_content','effect':'轮播特效','easing':'easeOutStrong','interval':轮播时间,"
    "'circular': true,'prevBtnCls':'mall-prev','nextBtnCls':'mall-next','disableBtnCls':'disable',"
    "'duration':0.5,'autoplay':true,'delay':0.1,'activeTriggerCls':'hidden'}\" data-widget-type=\"Carousel\" "
    "style=\"z-index:99;margin:0;padding:0;border:none;left:auto;top:auto;right:auto;width:版本宽px;"
    "height:图高px;\">\r\n"
    "       <div class=\"lumaro_kuang clearfix footer-more-trigger sn-simple-logo\" style=\"z-index:99;"
    "width:图宽px;height:图高px;margin:0;padding:0;border:0;left:-扩展px;top:0px;right:auto;overflow:hidden;"
    "border: none;\">\r\n"
    "   <ul class=\"lumaro_content\" style=\"border: none;z-index:30;\">\r\n"
    "    图片单元  \r\n"
    "</ul>     \r\n"
    "\r\n"
    "  控制柄式  箭头式  缩略图式 \r\n"
    "\r\n"
    "        </div>\r\n"
    "    </div>\r\n"
    "</div>";

// The navigation slot of CarouselTemplate: the three style words, two spaces apart.
inline constexpr std::string_view CarouselNavigationSlot = "控制柄式  箭头式  缩略图式";

// One slide: 122 bytes; "图宽", "图高", "链接地址", "图片地址".
inline constexpr std::string_view CarouselSlideItem =
    "  <li style=\"width:图宽px;height:图高px;display:block;\"><a href=\"链接地址\" target=\"_blank\">"
    "<img src=\"图片地址\" /></a></li>";

// One handle of the first list, showing the sprite's active look: 139 bytes; "控制柄地址".
inline constexpr std::string_view HandleItemActive =
    "  <li style=\"display:inline-block;width:14px;cursor:pointer;padding:0px 0px 5px 10px;"
    "background:url(控制柄地址) no-repeat  0 -20px\" /></li>";

// One handle of the navigation list, the sprite's normal look: 138 bytes; "控制柄地址".
inline constexpr std::string_view HandleItemNormal =
    "  <li style=\"display:inline-block;width:14px;cursor:pointer;padding:0px 0px 5px 10px;"
    "background:url(控制柄地址) no-repeat 0px 0px\" /></li>";

// The handle block: 9 lines, 551 bytes (lines 5 and 9 end with a space); slots
// "控制柄单元1" (line 3) and "控制柄单元2" (line 8).
inline constexpr std::string_view HandleBlockTemplate =
    "  <div class=\"footer-more-trigger sn-simple-logo\" style=\"width:100%;height:auto;margin:0;padding:0px;"
    "border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:35;\">\r\n"
    "            <ul class=\"\" style=\"text-align:center;padding:5px;width:100%;\">\r\n"
    "控制柄单元1\r\n"
    "</ul>\r\n"
    "  </div> \r\n"
    " <div class=\"footer-more-trigger sn-simple-logo\" style=\"width:100%;height:auto;margin:0;padding:0px;"
    "border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:36;\">\r\n"
    "            <ul class=\"lumaro_nav\" style=\"text-align:center;padding:5px;width:100%;\">\r\n"
    "控制柄单元2\r\n"
    "</ul></div> ";

// The arrow block: 10 lines, 651 bytes; "箭头间距", "左箭头地址", "右箭头地址".
inline constexpr std::string_view ArrowBlockTemplate =
    "<div class=\"J_TWidget\" data-widget-config=\"{'trigger':'.lumaro_content', 'align':{'node':'.lumaro_kuang', "
    "'offset':[0,-50], 'points':['cc','cc']}}\" data-widget-type=\"Popup\">\r\n"
    "  <div style=\"width:箭头间距px;height:1px;\">\r\n"
    "    <a class=\"mall-prev footer-more-trigger sn-simple-logo\" style=\"min-width:0;width:auto;margin:0;"
    "padding:0;border: none;left:10px;top:auto;right:auto;cursor:pointer;\">\r\n"
    "  <img src=\"左箭头地址\" />\r\n"
    "  </a>\r\n"
    "  <a class=\"mall-next footer-more-trigger sn-simple-logo\" style=\"min-width:0;width:auto;margin:0;"
    "padding:0;border: none;left:auto;top:auto;right:10px;cursor:pointer;\">\r\n"
    "  <img src=\"右箭头地址\" />\r\n"
    "  </a>\r\n"
    "    </div>\r\n"
    "</div>";

// One thumbnail: 2 lines, 232 bytes (line 1 ends with a carriage return of its own);
// "缩略图高", four pairs "颜色" and "边框" (one per border side), "缩略图地址".
inline constexpr std::string_view ThumbnailItemTemplate =
    "  <img style=\"height:缩略图高px;display:inline-block;border-bottom:颜色 边框px solid;"
    "border-left:颜色 边框px solid;border-top:颜色 边框px solid;border-right:颜色 边框px solid;"
    "cursor:pointer;margin:0 5px 0 5px;\" \r\r\n"
    "src=\"缩略图地址\" >";

// The thumbnail block: 10 lines, 602 bytes (lines 2 and 7 end with a carriage return of
// their own); two slots "缩略图单元" (lines 4 and 9).
inline constexpr std::string_view ThumbnailBlockTemplate =
    "   <div class=\"footer-more-trigger sn-simple-logo\" style=\"z-index:99;width:100%;height:auto;margin:0;"
    "padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:35;border: none;\">\r\n"
    " <div class=\"\" style=\"text-align:center;padding:5px;border: \r\r\n"
    "none;width:100%\">\r\n"
    "  缩略图单元\r\n"
    "    </div>  </div>\r\n"
    "     <div class=\"footer-more-trigger sn-simple-logo\" style=\"z-index:99;width:100%;height:auto;margin:0;"
    "padding:0px;border:none;top:auto;left:auto;right:auto;bottom:0px;z-index:36;\">\r\n"
    "  <div \r\r\n"
    "class=\"lumaro_nav\" style=\"text-align:center;padding:5px;width:100%\">\r\n"
    "  缩略图单元\r\n"
    "    </div>  </div>";

// Shop editions in list order, with the width of their custom-content area.
struct CarouselEdition {
    std::string_view name;          // UTF-8
    std::string_view versionWidth;  // as it goes into the code
};

inline constexpr std::array<CarouselEdition, 3> kCarouselEditions{{
    {"C店专业版", "950"},
    {"C店基础版", "550"},
    {"天猫商场", "990"},
}};

inline constexpr std::array<std::string_view, 3> kCarouselArrowTypes{"箭头一", "箭头二", "箭头三"};

// Stock pictures, embedded in the program and written into the code as data addresses:
// one handle sprite per handle style (normal look on top, active look 20 px below it)
// and one pair of arrows per arrow type.
inline constexpr std::array<std::string_view, 6> kStockHandlePictureFiles{
    "pictures/carousel_handle1.png", "pictures/carousel_handle2.png", "pictures/carousel_handle3.png",
    "pictures/carousel_handle4.png", "pictures/carousel_handle5.png", "pictures/carousel_handle6.png",
};

struct StockArrowFiles {
    std::string_view left;
    std::string_view right;
};

inline constexpr std::array<StockArrowFiles, 3> kStockArrowPictureFiles{{
    {"pictures/carousel_arrow1_left.png", "pictures/carousel_arrow1_right.png"},
    {"pictures/carousel_arrow2_left.png", "pictures/carousel_arrow2_right.png"},
    {"pictures/carousel_arrow3_left.png", "pictures/carousel_arrow3_right.png"},
}};

// The preview's picture while no slide is shown: four sample banners, animated.
inline constexpr std::string_view kDefaultCarouselPreviewFile = "pictures/carousel_preview.gif";

inline constexpr std::string_view kCarouselTooFewSlides = "轮播图至少需2张以上，请设置好参数再试！";
inline constexpr std::string_view kCarouselNoStyle = "轮播样式未做出选择，请重新设置好参数！";
inline constexpr std::string_view kCarouselBadSlideCount = "轮播图张数需为2到6之间的整数，请设置好参数再试！";
inline constexpr std::string_view kCarouselDone =
    "恭喜亲，代码已成功复制到剪切板，粘贴至店铺装修后台自定义模块即可显示效果！";

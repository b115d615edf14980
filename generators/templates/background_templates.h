// The background generator's layouts: the list text and the one-line CSS template of each.
#pragma once

#include <array>
#include <string_view>

struct BackgroundLayout {
    std::string_view name;         // UTF-8
    std::string_view cssTemplate;  // holds "地址" once; UTF-8
};

// Every template sets the body background from url(地址). Only the first splits it into separate
// properties and fixes it to the viewport; the others use the shorthand, centred horizontally,
// with the last pushed 114px down.
inline constexpr std::array<BackgroundLayout, 5> kBackgroundLayouts{{
    {"完全固定背景",
     "body{background-image:url(地址);background-repeat:no-repeat;background-position:center;"
     "background-attachment:fixed;}"},
    {"横纵平铺", "body{background:url(地址) repeat-y center 0 ;}"},
    {"全屏平铺", "body{background:url(地址) repeat center 0 ;}"},
    {"跟随屏幕滚动", "body{background:url(地址) no-repeat center 0 ;}"},
    {"基础版通栏店招", "body{background:url(地址) no-repeat center 114px ;}"},
}};

// Five lines joined by \r\n (an opening sentence and four numbered steps), with no final line
// break.
inline constexpr std::string_view kBackgroundHelp =
    "本工具用于淘宝天猫店铺背景装修，可完全突破200KB限制，操作方法如下：\r\n"
    "  1、选择一张与你所销售的商品相匹配的精美图片，最好是全屏大图，可用PS编辑尺寸，宽度最好为1920PX，"
    "然后将中间截取950PX做成空白部分或做成阴影效果，再将图片上传到店铺图片空间；\r\n"
    "  2、打开此工具，复制刚才图片的空间地址，粘贴到此工具背景图片地址中，然后点击复制并生成代码即可；\r\n"
    "  3、打开店铺装修，鼠标移至导航栏（注意不是店招，在店招下边），点击编辑-》显示设置，"
    "在下面的方框中粘贴代码，点击左下角确定即可；\r\n"
    "  4、检查页面设置（装修-》样式管理-》背景设置-》页面设置），将页面背景色显示不选，页面背景图删除，"
    "点击保存，返回装修，预览或发布即可显示效果。";

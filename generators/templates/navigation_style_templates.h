// The navigation style editor's texts: the navigation-bar CSS template and the three
// rules its options add, the mock bar's captions, the font list and the help text. UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The navigation-bar CSS: 53 lines joined by \r\n, 4,174 bytes in GBK. Lines 12, 35, 37
// and 38 end with a carriage return of their own ("\r\r\n" after them); no final line
// break. 35 placeholder words stand in 54 places; the fills search from fixed byte
// positions, so the bytes before each place matter: "导航高" at 275 and 296, "粗细" at 431
// and 608, "外边距" at 1660 and 3422, "隐藏所有分类" (line 53) at 4163.
inline constexpr std::string_view kNavigationCssTemplate =
    ".skin-box-bd, \r\n"
    ".skin-box-bd .menu-list, \r\n"
    ".skin-box-bd .menu-list .menu, \r\n"
    ".skin-box-bd .menu-list .menu a.link span.title, \r\n"
    ".skin-box-bd .menu-list .menu a.link, \r\n"
    ".skin-box-bd .all-cats, \r\n"
    ".skin-box-bd .all-cats a.link, \r\n"
    ".skin-box-bd .all-cats a.link span.title{height:导航高px;line-height:导航高px;} \r\n"
    ".skin-box-bd .all-cats a.link span.title, \r\n"
    ".skin-box-bd .menu-list .menu a.link span.title{font-size:字号px;font-weight: 粗细;}\r\n"
    ".skin-box-bd .menu-list .menu a.link span.title {background: none;}\r\n"
    ".skin-box-bd{background:类目栏背景色;background-color:类目栏背景色;font-family:字体\r\r\n"
    ";font-weight: 粗细;} .all-cats .link{background:none;border-color: 类目栏背景色;border: none;} .menu-list "
    ".menu{background-image:类目栏背景色;} \r\n"
    ".skin-box-bd .menu-list .menu .link{background:类目栏背景色;} \r\n"
    ".skin-box-bd .menu-list .menu-hover .link{background:类目栏滑过背景色;}.all-cats "
    "a.link{background:所有分类背景色;} \r\n"
    ".skin-box-bd .menu-list .menu .link .title{color:类目栏文本色;border: none;} \r\n"
    ".skin-box-bd .all-cats-hover a.link{background:所有分类滑过背景色;} \r\n"
    ".skin-box-bd .all-cats .link .title{color:所有分类文本色;} \r\n"
    ".skin-box-bd .all-cats-hover a.link span.title{color:所有分类滑过文本色;} \r\n"
    ".skin-box-bd .menu-list .menu-selected .link{background:当前页背景色;} \r\n"
    ".skin-box-bd .menu-list .menu-selected .link .title{color:当前页文本色;}\r\n"
    ".skin-box-bd .menu-list .menu{background-image:类目栏背景色;background:类目栏背景色;border-color: "
    "类目栏背景色;border: none;}\r\n"
    ".skin-box-bd .menu-list {background: 类目栏背景色;}\r\n"
    ".skin-box-bd .all-cats .title {line-height: inherit;}\r\n"
    ".skin-box-bd .all-cats .link .popup-icon {margin-left: 4px;margin-top:外边距px;} \r\n"
    ".skin-box-bd .all-cats-popup{background-color:一级背景色;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .fst-cat{border-bottom:1px solid 一级分割线色;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .fst-cat .fst-cat-hd a.fst-cat-name{color:一级文本色;}\r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .cat-hd-hover .fst-cat-hd a.fst-cat-name{color:一级滑过文本色;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .cat-hd-hover .fst-cat-hd{background-color:一级滑过背景色;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner{background-color:二级背景色;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd "
    ".snd-cat-hd{border-bottom:1px solid 二级分割线色;}\r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat .snd-cat-hd "
    "a.snd-cat-name{color:二级文本色;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat "
    ".snd-cat-hd-hover a.snd-cat-name{color:二级滑过文本色;} \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat "
    ".snd-cat-hd-hover{background-color:二级滑过背景色;}.popup-content .cats-tree \r\r\n"
    ".snd-pop-inner {background: 二级背景色;} \r\n"
    ".skin-box-bd .popup-content .menu-popup-cats{background-color:子类目背景色;} \r\r\n"
    ".skin-box-bd .popup-content .menu-popup-cats .sub-cat a{color:子类目文本色;} \r\r\n"
    ".skin-box-bd .popup-content .menu-popup-cats .sub-cat-hover a, \r\n"
    ".skin-box-bd .popup-content .menu-popup-cats .sub-cat a:hover{color:子类目滑过文本色;} \r\n"
    ".skin-box-bd .popup-content .menu-popup-cats .sub-cat-hover{background-color:子类目滑过背景色;} \r\n"
    ".skin-box-bd .popup-content .menu-popup-cats .sub-cat{border-bottom:1px solid 子类目分割线色;}\r\n"
    ".skin-box-bd .menu-list .menu .link .popup-icon {margin-left: 4px;margin-top: 外边距px;} \r\n"
    ".skin-box-bd .menu-list .menu-hover .link .title{color:类目栏滑过文本色;}\r\n"
    ".skin-box-bd .menu-list .menu-selected .link {background: 当前页背景色;} \r\n"
    ".skin-box-bd .popup-content .cats-tree {background: 一级背景色;}\r\n"
    ".skin-box-bd .popup-content .cats-tree .fst-cat {background:一级背景色;}\r\n"
    ".skin-box-bd .popup-content {background:url(一级背景色);}  \r\n"
    ".skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner {height: 菜单高px;}去掉小三角进入特效\r\n"
    ".skin-box-bd .menu-list .menu .link .popup-icon {background: none;}\r\n"
    ".skin-box-bd .all-cats-popup {border: 下拉菜单;} .cats-tree .snd-pop .snd-pop-inner{border: "
    "下拉菜单;}.popup-content .menu-popup-cats {border: 下拉菜单;}\r\n"
    ".skin-box-bd .popup-content {border: 下拉菜单;} \r\n"
    "隐藏所有分类";

// What the options put in place of "去掉小三角", "进入特效" and "隐藏所有分类".
inline constexpr std::string_view kRemoveTriangleRule =
    "\r\n.skin-box-bd .all-cats .link .popup-icon {background: none;}";
inline constexpr std::string_view kEntryEffectRules =
    "\r\n"
    ".skin-box-bd .ks-popup-shown { margin-top:10px; opacity:0.95;transition: all 0.5s;-moz-transition: all 0.5s;"
    "-webkit-transition: all 0.5s;-o-transition: all 0.5s;}.skin-box-bd .popup-content .ks-popup-hidden"
    "{margin-top:-10px; opacity:0;}\r\n"
    ".skin-box-bd .popup-content .ks-popup-shown{ margin-top:0; opacity:0.95;transition: all 0.5s;"
    "-moz-transition: all 0.5s;\r\n"
    "-webkit-transition: all 0.5s;-o-transition: all 0.5s;}\r\n"
    ".skin-box-bd .popup-content .cats-tree .cat-hd-hover a.cat-name:hover{padding-left:25px;"
    "transition: all 0.5s;-moz-transition: all 0.5s;-webkit-transition:all 0.5s;-o-transition: all 0.5s;}";
inline constexpr std::string_view kHideAllCategoriesRule = "div.all-cats.popup-container {display: none;}";

// The font weight and the drop-down borders.
inline constexpr std::string_view kNavWeightBold = "bold";
inline constexpr std::string_view kNavWeightNormal = "normal";
inline constexpr std::string_view kNavBorderPrefix = "1px solid ";
inline constexpr std::string_view kNavNoBorder = "none";

// The captions of the all-categories item and the second category, with the triangle
// (GBK A8 8C) and with two spaces in its place: 16 and 15 bytes either way.
inline constexpr std::string_view kNavAllCategoriesCaption = "所有分类      ▽";
inline constexpr std::string_view kNavAllCategoriesPlain = "所有分类        ";
inline constexpr std::string_view kNavCategory2Caption = "类目（二）   ▽";
inline constexpr std::string_view kNavCategory2Plain = "类目（二）     ";

// The font list, in order; the last item opens the font dialog.
inline constexpr std::array<std::string_view, 4> kNavFontItems{"宋体", "黑体", "Arial", "其他…"};

inline constexpr std::string_view kNavHelpTitle = "使用说明 :";
inline constexpr std::string_view kNavHelp =
    "本工具用于店铺导航栏CSS样式颜色编辑，淘宝天猫均适用，但第三方购买的模板不一定适用。具体使用方法如下：\r\n"
    "  1、结合店铺背景调配好颜色，然后点击生成并复制代码即可；\r\n"
    "  2、打开店铺装修，鼠标移至导航栏（注意不是店招，在店招下边），点击编辑-》显示设置，"
    "在下面的方框中粘贴代码，点击左下角确定，预览或发布即可查看效果。";

// The side module generator's texts: the wrapper template, the two label wordings,
// the code box's hint, the side defaults, the messages and the help text. UTF-8.
#pragma once

#include <cstdint>
#include <string_view>

// One line, no line break. "左右" (the sideways offset), "向下" (the downward offset)
// and "代码" (the user's code) each stand once, at bytes 224, 235 and 270 of the GBK text.
inline constexpr std::string_view kSideModuleTemplate =
    "<div style=\"height: 0px;background-color: none;\"> "
    "<div class=\"footer-more-trigger sn-simple-logo\" "
    "style=\"height:10px;left:50%;top:auto;border: none;\"> "
    "<div class=\"footer-more-trigger sn-simple-logo\" "
    "style=\"height:10px;left:左右px;top:向下px;border: none;z-index: 99;\"> "
    "代码 </div> </div> </div>";

// Where each fill starts searching, in the text the earlier fills left.
inline constexpr std::int64_t kSideFillStartHorizontal = 220;
inline constexpr std::int64_t kSideFillStartDown = 230;
inline constexpr std::int64_t kSideFillStartCode = 220;

// The caption of 标签EX1; the offset boxes sit in its two runs of ten spaces.
inline constexpr std::string_view kSideLabelLeft = "模块位置： 向下偏移          PX   向左偏移          PX";
inline constexpr std::string_view kSideLabelRight = "模块位置： 向下偏移          PX   向右偏移          PX";

// The side list, in order (item 1 is the left side), and each side's default sideways offset.
inline constexpr std::string_view kSideLeft = "左侧";
inline constexpr std::string_view kSideRight = "右侧";
inline constexpr std::string_view kSideOffsetLeft = "580";
inline constexpr std::string_view kSideOffsetRight = "500";
inline constexpr std::string_view kSideOffsetDown = "99";

// The code box's text when the window opens (also in the layout): a hint, not code.
inline constexpr std::string_view kSideCodeHint = "\r\n请把您设计好的代码粘贴到此，点击复制并生成代码即可。";

// Shorter code than this many bytes is refused.
inline constexpr std::int64_t kSideMinCodeLength = 50;

inline constexpr std::string_view kSideTooShort = "亲，你的代码太短了，神奇的特效不是那么容易就能做出来的哦！";
inline constexpr std::string_view kSideNotWholeNumber = "偏移量请输入整数！";
inline constexpr std::string_view kSideCopied =
    "恭喜亲，代码已成功复制到剪切板，粘贴至店铺装修后台自定义模块即可显示效果！";

inline constexpr std::string_view kSideHelp =
    "  本工具主要用于添加模块装饰店铺两侧，可借助DW画热点创链接获取代码，然后粘贴至本工具即可装修我们的店铺。"
    "具体操作方法如下：\r\n"
    "    1、将你设计好的图片上传到店铺图片空间，图片宽度不宜太大，100-200PX为宜；\r\n"
    "    2、打开DW，新建HTML文件，点击左上角代码并清空全部代码，然后将空间图片代码粘贴至DW中，再点击设计，"
    "然后点击显示的图片即可在左下方画热点创建链接；\r\n"
    "    3、DW完成后点击代码并复制全部代码，再粘贴至此工具代码区，然后点击复制生成代码，"
    "再粘贴到店铺装修后台自定义代码编辑区即可显示效果；\r\n"
    "    4、如看不见图片，是因为此模块被其他遮挡住了，可以调整左右偏移距离直到合适为止，"
    "最后将自定义内容区选择不显示标题就完美了。";

// The full-screen module generator's code template, its messages and its help text.
#pragma once

#include <array>
#include <string_view>

// The module code: 13 lines joined by \r\n, 841 bytes in GBK. Lines 7 and 8 end with a
// carriage return of their own, so "\r\r\n" follows each of them; no final line break.
// Placeholders: "高度" four times (lines 1, 2, 3, 5), "宽度" twice (lines 3, 5),
// "版本宽" (line 2), "扩展" after "left:-" (line 3) and "添加代码" (line 6).
inline constexpr std::string_view kFullScreenModuleTemplate =
    "<div style=\"height:高度px;border: none;\">\r\n"
    "  <div class=\"J_TWidget footer-more-trigger sn-simple-logo\"   style=\"border: none;z-index:99;"
    "margin:0;padding:0;left:auto;top:auto;right:auto;width:版本宽px;height:高度px;\">\r\n"
    "  <div class=\"lumaro_kuang clearfix footer-more-trigger sn-simple-logo\" style=\"z-index:99;"
    "width:宽度px;height:高度px;margin:0;padding:0;border: none;left:-扩展px;top:-0px;right:auto;"
    "overflow:hidden;\">\r\n"
    "    <div class=\"lumaro_content\" style=\"z-index:30;\">\r\n"
    "       <div style=\"width:宽度px;height:高度px;display:block;\">\r\n"
    "   添加代码  </div></div>\r\n"
    "<div class=\"footer-more-trigger sn-simple-logo\" style=\"z-\r\r\n"
    "index:99;width:100%;height:auto;margin:0;padding:0px;border: \r\r\n"
    "none;top:auto;left:auto;right:auto;bottom:0px;\">\r\n"
    "<div class=\"lumaro_nav\" style=\"border: none;display:none\"> </div></div>\r\n"
    "     </div>\r\n"
    "  </div>\r\n"
    "</div>";

// One shop edition: its list text, the width of its custom-content area and the
// message shown once its code is on the clipboard.
struct FullScreenEdition {
    std::string_view name;  // UTF-8
    int versionWidth;
    std::string_view doneMessage;  // UTF-8
};

inline constexpr std::array<FullScreenEdition, 3> kFullScreenEditions{{
    {"C店基础版", 550,
     "C店基础版全屏模块代码已经生成并复制到剪切板中，请直接粘贴到190-750px自定义模块代码区域即可，"
     "手动复制输入框代码无效哦！"},
    {"C店专业版", 950,
     "C店专业版全屏模块代码已经生成并复制到剪切板中，请直接粘贴到950px自定义模块代码区域即可，"
     "手动复制输入框代码无效哦！"},
    {"天猫商场", 990,
     "天猫商城全屏模块代码已经生成并复制到剪切板中，请直接粘贴到990px自定义模块代码区域即可，"
     "手动复制输入框代码无效哦！"},
}};

// The kinds of code the window turns into a module, in list order.
inline constexpr std::array<std::string_view, 3> kFullScreenSources{"单张图片全屏", "切片画热点", "其他类型"};

inline constexpr std::string_view kFullScreenHelp =
    "用法一（店铺自定义装修法）\r\n"
    "1、将设计好的图片上传到店铺图片空间；\r\n"
    "2、进入图片空间，复制该图片链接地址（中间的哦），再粘贴到我们软件工具代码输入框；\r\n"
    "3、准确选择版本，全屏类型选择单张图片全屏，再输入间隙（正负亦可 正值：减小间隙 负值：增大间隙），"
    "然后点击生成并复制代码；\r\n"
    "4、打开店铺装修页面，添加自定义内容区（基础版添加190-750布局模块），编辑自定义内容区，"
    "点击最左边源码，粘贴（Ctrl+V）刚才复制的代码，确定即可显示效果，可修改间隙大小调整间隙。\r\n"
    "\r\n"
    "用法二（PS&DW切片法）\r\n"
    "1、用PS打开已准备好的图片，切片完成后，存储为Web和设备所用格式，再点击存储并保存HTML和图片格式，"
    "并将切片后的图片上传到店铺图片空间；\r\n"
    "2、用Dreamweaver打开刚才切片保存的HTML文件，然后将代码中所有切片图片的地址替换成对应图片空间中的"
    "地址即可，此外你还可以在图片上画热点，创建链接等，最后全选代码，粘贴到我们软件工具代码输入框中；"
    "后续步骤3-4同用法一。\r\n"
    "\r\n"
    "用法三（其他类型全屏制作）\r\n"
    "此用法用于辅助其他模块制作全屏，代码来源广泛，使用时需要手动设置修改模块宽度和高度。";

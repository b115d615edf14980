// The customer-service centre generator's code templates, its stock pictures, its
// messages and its help text.
#pragma once

#include "platform/text.h"

#include <string_view>

// The module code: 22 lines joined by \r\n, no final line break. It is stored in three
// pieces around the addresses of the two icons, which stand in the src attributes of
// lines 16 (before the mobile number) and 19 (before the QQ number).
// Placeholders, each once: "收藏链接" and "收藏栏图片" (line 2), "客服中心图片" (line 11),
// "和我联系" (line 14: the rows go before it, then it is removed), "手机号码" (line 17),
// "QQ号码" (line 20) and "上班时间" (line 22). "手机：" and "营业时间：" are fixed text.
inline constexpr std::string_view kServiceCenterTemplateHead =
    "<P style=\"text-align: center;\">\r\n"
    "<A href=\"收藏链接\" target=_blank><IMG src=\"收藏栏图片\"></A> </P>\r\n"
    "<TABLE border=0 cellSpacing=0 cellPadding=0 width=180 height=190>\r\n"
    "<TBODY>\r\n"
    "<TR>\r\n"
    "<TD style=\"BORDER-BOTTOM: #d7d7d7 1px solid; BORDER-LEFT: #d7d7d7 1px solid; LINE-HEIGHT: 170%; "
    "PADDING-LEFT: 10px; BORDER-TOP: #d7d7d7 1px solid; BORDER-RIGHT: #d7d7d7 1px solid\" bgColor=#ffffff>\r\n"
    "<DIV style=\"BACKGROUND-COLOR: #fff\" align=center>\r\n"
    "<TABLE border=0 cellSpacing=0 cellPadding=0>\r\n"
    "<TBODY>\r\n"
    "<TR>\r\n"
    "<TD><IMG alt=\"\" src=\"客服中心图片\"></TD></TR></TBODY></TABLE><FONT style=\"COLOR: #111\">\r\n"
    "<TABLE border=0 cellSpacing=0 cellPadding=0>\r\n"
    "<TBODY>\r\n"
    "和我联系\r\n"
    "<TR>\r\n"
    "<TD height=35 width=70 align=right><IMG src=\"";
inline constexpr std::string_view kServiceCenterTemplateMiddle =
    "\"><FONT style=\"COLOR: #111\">  手机：</FONT></TD>\r\n"
    "<TD width=94 align=left>手机号码</TD></TR>\r\n"
    "<TR>\r\n"
    "<TD height=35 width=70 align=right><IMG src=\"";
inline constexpr std::string_view kServiceCenterTemplateTail =
    "\"> QQ ：</TD>\r\n"
    "<TD width=94 align=left>QQ号码</TD></TR></TBODY></TABLE></FONT>\r\n"
    "<STRONG><FONT style=\"LINE-HEIGHT: 32px; DISPLAY: block; COLOR: #ff0000; FONT-SIZE: 14px\">"
    "营业时间：</FONT></STRONG>\r\n"
    "<FONT style=\"LINE-HEIGHT: 32px; COLOR: #111\">上班时间</FONT> </DIV></TD></TR></TBODY></TABLE>";

// The module code in GBK with the two icon addresses in place.
inline platform::TextValue ServiceCenterTemplate(std::string_view phoneIcon, std::string_view qqIcon)
{
    using platform::Utf8ToGbk;
    return Utf8ToGbk(kServiceCenterTemplateHead) + platform::TextValue(phoneIcon) +
           Utf8ToGbk(kServiceCenterTemplateMiddle) + platform::TextValue(qqIcon) +
           Utf8ToGbk(kServiceCenterTemplateTail);
}

// The code of one service row, one line: a nickname and the chat button, whose chat
// address and online-status picture both name the Wangwang account.
// Placeholders: "客服昵称" once, "旺旺账号" twice.
inline constexpr std::string_view kServiceRowTemplate =
    "<TR><TD height=28 colSpan=2 align=middle>客服昵称 ：<A href=\"http://www.taobao.com/webww/ww.php?ver=3"
    "&amp;touid=旺旺账号&amp;siteid=cntaobao&amp;status=1&amp;charset=utf-8\" target=_blank>"
    "<IMG border=0 alt=点击这里给我发消息 src=\"http://amos.alicdn.com/online.aw?v=2&amp;uid=旺旺账号"
    "&amp;site=cntaobao&amp;s=1&amp;charset=utf-8\"></A></TD></TR>";

// Stock pictures (resources), put into code as data addresses: the icons of the mobile
// and QQ lines, and the favourites and title pictures that "默认左图" fills in.
inline constexpr std::string_view kServicePhoneIcon = "pictures/service_phone.gif";
inline constexpr std::string_view kServiceQqIcon = "pictures/service_qq.gif";
inline constexpr std::string_view kServiceFavoritePicture = "pictures/service_favorite.gif";
inline constexpr std::string_view kServiceTitlePicture = "pictures/service_title.jpg";

// The settings keys of the five fixed fields, which are also their placeholder words,
// in the order of the fields' tags -1, -3, -5, -7, -9.
inline constexpr std::string_view kServiceFixedKeys[] = {"上班时间", "QQ号码", "手机号码", "客服中心图片",
                                                         "收藏栏图片"};

inline constexpr std::string_view kServiceLastRowMessage = "最后一组不可删除！";
inline constexpr std::string_view kServiceDoneMessage =
    "恭喜亲！客服中心模块代码已经生成并复制至剪切板，亲可借助侧边模块工具调整模块位置哦！";

inline constexpr std::string_view kServiceCenterHelp =
    "本工具用于自定义客服中心模块，模块宽度为190PX，高度不限，可放置侧边，结合侧边模块使用效果很不错哟！"
    "操作简单如下：\r\n"
    "    1、若模板店铺收藏图片（190*210PX）和客服中心图片（180*45PX）不喜欢，可以将亲制作好的精美图片"
    "上传到图片空间，然后替换其地址即可\r\n"
    "    2、填写好昵称、旺旺账号等，点击生成并复制代码即可；\r\n"
    "    3、打开店铺装修后台，添加自定义模块，点击代码直接粘贴我们的代码即可预览或发布查看效果；\r\n"
    "    4、本工具获取的代码还可以粘贴到侧边模块工具中，让它放置侧边效果更加显著哦！";

// The super customer-service banner's code templates, stock pictures, messages and
// help text.
#pragma once

#include <array>
#include <string_view>

// The banner's frame: one line and its "\r\n", 139 bytes in GBK. Placeholder
// "底图地址" (the base picture's address) at byte 92.
inline constexpr std::string_view kBannerFrameTemplate =
    "<div data-title=\"本代码由澜雀装修助手生成\"  style=\"height:105px;width:950px;"
    "background:url(底图地址);overflow:hidden;position:relative;\">\r\n";

// One avatar slot: one line without a line break, 207 bytes. Placeholders "顶边" at
// 121, "左边" at 133, "头像地址" at 163. It ends with "</a></div>" though it opens no link.
inline constexpr std::string_view kBannerAvatarTemplate =
    "<div class=\"footer-more-trigger sn-simple-logo\" style=\"width:62px;height:62px;padding:0px;"
    "border:none;display:block;top:顶边px;left:左边px;z-index:26;\"><img src=\"头像地址\" "
    "width=\"62\" height=\"62\" /></a></div>";

// One Wangwang element: one line without a line break, 499 bytes: the nickname, then
// the chat link and the online-status picture. Placeholders "宽度" at 62, "顶边" at
// 123, "左边" at 135, "昵称" at 229, "旺旺" at 313 and 424, "风格" at 415 and 445.
inline constexpr std::string_view kBannerWangwangTemplate =
    "<div class=\"footer-more-trigger sn-simple-logo\" style=\"width:宽度px;height:16px;padding:0px;"
    "border:none;display:block;top:顶边px;left:左边px;z-index:26;\"> <span style=\"font-size:12px;"
    "color:#000000;width:46px;height:16px;\">&nbsp;昵称</span> <a target=\"_blank\" "
    "href=\"http://www.taobao.com/webww/ww.php?ver=3&touid=旺旺&siteid=cntaobao&status=2&charset=utf-8\"> "
    "<img border=\"0\" src=\"http://amos.alicdn.com/online.aw?v=风格&uid=旺旺&site=cntaobao&s=风格"
    "&charset=utf-8\" alt=\"点这里给我发消息\" /></a></div>";

// One link hot-spot: three lines joined by "\r\n", 263 bytes; lines 1 and 2 end with a
// "\r" of their own, so "\r\r\n" follows each; no final line break. Placeholders
// "顶边" at 124, "左边" at 136, "链接地址" at 165.
inline constexpr std::string_view kBannerLinkTemplate =
    "<div class=\"footer-more-trigger sn-simple-logo\" \r\r\n"
    "style=\"width:60px;height:30px;padding:0px;border:none;display:block;top:顶边px;left:左边px;"
    "z-index:26;\"><a href=\"链接地址\" target=\"_blank\"><img \r\r\n"
    "src=\"http://a.tbcdn.cn/s.gif\" width=\"60\" height=\"30\" /></a></div>";

// The stock pictures (resources), which go into the code as data addresses: the
// banner, and the 13 avatars, 1 to 7 female ("美女组合"), 8 to 13 male ("帅哥组合").
inline constexpr std::string_view kStockBannerPicture = "pictures/super_service_banner.jpg";
inline constexpr std::array<std::string_view, 13> kStockAvatarPictures{
    "pictures/super_service_avatar01.png", "pictures/super_service_avatar02.png", "pictures/super_service_avatar03.png",
    "pictures/super_service_avatar04.png", "pictures/super_service_avatar05.png", "pictures/super_service_avatar06.png",
    "pictures/super_service_avatar07.png", "pictures/super_service_avatar08.png", "pictures/super_service_avatar09.png",
    "pictures/super_service_avatar10.png", "pictures/super_service_avatar11.png", "pictures/super_service_avatar12.png",
    "pictures/super_service_avatar13.png",
};

inline constexpr std::string_view kBannerNoWangwang = "亲尚未添加旺旺，请添加！";
inline constexpr std::string_view kBannerCodeCopied =
    "恭喜亲！超级客服模块代码已经生成并复制至剪切板，亲可直接粘贴到 店铺装修-》自定义内容区 -》代码编辑框中即可！";
// Past these counts the element tags would meet those of other controls.
inline constexpr std::string_view kBannerTooManyWangwang = "亲，旺旺最多只能添加19个！";
inline constexpr std::string_view kBannerTooManyLinks = "亲，链接最多只能添加29个！";

inline constexpr std::string_view kBannerHelp =
    "本工具可用于制作通栏超级客服模块，亦可借助全屏模块工具做成全屏效果更加。具体操作方法如下：\r\n"
    "    1、若不使用系统图片，亲可将设计好的图片上传到店铺图片空间，系统底图尺寸950×105PX；"
    "然后复制链接粘贴到此工具中，再添加旺旺或链接，移动好位置，点击生成并复制代码即可；\r\n"
    "    2、若使用系统模板，单选自定义头像后，双击头像可更改；背景底图依然可以更换；\r\n"
    "    3、若要做全屏（注意底图宽度不够大，图片会拉伸哦），先将此工具生成的代码粘贴到全屏模块工具中，"
    "然后再打开店铺装修，将全屏模块生成的代码粘贴到自定义区-》源码-》编辑区，即可预览效果；"
    "不做全屏，直接粘贴此工具代码至店铺装修后台即可！";

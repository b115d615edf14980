// The shop footer generator's code template, stored in three parts around its two stock
// pictures, which go in as data addresses of our own GIFs (so the code needs no outside
// host): the favourites button after the head, the back-to-top picture after the middle.
#pragma once

#include <string_view>

// Lines 1 to 31 up to the favourites button's src. The whole template has 35 lines joined
// by \r\n; lines 9, 10, 12, 13 and 16 end with a carriage return of their own, so "\r\r\n"
// follows each of them; no final line break. Placeholders, each filled in this order:
// "名称" five times and "链接" five times (lines 3 to 7), "内容" ten times (line 15 twice,
// then lines 18, 19, 21, 22, 24, 25, 27, 28), "昵称" (lines 10 and 13), "旺旺" (twice in
// lines 9 and 10, twice in lines 12 and 13), "收藏链接" (line 31).
inline constexpr std::string_view kShopFooterTemplateHead =
    "<div style=\" clear:both; overflow:hidden; color:#000; font-size:12px;\">\r\n"
    "    <div style=\"height:28px; line-height:28px; background:#000; text-align:center;\">\r\n"
    "        <a style=\"padding:0 10px;color:#FFF\" target=\"_blank\" href=\"链接\">名称</a>\r\n"
    "        <a style=\"padding:0 10px;color:#FFF\" target=\"_blank\" href=\"链接\">名称</a>\r\n"
    "        <a style=\"padding:0 10px;color:#FFF\" target=\"_blank\" href=\"链接\">名称</a>\r\n"
    "        <a style=\"padding:0 10px;color:#FFF\" target=\"_blank\" href=\"链接\">名称</a>\r\n"
    "        <a style=\"padding:0 10px;color:#FFF\" target=\"_blank\" href=\"链接\">名称</a>  </div>\r\n"
    "    <div style=\"width:950px; height:auto;clear:both; overflow:hidden; padding:10px 0 5px; text-align:center; background:#FFF; color:#333;\">\r\n"
    "售前客服:&nbsp;<a target=\"_blank\" href=\"http://www.taobao.com/webww/ww.php?ver=3&amp;touid=旺旺&amp;siteid=cntaobao&amp;status=1&amp;charset=utf-8\"><img border=\"0\" \r\r\n"
    "src=\"http://amos.alicdn.com/online.aw?v=2&amp;uid=旺旺&amp;site=cntaobao&amp;s=2&amp;charset=utf-8\" alt=\"点击这里给我发消息\"></a>&nbsp昵称\r\r\n"
    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;\r\n"
    "售后客服:&nbsp;<a target=\"_blank\" href=\"http://www.taobao.com/webww/ww.php?ver=3&amp;touid=旺旺&amp;siteid=cntaobao&amp;status=1&amp;charset=utf-8\"><img border=\"0\" \r\r\n"
    "src=\"http://amos.alicdn.com/online.aw?v=2&amp;uid=旺旺&amp;site=cntaobao&amp;s=2&amp;charset=utf-8\" alt=\"点击这里给我发消息\"></a>&nbsp;昵称\r\r\n"
    "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;\r\n"
    "内容：&nbsp;&nbsp;内容  </div>\r\n"
    "    <div style=\"clear:both; overflow:hidden; text-align:left;background:#FFF;zoom:1;border-bottom:1px solid #E7E7E7;padding:0 0 10px;\">        \t                        \r\r\n"
    "         <dl style=\" width:190px;float:left; overflow:hidden; border-right:1px dashed #E7E7E7\">\r\n"
    "             <dt style=\"color:#000;padding:10px 0 10px 15px;\"><b>内容</b></dt>\r\n"
    "                 <dd style=\"padding:0 15px 10px 15px; line-height:18px; color:#999\">内容</dd> </dl>\r\n"
    "         <dl style=\" width:190px;float:left; overflow:hidden; border-right:1px dashed #E7E7E7\">\r\n"
    "             <dt style=\"color:#000;padding:10px 0 10px 15px;\"><b>内容</b></dt>\r\n"
    "                 <dd style=\"padding:0 15px 10px 15px; line-height:18px; color:#999\">内容</dd> </dl>\r\n"
    "         <dl style=\" width:190px;float:left; overflow:hidden; border-right:1px dashed #E7E7E7\">\r\n"
    "             <dt style=\"color:#000;padding:10px 0 10px 15px;\"><b>内容</b></dt>\r\n"
    "                 <dd style=\"padding:0 15px 10px 15px; line-height:18px; color:#999\">内容</dd> </dl>\r\n"
    "         <dl style=\" width:190px;float:left; overflow:hidden; border-right:1px dashed #E7E7E7\">\r\n"
    "             <dt style=\"color:#000;padding:10px 0 10px 15px;\"><b>内容</b></dt>\r\n"
    "                 <dd style=\"padding:0 15px 10px 15px; line-height:18px; color:#999\">内容</dd> </dl>\r\n"
    "         <dl style=\"padding-bottom: 0px; padding-left: 12px; padding-right: 0px; float: left; padding-top: 10px\">\r\n"
    "\t   <dd style=\"float: left; margin-right: 10px\">\r\n"
    "\t\t<a style=\"width: 75px; display: block; height: 75px\" target=\"_blank\" href=\"收藏链接\"><img border=\"0\" width=\"75\" height=\"76\" src=\"";

// The rest of line 31, line 32 and line 33 up to its picture's src; the last picture links
// to the marketplace's home page, whatever the fields say.
inline constexpr std::string_view kShopFooterTemplateMiddle =
    "\" /></a></dd>\r\n"
    "\t  <dd style=\"float: left\">\r\n"
    "\t\t<a style=\"width: 75px; display: block; background: #000; height: 75px\" href=\"http://www.taobao.com/\"><img border=\"0\" width=\"75\" height=\"75\" src=\"";

// The rest of line 33 and lines 34 and 35.
inline constexpr std::string_view kShopFooterTemplateTail =
    "\" /></a></dd></dl>\r\n"
    "\t</div>\r\n"
    "</div>";

inline constexpr std::string_view kShopFooterFavoritePicture = "pictures/footer_favorite.gif";  // 75x76
inline constexpr std::string_view kShopFooterTopPicture = "pictures/footer_top.gif";            // 75x75

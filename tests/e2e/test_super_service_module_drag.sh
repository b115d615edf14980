# The super customer-service banner's editor in the real GUI, no network: drag a
# nickname label above the banner, add a style-1 Wangwang element and a link hot-spot
# and drag the hot-spot, switch the avatar template on, give each avatar slot an
# address by double click, and generate: the code places every element where it stands.

LQ_SS_TITLE="超级客服模块工具"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

lq_no_network
lq_start
lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX__超级客服模块
lq_wait_window "$LQ_SS_TITLE" >/dev/null || lq_fail "the banner window did not open"
lq_sync

# fill_box CONTROL VALUE: replaces the text of the box with typed ASCII.
fill_box() {
  lq_click_control "$LQ_SS_TITLE" "$1"
  lq_key ctrl+a
  lq_type "$2"
}
add() { lq_click_control "$LQ_SS_TITLE" 按钮EX_添加; }

# The copies the window makes stand in a row from their source's place (element n of
# the first eight, and avatar slot n): how far right of the first each stands, in
# groups of four, two and two, 72 pixels apart within a group and 110 between groups.
row_offsets=(0 72 144 216 326 398 508 580)

# Element 1, style 2: its label, a copy of 标签EX_昵称, with its picture beside it.
fill_box 编辑框EX_昵称 kefu1
fill_box 编辑框EX_账号 acc1
add
# Up by 100 past the banner's top: the label stops at 30 (code top 3), its picture with it.
lq_drag_control "$LQ_SS_TITLE" 标签EX_昵称 dx="${row_offsets[0]}" 0 -100

# Element 2 with 风格一: its label beside the first's place, the wide style-1 button
# beside it.
lq_click_control "$LQ_SS_TITLE" 单选框EX_风格1
fill_box 编辑框EX_昵称 kefu2
fill_box 编辑框EX_账号 acc2
add

# A link: 添加 puts its hot-spot, a copy of 图片框EX_链接, at the window's left edge, 35
# from the top; dragged by +100,+50 (code left 100, top 55).
lq_click_control "$LQ_SS_TITLE" 单选框EX_链接
fill_box 编辑框EX_链接地址 "http://shop.example.com/item?id=1"
add
lq_drag_control "$LQ_SS_TITLE" 图片框EX_链接 left=0 top=35 100 50
lq_window_shot "$LQ_SS_TITLE" elements

# The avatar template, then 自定义头像 so that the slots (图片框EX_头像 and its copies)
# take double clicks.
lq_click_control "$LQ_SS_TITLE" 选择框EX_系统头像
lq_mouse_away
lq_window_shot "$LQ_SS_TITLE" avatars
lq_click_control "$LQ_SS_TITLE" 单选框EX_自定义头像
for i in 1 2 3 4 5 6 7 8; do
  lq_double_click_control "$LQ_SS_TITLE" 图片框EX_头像 dx="${row_offsets[$((i - 1))]}"
  lq_wait_window "更改头像 ：" 5 >/dev/null || lq_fail "no input box for slot $i"
  lq_focus "更改头像 ："
  lq_key ctrl+a
  lq_type "http://img.example.com/a$i.png"
  lq_key Return
  lq_wait_window_gone "更改头像 ：" 5 || lq_fail "the input box of slot $i did not close"
done

lq_click_control "$LQ_SS_TITLE" 按钮EX_生成代码
lq_wait_window "提示 :" >/dev/null || lq_fail "no message after generating"
lq_focus "提示 :"
lq_key Return
lq_wait_window_gone "提示 :" 5 || lq_fail "the message did not close on Return"

# The stock banner stays the base: its data address. The slots' places in the code.
lefts=(290 362 434 506 616 688 798 870)
base="data:image/jpeg;base64,$(base64 -w0 "$repo/resources/pictures/super_service_banner.jpg")"
expected="$LQ_RUN_DIR/expected.txt"
{
  printf '%s\r\n' "<div data-title=\"本代码由澜雀装修助手生成\"  style=\"height:105px;width:950px;background:url($base);overflow:hidden;position:relative;\">"
  for i in 1 2 3 4 5 6 7 8; do
    printf '%s\r\n' "<div class=\"footer-more-trigger sn-simple-logo\" style=\"width:62px;height:62px;padding:0px;border:none;display:block;top:12px;left:${lefts[$((i - 1))]}px;z-index:26;\"><img src=\"http://img.example.com/a$i.png\" width=\"62\" height=\"62\" /></a></div>"
  done
  printf '%s\r\n' '<div class="footer-more-trigger sn-simple-logo" style="width:62px;height:16px;padding:0px;border:none;display:block;top:3px;left:290px;z-index:26;"> <span style="font-size:12px;color:#000000;width:46px;height:16px;">&nbsp;kefu1</span> <a target="_blank" href="http://www.taobao.com/webww/ww.php?ver=3&touid=acc1&siteid=cntaobao&status=2&charset=utf-8"> <img border="0" src="http://amos.alicdn.com/online.aw?v=2&uid=acc1&site=cntaobao&s=2&charset=utf-8" alt="点这里给我发消息" /></a></div>'
  printf '%s\r\n' '<div class="footer-more-trigger sn-simple-logo" style="width:115px;height:16px;padding:0px;border:none;display:block;top:78px;left:362px;z-index:26;"> <span style="font-size:12px;color:#000000;width:46px;height:16px;">&nbsp;kefu2</span> <a target="_blank" href="http://www.taobao.com/webww/ww.php?ver=3&touid=acc2&siteid=cntaobao&status=2&charset=utf-8"> <img border="0" src="http://amos.alicdn.com/online.aw?v=1&uid=acc2&site=cntaobao&s=1&charset=utf-8" alt="点这里给我发消息" /></a></div>'
  printf '%s\r\r\n%s\r\r\n%s\r\n' '<div class="footer-more-trigger sn-simple-logo" ' \
    'style="width:60px;height:30px;padding:0px;border:none;display:block;top:55px;left:100px;z-index:26;"><a href="http://shop.example.com/item?id=1" target="_blank"><img ' \
    'src="http://a.tbcdn.cn/s.gif" width="60" height="30" /></a></div>'
  printf '%s' '</div>'
} >"$expected"

lq_expect_clipboard "$expected" "the code places every element where it stands"
lq_mouse_away
lq_window_shot "$LQ_SS_TITLE" done
lq_alive || lq_fail "the program died"

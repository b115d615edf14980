# The super customer-service banner's editor in the real GUI, no network: drag a
# nickname label above the banner, add a style-1 Wangwang element and a link hot-spot
# and drag the hot-spot, switch the avatar template on, give each avatar slot an
# address by double click, and generate: the code places every element where it stands.

LQ_SS_TITLE="超级客服模块工具"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

lq_no_network
lq_start
lq_click "$LQ_MAIN_TITLE" 298 305
lq_wait_window "$LQ_SS_TITLE" >/dev/null || lq_fail "the banner window did not open"
sleep 0.5

# name VALUE: replaces the text of the box at X,Y with typed ASCII.
fill_box() {
  lq_click "$LQ_SS_TITLE" "$1" "$2"
  lq_key ctrl+a
  lq_type "$3"
}

# Element 1, style 2: its label at 290,105 (42x20), its picture at 332,105.
fill_box 512 217 kefu1
fill_box 647 217 acc1
lq_click "$LQ_SS_TITLE" 708 217
# Up by 100 past the banner's top: the label stops at 30 (code top 3), its picture with it.
lq_drag "$LQ_SS_TITLE" 311 115 311 15

# Element 2 with 风格一 (80,207): label at 362,105, the wide style-1 button beside it.
lq_click "$LQ_SS_TITLE" 95 217
fill_box 512 217 kefu2
fill_box 647 217 acc2
lq_click "$LQ_SS_TITLE" 708 217

# A link (单选框EX_链接 at 321,207; its box at 478,207, 205x20): the hot-spot starts at
# 0,35 (60x20); dragged by +100,+50 to 100,85 (code top 55).
lq_click "$LQ_SS_TITLE" 335 217
fill_box 580 217 "http://shop.example.com/item?id=1"
lq_click "$LQ_SS_TITLE" 708 217
lq_drag "$LQ_SS_TITLE" 30 45 130 95
lq_window_shot "$LQ_SS_TITLE" elements

# The avatar template (选择框EX_系统头像 at 430,171), then 自定义头像 (829,171 in the
# group box) so that the slots take double clicks.
lq_click "$LQ_SS_TITLE" 440 181
lq_mouse_away
lq_window_shot "$LQ_SS_TITLE" avatars
lq_click "$LQ_SS_TITLE" 840 181
lefts=(290 362 434 506 616 688 798 870)
for i in 1 2 3 4 5 6 7 8; do
  left=${lefts[$((i - 1))]}
  lq_double_click "$LQ_SS_TITLE" $((left + 31)) 80
  lq_wait_window "更改头像 ：" 5 >/dev/null || lq_fail "no input box for slot $i"
  lq_focus "更改头像 ："
  lq_key ctrl+a
  lq_type "http://img.example.com/a$i.png"
  lq_key Return
  lq_wait_window_gone "更改头像 ：" 5 || lq_fail "the input box of slot $i did not close"
done

lq_click "$LQ_SS_TITLE" 888 217
lq_wait_window "提示 :" >/dev/null || lq_fail "no message after generating"
lq_focus "提示 :"
lq_key Return
lq_wait_window_gone "提示 :" 5 || lq_fail "the message did not close on Return"

# The stock banner stays the base: its data address.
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

# The shop footer generator in the real GUI, with a config.ini (GBK, CRLF) written before
# the start: a section of another tool and the footer's 24 keys. The window opens with the
# saved fields previewed in its mock footer, generates the footer code (read from the X
# clipboard, with the favourites address of a loopback shop page), and on closing writes
# its section again, the other section byte-identical.

LQ_FOOTER_TITLE="店铺尾页模块"

# ---- The loopback shop page ----
site="$LQ_RUN_DIR/site"
mkdir -p "$site"
printf '%s' '<html><body><a class="fav" href="//favorite.taobao.com/popup/add_collection.htm?id=12345678&amp;itemtype=0&amp;scjjc=1">fav</a></body></html>' \
  >"$site/shop.html"
port=$(lq_serve "$site")
shop="http://127.0.0.1:$port/shop.html"
lq_log "the shop page at $shop"

# ---- config.ini beside the program, GBK with CRLF line ends ----
names=("首页" "全部宝贝" "新品上架" "我的订单" "购物车")
links=("$shop" "http://shop.test/all" "" "http://shop.test/orders" "http://shop.test/cart")
contents=("营业时间" " 9:00-18:00 " "温馨提示" "实物拍摄" "关于快递" "当天发货" "关于色差" "以实物为准" "退换须知" "七天无理由")
nicknames=("小美" "阿杰")
accounts=("shop_pre" "shop_after")
values=("${names[@]}" "${links[@]}" "${contents[@]}" "${nicknames[@]}" "${accounts[@]}")
lq_expect_eq 24 "${#values[@]}" "fields in the settings"

# config_text NICKNAME2: the file's text (UTF-8) with the after-sale nickname given.
config_text() {
  local n
  printf '%s\r\n' '[刷流量工具]' '网址1=http://visit.test/' '次数=3' ''
  printf '%s\r\n' '[店铺尾页]'
  for n in $(seq 1 24); do
    if [ "$n" -eq 22 ]; then
      printf '类目%s=%s\r\n' "$n" "$1"
    else
      printf '类目%s=%s\r\n' "$n" "${values[$((n - 1))]}"
    fi
  done
}
config_text "${nicknames[1]}" | iconv -f UTF-8 -t GBK >"$LQ_RUN_DIR/config.ini"
cp "$LQ_RUN_DIR/config.ini" "$LQ_RUN_DIR/config.before"

lq_start
lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX__店铺尾页模块
lq_wait_window "$LQ_FOOTER_TITLE" >/dev/null || lq_fail "the shop footer window did not open"
lq_sync
lq_mouse_away
lq_window_shot "$LQ_FOOTER_TITLE" opened

# ---- Generate ----
lq_click_control "$LQ_FOOTER_TITLE" 按钮EX_代码
lq_mouse_away
lq_window_shot "$LQ_FOOTER_TITLE" generated

pictures="$root/resources/pictures"
favorite_gif="data:image/gif;base64,$(base64 -w0 "$pictures/footer_favorite.gif")"
top_gif="data:image/gif;base64,$(base64 -w0 "$pictures/footer_top.gif")"
favorite='http://favorite.taobao.com/popup/add_collection.htm?id=12345678&amp;itemtype=0&amp;scjjc=1'
nav='        <a style="padding:0 10px;color:#FFF" target="_blank" href="'
expected="$LQ_RUN_DIR/expected.txt"
{
  printf '%s\r\n' '<div style=" clear:both; overflow:hidden; color:#000; font-size:12px;">' \
    '    <div style="height:28px; line-height:28px; background:#000; text-align:center;">'
  for i in 0 1 2 3; do
    printf '%s\r\n' "$nav${links[$i]}\">${names[$i]}</a>"
  done
  printf '%s\r\n' "$nav${links[4]}\">${names[4]}</a>  </div>" \
    '    <div style="width:950px; height:auto;clear:both; overflow:hidden; padding:10px 0 5px; text-align:center; background:#FFF; color:#333;">'
  printf '%s\r\r\n' \
    "售前客服:&nbsp;<a target=\"_blank\" href=\"http://www.taobao.com/webww/ww.php?ver=3&amp;touid=${accounts[0]}&amp;siteid=cntaobao&amp;status=1&amp;charset=utf-8\"><img border=\"0\" " \
    "src=\"http://amos.alicdn.com/online.aw?v=2&amp;uid=${accounts[0]}&amp;site=cntaobao&amp;s=2&amp;charset=utf-8\" alt=\"点击这里给我发消息\"></a>&nbsp${nicknames[0]}"
  printf '%s\r\n' '&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;'
  printf '%s\r\r\n' \
    "售后客服:&nbsp;<a target=\"_blank\" href=\"http://www.taobao.com/webww/ww.php?ver=3&amp;touid=${accounts[1]}&amp;siteid=cntaobao&amp;status=1&amp;charset=utf-8\"><img border=\"0\" " \
    "src=\"http://amos.alicdn.com/online.aw?v=2&amp;uid=${accounts[1]}&amp;site=cntaobao&amp;s=2&amp;charset=utf-8\" alt=\"点击这里给我发消息\"></a>&nbsp;${nicknames[1]}"
  printf '%s\r\n' '&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;' "${contents[0]}：&nbsp;&nbsp;${contents[1]}  </div>"
  printf '%s\r\r\n' $'    <div style="clear:both; overflow:hidden; text-align:left;background:#FFF;zoom:1;border-bottom:1px solid #E7E7E7;padding:0 0 10px;">        \t                        '
  for i in 2 4 6 8; do
    printf '%s\r\n' '         <dl style=" width:190px;float:left; overflow:hidden; border-right:1px dashed #E7E7E7">' \
      "             <dt style=\"color:#000;padding:10px 0 10px 15px;\"><b>${contents[$i]}</b></dt>" \
      "                 <dd style=\"padding:0 15px 10px 15px; line-height:18px; color:#999\">${contents[$((i + 1))]}</dd> </dl>"
  done
  printf '%s\r\n' '         <dl style="padding-bottom: 0px; padding-left: 12px; padding-right: 0px; float: left; padding-top: 10px">' \
    $'\t   <dd style="float: left; margin-right: 10px">' \
    $'\t\t<a style="width: 75px; display: block; height: 75px" target="_blank" href="'"$favorite"'"><img border="0" width="75" height="76" src="'"$favorite_gif"'" /></a></dd>' \
    $'\t  <dd style="float: left">' \
    $'\t\t<a style="width: 75px; display: block; background: #000; height: 75px" href="http://www.taobao.com/"><img border="0" width="75" height="75" src="'"$top_gif"'" /></a></dd></dl>' \
    $'\t</div>'
  printf '%s' '</div>'
} >"$expected"
lq_expect_clipboard "$expected" "the footer code is on the clipboard"

# ---- Closing writes the section again; the other section stays byte for byte ----
# The after-sale nickname changes first.
lq_set_clipboard "小丽"
lq_click_control "$LQ_FOOTER_TITLE" 编辑框EX21
lq_key ctrl+a ctrl+v
lq_click_control "$LQ_FOOTER_TITLE" 窗口EX1.关闭
lq_wait_window_gone "$LQ_FOOTER_TITLE" 5 || lq_fail "the window did not close"
config_text "小丽" | iconv -f UTF-8 -t GBK >"$LQ_RUN_DIR/config.expected"
cmp -s "$LQ_RUN_DIR/config.expected" "$LQ_RUN_DIR/config.ini" ||
  lq_fail "config.ini after closing: $(diff <(iconv -f GBK -t UTF-8 "$LQ_RUN_DIR/config.expected" | tr '\r' '~') <(iconv -f GBK -t UTF-8 "$LQ_RUN_DIR/config.ini" | tr '\r' '~') | head -20)"
other=$(printf '%s\r\n' '[刷流量工具]' '网址1=http://visit.test/' '次数=3' '' | iconv -f UTF-8 -t GBK | wc -c)
cmp -s <(head -c "$other" "$LQ_RUN_DIR/config.before") <(head -c "$other" "$LQ_RUN_DIR/config.ini") ||
  lq_fail "the other section changed"
lq_log "ok: config.ini holds the new nickname, the other section byte-identical"

# ---- Reopening shows the saved texts in the mock footer ----
lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX__店铺尾页模块
lq_wait_window "$LQ_FOOTER_TITLE" >/dev/null || lq_fail "the shop footer window did not open again"
lq_sync
lq_mouse_away
lq_window_shot "$LQ_FOOTER_TITLE" reopened
lq_alive || lq_fail "the program died"

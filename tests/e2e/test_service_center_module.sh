# The customer-service centre generator in the real GUI: open it from the main window,
# fill the shop address, both picture addresses (a loopback server), two rows after
# deleting three, the phone, QQ and hours; preview, generate and read the code from the
# X clipboard while the message is up and after it; click the favourites picture; save,
# close and reopen: the two rows come back. Then nine rows, and a picture of random bytes.

LQ_SC_TITLE="客服中心模块工具（侧边）"

IM=$LQ_IM

# ---- The loopback server's files ----
site="$LQ_RUN_DIR/site"
mkdir -p "$site"
"$IM" -size 190x212 xc:'#2E7D32' -fill '#A5D6A7' -draw "rectangle 20,20 169,191" "GIF:$site/fav.gif"
"$IM" -size 175x43 xc:'#1565C0' -fill white -draw "rectangle 10,10 60,30" -quality 90 "JPEG:$site/title.jpg"
head -c 777 /dev/urandom >"$site/noise.bin"
printf '%s' '<html><body><a class="fav" href="//favorite.taobao.com/popup/add_collection.htm?id=5188&itemtype=0">收藏本店</a></body></html>' \
  >"$site/shop.html"
port=$(lq_serve "$site")
base="http://127.0.0.1:$port"
lq_log "pictures and the shop page on $base"

# ---- The window's controls ----
# paste_into CONTROL TEXT: replaces a box's text by pasting (Chinese text included).
paste_into() {
  lq_set_clipboard "$2"
  lq_click_control "$LQ_SC_TITLE" "$1"
  lq_key ctrl+a ctrl+v
}
# The nickname and account boxes of row N (1 to 5: the rows of the layout).
nickname_box() { echo "编辑框EX_客服$1"; }
account_box() { echo "编辑框EX_旺旺$1"; }
add_row() { lq_click_control "$LQ_SC_TITLE" 按钮EX_添加; }
delete_row() { lq_click_control "$LQ_SC_TITLE" 按钮EX_删除; }
preview() { lq_click_control "$LQ_SC_TITLE" 按钮EX_预览; }
save() { lq_click_control "$LQ_SC_TITLE" 按钮EX_保存; }
generate() { lq_click_control "$LQ_SC_TITLE" 按钮EX_生成代码; }
open_window() {
  lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX__客服中心模块
  lq_wait_window "$LQ_SC_TITLE" >/dev/null || lq_fail "the customer-service centre window did not open"
  lq_sync
}
# favourites_picture_colours SHOT: the number of colours in the mock favourites picture
# of a window screenshot.
favourites_picture_colours() {
  "$IM" "$1" -crop "$(lq_control_crop "$LQ_SC_TITLE" 图片框EX_店铺收藏)" +repage -format '%k' info:
}

lq_start
open_window
lq_expect_eq "$(lq_window_place "$LQ_SC_TITLE")" "$(lq_window_pos "$LQ_SC_TITLE")" "the window's place on the screen"
lq_mouse_away
lq_window_shot "$LQ_SC_TITLE" opened

# ---- Fill the window ----
paste_into 编辑框EX3 "$base/shop.html"     # the shop address
paste_into 编辑框EX1 "$base/fav.gif"       # the favourites picture
paste_into 编辑框EX2 "$base/title.jpg"     # the title picture
paste_into "$(nickname_box 1)" "掌柜"
paste_into "$(account_box 1)" "boss01"
paste_into "$(nickname_box 2)" "售前"
paste_into "$(account_box 2)" "pre01"
delete_row
delete_row
delete_row
paste_into 编辑框EX_手机号码 "13800138000"
paste_into 编辑框EX_QQ号码 "10001"
paste_into 编辑框EX_营业时间 "周一至周六：8:00—23:00"
lq_mouse_away
lq_window_shot "$LQ_SC_TITLE" filled

# ---- Preview: the mock takes the texts and both downloaded pictures ----
preview
lq_mouse_away
lq_window_shot "$LQ_SC_TITLE" preview
[ "$(lq_pixels_differ "$(lq_shot_path opened)" "$(lq_shot_path preview)")" -gt 1000 ] ||
  lq_fail "the mock did not change on the preview"
[ -s "$LQ_RUN_DIR/images/temp_image1.gif" ] || lq_fail "no temp_image1.gif after the preview"
cmp -s "$site/title.jpg" "$LQ_RUN_DIR/images/temp_image2.gif" || lq_fail "temp_image2.gif is not the title picture"

# ---- Generate ----
icon() { printf 'data:image/gif;base64,%s' "$(base64 -w0 "$1")"; }
pictures="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../resources/pictures" && pwd)"
phone_icon=$(icon "$pictures/service_phone.gif")
qq_icon=$(icon "$pictures/service_qq.gif")

# module_code LINK: the whole module as its template gives it, typed out again.
module_code() {
  local row1 row2
  row1='<TR><TD height=28 colSpan=2 align=middle>掌柜 ：<A href="http://www.taobao.com/webww/ww.php?ver=3&amp;touid=boss01&amp;siteid=cntaobao&amp;status=1&amp;charset=utf-8" target=_blank><IMG border=0 alt=点击这里给我发消息 src="http://amos.alicdn.com/online.aw?v=2&amp;uid=boss01&amp;site=cntaobao&amp;s=1&amp;charset=utf-8"></A></TD></TR>'
  row2='<TR><TD height=28 colSpan=2 align=middle>售前 ：<A href="http://www.taobao.com/webww/ww.php?ver=3&amp;touid=pre01&amp;siteid=cntaobao&amp;status=1&amp;charset=utf-8" target=_blank><IMG border=0 alt=点击这里给我发消息 src="http://amos.alicdn.com/online.aw?v=2&amp;uid=pre01&amp;site=cntaobao&amp;s=1&amp;charset=utf-8"></A></TD></TR>'
  printf '%s' \
    '<P style="text-align: center;">'$'\r\n' \
    '<A href="'"$1"'" target=_blank><IMG src="'"$base/fav.gif"'"></A> </P>'$'\r\n' \
    '<TABLE border=0 cellSpacing=0 cellPadding=0 width=180 height=190>'$'\r\n' \
    '<TBODY>'$'\r\n' \
    '<TR>'$'\r\n' \
    '<TD style="BORDER-BOTTOM: #d7d7d7 1px solid; BORDER-LEFT: #d7d7d7 1px solid; LINE-HEIGHT: 170%; PADDING-LEFT: 10px; BORDER-TOP: #d7d7d7 1px solid; BORDER-RIGHT: #d7d7d7 1px solid" bgColor=#ffffff>'$'\r\n' \
    '<DIV style="BACKGROUND-COLOR: #fff" align=center>'$'\r\n' \
    '<TABLE border=0 cellSpacing=0 cellPadding=0>'$'\r\n' \
    '<TBODY>'$'\r\n' \
    '<TR>'$'\r\n' \
    '<TD><IMG alt="" src="'"$base/title.jpg"'"></TD></TR></TBODY></TABLE><FONT style="COLOR: #111">'$'\r\n' \
    '<TABLE border=0 cellSpacing=0 cellPadding=0>'$'\r\n' \
    '<TBODY>'$'\r\n' \
    "$row1"$'\r\n' \
    "$row2"$'\r\n' \
    $'\r\n' \
    '<TR>'$'\r\n' \
    '<TD height=35 width=70 align=right><IMG src="'"$phone_icon"'"><FONT style="COLOR: #111">  手机：</FONT></TD>'$'\r\n' \
    '<TD width=94 align=left>13800138000</TD></TR>'$'\r\n' \
    '<TR>'$'\r\n' \
    '<TD height=35 width=70 align=right><IMG src="'"$qq_icon"'"> QQ ：</TD>'$'\r\n' \
    '<TD width=94 align=left>10001</TD></TR></TBODY></TABLE></FONT>'$'\r\n' \
    '<STRONG><FONT style="LINE-HEIGHT: 32px; DISPLAY: block; COLOR: #ff0000; FONT-SIZE: 14px">营业时间：</FONT></STRONG>'$'\r\n' \
    '<FONT style="LINE-HEIGHT: 32px; COLOR: #111">周一至周六：8:00—23:00</FONT> </DIV></TD></TR></TBODY></TABLE>'
}

link="http://favorite.taobao.com/popup/add_collection.htm?id=5188&itemtype=0"
expected="$LQ_RUN_DIR/expected.txt"
module_code "$link" >"$expected"
# The worked example is 2,028 bytes with 92-byte icons and no shop address; ours are 150
# and 194 bytes, and the two picture addresses here are longer than its 31 and 33.
gbk_bytes=$(iconv -f UTF-8 -t GBK <"$expected" | wc -c | tr -d ' ')
lq_expect_eq $((2028 + 150 + 194 - 184 + ${#link} + ${#base} + 8 - 31 + ${#base} + 10 - 33)) "$gbk_bytes" \
  "GBK bytes of the expected code"

generate
lq_wait_window "提示 :" >/dev/null || lq_fail "no message after generating"
lq_screenshot message
lq_expect_clipboard "$expected" "the code is on the clipboard while the message is up"
lq_focus "提示 :"
lq_key Return
lq_wait_window_gone "提示 :" 5 || lq_fail "the message did not close on Return"
lq_expect_clipboard "$expected" "the clipboard holds the whole module code after the message"

# ---- The favourites picture opens the address fetched from the shop page ----
lq_click_control "$LQ_SC_TITLE" 图片框EX_店铺收藏
lq_wait_opened_urls 1
lq_expect_eq "$link" "$(lq_opened_urls)" "the address the picture click opened"

# ---- Save, close, reopen: the two rows come back ----
save
config="$LQ_RUN_DIR/config.ini"
[ -f "$config" ] || lq_fail "no config.ini after 保存设置"
iconv -f GBK -t UTF-8 <"$config" | tr -d '\r' >"$LQ_RUN_DIR/config.txt"
for line in '[客服中心]' '客服昵称1=掌柜' '旺旺账号1=boss01' '客服昵称2=售前' '旺旺账号2=pre01' \
  '上班时间=周一至周六：8:00—23:00' 'QQ号码=10001' '手机号码=13800138000' \
  "客服中心图片=$base/title.jpg" "收藏栏图片=$base/fav.gif"; do
  grep -qxF -- "$line" "$LQ_RUN_DIR/config.txt" || lq_fail "config.ini lacks the line $line"
done
if grep -q '客服昵称3\|旺旺账号3' "$LQ_RUN_DIR/config.txt"; then lq_fail "config.ini keeps a deleted row"; fi
lq_log "ok: config.ini holds the two rows and the five fields"

lq_click_control "$LQ_SC_TITLE" 窗口EX1.关闭
lq_wait_window_gone "$LQ_SC_TITLE" 5 || lq_fail "the window did not close"
[ ! -e "$LQ_RUN_DIR/images/temp_image1.gif" ] || lq_fail "temp_image1.gif stayed after closing"
[ ! -e "$LQ_RUN_DIR/images/temp_image2.gif" ] || lq_fail "temp_image2.gif stayed after closing"

open_window
lq_mouse_away
lq_window_shot "$LQ_SC_TITLE" reopened
# The shop address is not kept: the same module with an empty favourites address.
module_code "" >"$expected"
generate
lq_wait_window "提示 :" >/dev/null || lq_fail "no message after generating again"
lq_focus "提示 :"
lq_key Return
lq_wait_window_gone "提示 :" 5 || lq_fail "the message did not close on Return"
lq_expect_clipboard "$expected" "after reopening the same two rows and fields give the same code"

# No shop address: the picture click opens nothing.
lq_click_control "$LQ_SC_TITLE" 图片框EX_店铺收藏
lq_expect_eq "$link" "$(lq_opened_urls)" "addresses opened after a click without a shop address"

# ---- Nine rows: the rows past the eighth lie under the buttons ----
for _ in 1 2 3 4 5 6 7; do add_row; done
lq_mouse_away
lq_window_shot "$LQ_SC_TITLE" nine-rows

# ---- A picture of random bytes: no picture, no crash ----
paste_into 编辑框EX1 "$base/noise.bin"
preview
lq_mouse_away
lq_window_shot "$LQ_SC_TITLE" noise
lq_alive || lq_fail "the program died on a picture of random bytes"
lq_expect_eq 1 "$(favourites_picture_colours "$(lq_shot_path noise)")" "colours where the favourites picture was"
[ "$(favourites_picture_colours "$(lq_shot_path preview)")" -gt 1 ] || lq_fail "no favourites picture after the first preview"

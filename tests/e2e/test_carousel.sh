# The carousel window in the real GUI: paste a JPEG and a PNG address from a loopback
# server into rows 1 and 2, read the measured size from the size boxes, choose two slides,
# tick 缩略图式 and read the code from the X clipboard while the message is up and after
# it; closing the window removes the downloads. Then, in a fresh window, 恢复默认 after
# 缩略图式 hides the colour picker, so a click on 样式三 picks the third handle style.
# Last, a PNG whose header claims 60000x60000 pixels goes to the preview without taking
# the memory such a picture would need.

LQ_CR_TITLE="全屏轮播工具"
LQ_CR_MESSAGE="温馨提示 :"

# ---- Pictures on a loopback server ----
pictures="$LQ_RUN_DIR/served"
mkdir -p "$pictures"
IM=$LQ_IM
"$IM" -size 1920x500 gradient:'#FF7A59-#FFD36B' -quality 80 "$pictures/banner.jpg"
"$IM" -size 1920x500 gradient:'#3D8FEA-#74BDFB' "$pictures/banner.png"

# A PNG header of 60000x60000 pixels (8-bit RGB) with its correct checksum, then the end.
ihdr_crc() {
  # gzip's trailer holds the CRC-32 of its input, lowest byte first; PNG wants it highest first.
  printf '%b' "$1" | gzip -c | tail -c8 | head -c4 | od -An -tx1 | awk '{printf "\\x%s\\x%s\\x%s\\x%s", $4, $3, $2, $1}'
}
ihdr='IHDR\x00\x00\xEA\x60\x00\x00\xEA\x60\x08\x02\x00\x00\x00'
printf '%b' '\x89PNG\r\n\x1A\n\x00\x00\x00\x0D' "$ihdr" "$(ihdr_crc "$ihdr")" \
  '\x00\x00\x00\x00IEND\xAE\x42\x60\x82' >"$pictures/huge.png"

port=$(lq_serve "$pictures")
base="http://127.0.0.1:$port"
lq_log "serving pictures at $base"

# ---- The code as the templates give it ----
# slide PICTURE: one slide of 1920x500 without a link.
slide() {
  printf '%s' '  <li style="width:'"$2"'px;height:'"$3"'px;display:block;"><a href="" target="_blank"><img src="'"$1"'" /></a></li>'
}
# thumbnail ADDRESS: the default thumbnail (height 60, colour #00FFFF, border 2).
thumbnail() {
  printf '%s' '  <img style="height:60px;display:inline-block;border-bottom:#00FFFF 2px solid;border-left:#00FFFF 2px solid;border-top:#00FFFF 2px solid;border-right:#00FFFF 2px solid;cursor:pointer;margin:0 5px 0 5px;" '$'\r\r\n''src="'"$1"'" >'
}
thumbnail_block() {
  printf '%s' \
    '   <div class="footer-more-trigger sn-simple-logo" style="z-index:99;width:100%;height:auto;margin:0;padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:35;border: none;">'$'\r\n' \
    ' <div class="" style="text-align:center;padding:5px;border: '$'\r\r\n' \
    'none;width:100%">'$'\r\n' \
    "  $1"$'\r\n' \
    '    </div>  </div>'$'\r\n' \
    '     <div class="footer-more-trigger sn-simple-logo" style="z-index:99;width:100%;height:auto;margin:0;padding:0px;border:none;top:auto;left:auto;right:auto;bottom:0px;z-index:36;">'$'\r\n' \
    '  <div '$'\r\r\n' \
    'class="lumaro_nav" style="text-align:center;padding:5px;width:100%">'$'\r\n' \
    "  $1"$'\r\n' \
    '    </div>  </div>'
}
# handle_block URL N: N active and N normal handles of the sprite URL.
handle_block() {
  local active="" normal="" i
  for ((i = 0; i < $2; i++)); do
    active+='  <li style="display:inline-block;width:14px;cursor:pointer;padding:0px 0px 5px 10px;background:url('"$1"') no-repeat  0 -20px" /></li>'
    normal+='  <li style="display:inline-block;width:14px;cursor:pointer;padding:0px 0px 5px 10px;background:url('"$1"') no-repeat 0px 0px" /></li>'
  done
  printf '%s' \
    '  <div class="footer-more-trigger sn-simple-logo" style="width:100%;height:auto;margin:0;padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:35;">'$'\r\n' \
    '            <ul class="" style="text-align:center;padding:5px;width:100%;">'$'\r\n' \
    "$active"$'\r\n' \
    '</ul>'$'\r\n' \
    '  </div> '$'\r\n' \
    ' <div class="footer-more-trigger sn-simple-logo" style="width:100%;height:auto;margin:0;padding:0px;border:0;top:auto;left:auto;right:auto;bottom:0px;z-index:36;">'$'\r\n' \
    '            <ul class="lumaro_nav" style="text-align:center;padding:5px;width:100%;">'$'\r\n' \
    "$normal"$'\r\n' \
    '</ul></div> '
}
# carousel OUTER WIDTH HEIGHT LEFT SLIDES NAVIGATION (effect scrollx, interval 5, C店专业版)
carousel() {
  printf '%s' \
    '<div style="height:'"$1"'px;border: none;">'$'\r\n' \
    '    <div class="J_TWidget footer-more-trigger sn-simple-logo" data-widget-config="{'"'navCls':'lumaro_nav','contentCls':'lumaro_content','effect':'scrollx','easing':'easeOutStrong','interval':5,'circular': true,'prevBtnCls':'mall-prev','nextBtnCls':'mall-next','disableBtnCls':'disable','duration':0.5,'autoplay':true,'delay':0.1,'activeTriggerCls':'hidden'}"'" data-widget-type="Carousel" style="z-index:99;margin:0;padding:0;border:none;left:auto;top:auto;right:auto;width:950px;height:'"$3"'px;">'$'\r\n' \
    '       <div class="lumaro_kuang clearfix footer-more-trigger sn-simple-logo" style="z-index:99;width:'"$2"'px;height:'"$3"'px;margin:0;padding:0;border:0;left:'"$4"'px;top:0px;right:auto;overflow:hidden;border: none;">'$'\r\n' \
    '   <ul class="lumaro_content" style="border: none;z-index:30;">'$'\r\n' \
    "    $5  "$'\r\n' \
    '</ul>     '$'\r\n' \
    $'\r\n' \
    "  $6 "$'\r\n' \
    $'\r\n' \
    '        </div>'$'\r\n' \
    '    </div>'$'\r\n' \
    '</div>'
}

# ---- The window ----
# Picture addresses of slides 1 to 3, and the boxes that show the measured size.
ROW1=编辑框EX01_1
ROW2=编辑框EX02_1
ROW3=编辑框EX03_1
WIDTH_BOX=编辑框EX_轮播图宽度
HEIGHT_BOX=编辑框EX_轮播图高度

open_carousel() {
  lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX__全屏轮播
  lq_wait_window "$LQ_CR_TITLE" >/dev/null || lq_fail "the carousel window did not open"
  lq_sync
  # No window manager: the window stays where the program puts it.
  lq_expect_eq "$(lq_window_place "$LQ_CR_TITLE")" "$(lq_window_pos "$LQ_CR_TITLE")" "window position"
}

# paste_into CONTROL TEXT: one paste, so one download (the program downloads while it
# handles the paste).
paste_into() {
  lq_set_clipboard "$2"
  lq_click_control "$LQ_CR_TITLE" "$1"
  lq_key ctrl+a ctrl+v
}

# box_text CONTROL: an edit box's text, copied out through the clipboard.
box_text() {
  lq_click_control "$LQ_CR_TITLE" "$1"
  lq_key ctrl+a ctrl+c
  lq_clipboard
}

# The list opens on its first item while none is chosen: one step down is "2".
choose_two_slides() {
  lq_click_control "$LQ_CR_TITLE" 组合框EX_轮播张数
  lq_key Down Return
}

generate_and_check() {
  local name=$1 expected=$2
  lq_click_control "$LQ_CR_TITLE" 按钮EX_生成代码
  lq_wait_window "$LQ_CR_MESSAGE" >/dev/null || lq_fail "$name: no message after generating"
  lq_screenshot "$name-message"
  lq_expect_clipboard "$expected" "$name: the code is on the clipboard while the message is up"
  lq_focus "$LQ_CR_MESSAGE"
  lq_key Return
  lq_wait_window_gone "$LQ_CR_MESSAGE" 5 || lq_fail "$name: the message did not close on Return"
  lq_expect_clipboard "$expected" "$name: the clipboard holds the whole code"
}

lq_start

# ---- 1: two slides on the thumbnail page ----
open_carousel
lq_window_shot "$LQ_CR_TITLE" opened
[ -d images ] || lq_fail "opening did not make the images folder"

paste_into "$ROW1" "$base/banner.jpg"
lq_expect_eq 1920 "$(box_text "$WIDTH_BOX")" "width of the JPEG"
lq_expect_eq 500 "$(box_text "$HEIGHT_BOX")" "height of the JPEG"
cmp -s "$pictures/banner.jpg" images/temp_image1.jpg || lq_fail "images/temp_image1.jpg is not the served JPEG"
lq_log "ok: images/temp_image1.jpg holds the served bytes"

paste_into "$ROW2" "$base/banner.png"
lq_expect_eq 1920 "$(box_text "$WIDTH_BOX")" "width of the PNG"
lq_expect_eq 500 "$(box_text "$HEIGHT_BOX")" "height of the PNG"
cmp -s "$pictures/banner.png" images/temp_image2.jpg || lq_fail "images/temp_image2.jpg is not the served PNG"
lq_mouse_away
lq_window_shot "$LQ_CR_TITLE" pictures

choose_two_slides
lq_click_control "$LQ_CR_TITLE" 选择框EX_缩略图式
lq_mouse_away
lq_window_shot "$LQ_CR_TITLE" thumbnail-page

expected="$LQ_RUN_DIR/expected-thumbnails.txt"
carousel 490 1920 500 -485 \
  "$(slide "$base/banner.jpg" 1920 500)$(slide "$base/banner.png" 1920 500)" \
  "$(thumbnail_block "$(thumbnail "$base/banner.jpg")$(thumbnail "$base/banner.png")")" >"$expected"
# The worked example's 2,695 bytes, less its two 18-byte links, with these six addresses
# in place of its six of 21 bytes.
lq_expect_eq $(( 2695 - 2 * 18 - 6 * 21 + 6 * (${#base} + 11) )) "$(wc -c <"$expected" | tr -d ' ')" "bytes of the expected code"
generate_and_check thumbnails "$expected"

lq_click_control "$LQ_CR_TITLE" 窗口EX1.关闭
lq_wait_window_gone "$LQ_CR_TITLE" 5 || lq_fail "the window did not close"
for k in 1 2; do
  [ ! -e "images/temp_image$k.jpg" ] || lq_fail "closing left images/temp_image$k.jpg"
done
lq_log "ok: closing removed the downloads"

# ---- 2: 恢复默认 after 缩略图式, then a click on 样式三 ----
open_carousel
choose_two_slides
lq_click_control "$LQ_CR_TITLE" 选择框EX_缩略图式
lq_click_control "$LQ_CR_TITLE" 按钮EX_恢复默认
lq_mouse_away
lq_window_shot "$LQ_CR_TITLE" restored
lq_click_control "$LQ_CR_TITLE" 单选框EX_样式3
[ -z "$(lq_window_id "颜色")" ] || lq_fail "the click on 样式三 opened the colour dialog"
lq_mouse_away
lq_window_shot "$LQ_CR_TITLE" style-three

sprite="data:image/png;base64,$(base64 -w0 "$(dirname "${BASH_SOURCE[0]}")/../../resources/pictures/carousel_handle3.png")"
empty_slide='  <li style="width:px;height:px;display:block;"><a href="" target="_blank"><img src="" /></a></li>'
expected="$LQ_RUN_DIR/expected-handles.txt"
carousel -10 "" "" 475 "$empty_slide$empty_slide" "$(handle_block "$sprite" 2)" >"$expected"
generate_and_check handles "$expected"

# ---- 3: a picture too large to decode, in the preview ----
paste_into "$ROW3" "$base/huge.png"
lq_expect_eq 60000 "$(box_text "$WIDTH_BOX")" "width of the huge PNG's header"
lq_alive || lq_fail "the program died on the huge picture"
rss=$(awk '/VmRSS/ {print $2}' "/proc/$LQ_APP_PID/status")
lq_log "resident memory with the huge picture in the preview: $rss kB"
[ "$rss" -lt 300000 ] || lq_fail "resident memory $rss kB after the huge picture"
lq_mouse_away
lq_window_shot "$LQ_CR_TITLE" huge-picture

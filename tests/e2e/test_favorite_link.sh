# The favourites-link generator in the real GUI: open it from the main window, give it a
# loopback shop page and picture, generate and read the button code from the X clipboard,
# preview the picture, click it (the stand-in xdg-open records the address), read the
# help, and try a page without the favourites address: its message, the clipboard kept.

LQ_FAV_TITLE="店铺收藏代码"

IM=$LQ_IM

# ---- The loopback server's files ----
site="$LQ_RUN_DIR/site"
mkdir -p "$site"
"$IM" -size 150x90 xc:'#1565C0' -fill '#FFEB3B' -draw "rectangle 20,20 129,69" "GIF:$site/fav.gif"
printf '%s' '<html><body><a class="fav" href="//favorite.taobao.com/popup/add_collection.htm?id=12345678&amp;itemtype=0&amp;scjjc=1">fav</a></body></html>' \
  >"$site/shop.html"
printf '%s' '<html><body>no favourites here</body></html>' >"$site/plain.html"
port=$(lq_serve "$site")
base="http://127.0.0.1:$port"
lq_log "the shop page and the picture on $base"

# ---- Places in the window (client coordinates) ----
paste_into() {
  lq_set_clipboard "$3"
  lq_click "$LQ_FAV_TITLE" "$1" "$2"
  lq_key ctrl+a ctrl+v
}
shop_box() { echo "220 50"; }     # 编辑框EX1 at 80,40 (280x20)
picture_box() { echo "220 80"; }  # 编辑框EX2 at 80,70 (280x20)
preview() { lq_click "$LQ_FAV_TITLE" 135 141; }   # 按钮EX1 at 95,125 (80x32)
generate() { lq_click "$LQ_FAV_TITLE" 234 141; }  # 按钮EX2 at 178,125 (112x32)
help() { lq_click "$LQ_FAV_TITLE" 328 140; }      # 按钮EX3 at 296,128 (64x24)
# picture_colours SHOT: colours in the shared place of the picture and code boxes
# (95,168 190x120) of a window screenshot.
picture_colours() { "$IM" "$1" -crop 190x120+95+168 +repage -format '%k' info:; }

lq_start
# 店铺收藏代码: page 1 tool button at page 30,136 (80x80); the page area starts at y=129.
lq_click "$LQ_MAIN_TITLE" 70 305
lq_wait_window "$LQ_FAV_TITLE" >/dev/null || lq_fail "the favourites-link window did not open"
sleep 0.5
lq_mouse_away
lq_window_shot "$LQ_FAV_TITLE" opened

# shellcheck disable=SC2046
paste_into $(shop_box) "$base/shop.html"
# shellcheck disable=SC2046
paste_into $(picture_box) "$base/fav.gif"

# ---- Generate: the button code on the clipboard, the bare address in the box ----
generate
lq_mouse_away
lq_window_shot "$LQ_FAV_TITLE" generated
link='http://favorite.taobao.com/popup/add_collection.htm?id=12345678&amp&itemtype=0&amp&scjjc=1'
expected="$LQ_RUN_DIR/expected.txt"
printf '%s' '<P style="text-align: center;">'$'\r\n' \
  '<A href="'"$link"'" target=_blank><IMG src="'"$base/fav.gif"'"></A> </P>' >"$expected"
lq_expect_eq 90 "${#link}" "bytes of the favourites address"
lq_expect_eq $((200 - 31 + ${#base} + 8)) "$(wc -c <"$expected" | tr -d ' ')" "bytes of the expected code"
lq_expect_clipboard "$expected" "the button code is on the clipboard"
[ -z "$(lq_window_id "提示：")" ] || lq_fail "generating showed a message"

# ---- Preview: the picture takes the code box's place ----
preview
lq_mouse_away
lq_window_shot "$LQ_FAV_TITLE" preview
colours=$(picture_colours "$(lq_shot_path preview)")
[ "$colours" -ge 2 ] && [ "$(lq_pixels_differ "$(lq_shot_path generated)" "$(lq_shot_path preview)")" -gt 2000 ] ||
  lq_fail "the preview does not show the picture ($colours colours)"
[ -d "$LQ_RUN_DIR/images" ] || lq_fail "the images folder was not made"
[ ! -e "$LQ_RUN_DIR/images/temp_image.jpg" ] || lq_fail "the temporary picture was left behind"
lq_log "ok: the picture shows, the temporary file is gone"

# ---- A click on the picture opens the favourites address ----
lq_click "$LQ_FAV_TITLE" 190 228
for _ in $(seq 1 50); do
  [ -s "$LQ_RUN_DIR/opened-urls.txt" ] && break
  sleep 0.1
done
lq_expect_eq "$link" "$(lq_opened_urls)" "the address the picture opened"

# ---- Help in the kit's box ----
help
lq_wait_window "使用帮助" >/dev/null || lq_fail "no help box"
lq_screenshot help
lq_focus "使用帮助"
lq_key Return
lq_wait_window_gone "使用帮助" 5 || lq_fail "the help box did not close on Return"

# ---- A page without the favourites address: the message; the clipboard keeps the code ----
# Typed, not pasted, so that the clipboard still holds the code.
lq_click "$LQ_FAV_TITLE" 220 50
lq_key ctrl+a
lq_type "$base/plain.html"
generate
lq_wait_window "提示：" >/dev/null || lq_fail "no message for a page without the favourites address"
lq_screenshot no-address
lq_focus "提示："
lq_key Return
lq_wait_window_gone "提示：" 5 || lq_fail "the message did not close on Return"
lq_expect_clipboard "$expected" "the clipboard keeps the earlier code"
lq_alive || lq_fail "the program died"

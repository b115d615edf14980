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

# ---- The window's controls ----
# paste_into CONTROL TEXT
paste_into() {
  lq_set_clipboard "$2"
  lq_click_control "$LQ_FAV_TITLE" "$1"
  lq_key ctrl+a ctrl+v
}
SHOP_BOX=编辑框EX1
PICTURE_BOX=编辑框EX2
preview() { lq_click_control "$LQ_FAV_TITLE" 按钮EX1; }
generate() { lq_click_control "$LQ_FAV_TITLE" 按钮EX2; }
help() { lq_click_control "$LQ_FAV_TITLE" 按钮EX3; }
# picture_colours SHOT: colours in the picture box of a window screenshot (the code box
# shares its place).
picture_colours() { "$IM" "$1" -crop "$(lq_control_crop "$LQ_FAV_TITLE" 图片框EX1)" +repage -format '%k' info:; }

lq_start
lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_店铺收藏
lq_wait_window "$LQ_FAV_TITLE" >/dev/null || lq_fail "the favourites-link window did not open"
lq_sync
lq_mouse_away
lq_window_shot "$LQ_FAV_TITLE" opened

paste_into "$SHOP_BOX" "$base/shop.html"
paste_into "$PICTURE_BOX" "$base/fav.gif"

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
lq_click_control "$LQ_FAV_TITLE" 图片框EX1
lq_wait_opened_urls 1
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
lq_click_control "$LQ_FAV_TITLE" "$SHOP_BOX"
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

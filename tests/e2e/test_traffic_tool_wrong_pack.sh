# The page-visit tool with a main resource pack that is whole but wrong inside, so that
# the web engine crashes as it starts: one resource id changed (the engine's first
# extension manifest can no longer be found), and the 100% scale pack put in the main
# pack's place (a mixed-up installation). No check of the pack's structure sees either;
# the engine is tried in a separate process first, so the program goes on. With the
# shop footer open and a visit started while the engine is tried, the tool shows its
# browser area's note, the error output says once how the engine ended, the visits
# count to the congratulation without loading a page, and the footer's typed field and
# the tool's address are saved when their windows close. Opened again, the tool shows
# the note at once and the error output says nothing more.

TITLE="爆刷流量工具"
LQ_FOOTER_TITLE="店铺尾页模块"
EXPECTED="lanque-assistant: the embedded browser is not available: the web engine ended with signal 11 (SIGSEGV) when it was tried in a separate process"

# The installed packs, where the engine finds them without a variable.
installed="$(qtpaths6 --query QT_INSTALL_DATA)/resources"
[ -f "$installed/qtwebengine_resources.pak" ] || lq_fail "no installed main pack in $installed"

# pack_folder NAME: a folder with every installed pack, the main one a copy to change.
pack_folder() {
  local folder="$LQ_RUN_DIR/packs-$1" f
  mkdir -p "$folder"
  for f in "$installed"/*.pak; do
    ln -s "$f" "$folder/$(basename "$f")"
  done
  rm "$folder/qtwebengine_resources.pak"
  echo "$folder"
}

# u16 FILE AT: the little-endian 16-bit number at byte AT.
u16() { od -An -tu2 -j"$2" -N2 "$1" | tr -d ' '; }

# The main pack with the id of the resource that holds its first extension manifest
# raised by one, to an id no resource has. Version 5: the resource count at byte 8,
# then from byte 12 the entries, 6 bytes each (16-bit id, 32-bit offset), in id order.
changed=$(pack_folder id-changed)
pack="$changed/qtwebengine_resources.pak"
cp "$installed/qtwebengine_resources.pak" "$pack"
lq_expect_eq 5 "$(od -An -tu4 -N4 "$pack" | tr -d ' ')" "the installed main pack's version"
manifest=$(grep -obUaF '"manifest_version"' "$pack" | head -n1 | cut -d: -f1)
[ -n "$manifest" ] || lq_fail "no extension manifest in the installed main pack"
count=$(u16 "$pack" 8)
entry=""
for ((i = 0; i < count; i++)); do
  at=$((12 + 6 * i))
  next_offset=$(od -An -tu4 -j$((at + 8)) -N4 "$pack" | tr -d ' ')
  if [ "$manifest" -lt "$next_offset" ]; then
    entry=$at
    break
  fi
done
[ -n "$entry" ] || lq_fail "no entry holds the manifest at byte $manifest"
id=$(u16 "$pack" "$entry")
[ "$((id + 1))" -lt "$(u16 "$pack" $((entry + 6)))" ] || lq_fail "resource $id has no free id after it"
printf "\\x$(printf %02x $(((id + 1) & 255)))\\x$(printf %02x $(((id + 1) >> 8)))" |
  dd of="$pack" bs=1 seek="$entry" conv=notrunc status=none
lq_log "resource $id (its manifest at byte $manifest) is now $((id + 1))"

mixed=$(pack_folder scale-pack)
cp "$installed/qtwebengine_resources_100p.pak" "$mixed/qtwebengine_resources.pak"

# The page a visit would load; nothing may ask for it.
PAGES="$LQ_RUN_DIR/pages"
mkdir -p "$PAGES"
printf '<!DOCTYPE html><html><body>page</body></html>\n' >"$PAGES/p1.html"
LOG="$LQ_RUN_DIR/requests.log"
ADDRESS="http://127.0.0.1:$(lq_serve "$PAGES" "$LOG")/p1.html"

# set_box TITLE CONTROL TEXT: replaces the text of an edit box, pasted.
set_box() {
  lq_set_clipboard "$3"
  lq_click_control "$1" "$2"
  lq_key ctrl+a ctrl+v
}

# config_value SECTION KEY: the key's value in config.ini, in UTF-8.
config_value() {
  iconv -f GBK -t UTF-8 "$LQ_RUN_DIR/config.ini" | tr -d '\r' |
    awk -v s="[$1]" -v k="$2=" '$0 == s { in_s = 1; next } /^\[/ { in_s = 0 } in_s && index($0, k) == 1 { print substr($0, length(k) + 1); exit }'
}

for folder in "$changed" "$mixed"; do
  name=$(basename "$folder")
  lq_log "---- case $name"
  export QTWEBENGINE_RESOURCES_PATH="$folder"
  rm -f "$LQ_RUN_DIR/config.ini"
  : >"$LOG"

  lq_start
  lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX__店铺尾页模块
  lq_wait_window "$LQ_FOOTER_TITLE" >/dev/null || lq_fail "$name: the shop footer did not open"
  lq_click_control "$LQ_MAIN_TITLE" 实用工具
  lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_刷流量
  lq_wait_window "$TITLE" 30 >/dev/null || lq_fail "$name: the page-visit tool did not open"

  # Three visits at 60 a minute, started at once, while the engine is still tried.
  set_box "$TITLE" 编辑框1 "$ADDRESS"
  set_box "$TITLE" 编辑框6 3
  set_box "$TITLE" 编辑框7 60
  lq_click_control "$TITLE" 按钮_开始

  # The trial's verdict, in its own time, then the visits' end.
  lq_wait_until "$LQ_ENGINE_TIMEOUT" "$name: the error output" lq_output_has "$EXPECTED"
  lq_wait_window "信息：" 30 >/dev/null || lq_fail "$name: no congratulation after the visits"
  lq_focus "信息："
  lq_key Return
  lq_wait_window_gone "信息：" 5 || lq_fail "$name: the congratulation did not close on Return"

  lq_alive || lq_fail "$name: the program ended: $(tail -n 5 "$LQ_RUN_DIR/app.log")"
  for window in "$LQ_MAIN_TITLE" "$LQ_FOOTER_TITLE" "$TITLE"; do
    [ -n "$(lq_window_id "$window")" ] || lq_fail "$name: the window '$window' is gone"
  done
  lq_mouse_away
  lq_wait_until 20 "$name: the note" lq_shows_browser_note "$name" "$TITLE" 超文本浏览框1
  lq_expect_eq "$EXPECTED" "$(lq_output | grep -F "the embedded browser is not available")" \
    "$name: the error output"
  lq_expect_eq "" "$(lq_requests "$LOG")" "$name: pages asked for"

  # A field typed in the footer now is saved when it closes.
  set_box "$LQ_FOOTER_TITLE" 编辑框EX21 "小丽"
  lq_click_control "$LQ_FOOTER_TITLE" 窗口EX1.关闭
  lq_wait_window_gone "$LQ_FOOTER_TITLE" 5 || lq_fail "$name: the shop footer did not close"
  lq_expect_eq "小丽" "$(config_value 店铺尾页 类目22)" "$name: the typed footer field in config.ini"
  lq_expect_eq 24 "$(iconv -f GBK -t UTF-8 "$LQ_RUN_DIR/config.ini" | grep -c '^类目[0-9]*=')" \
    "$name: footer fields in config.ini"
  lq_close_window "$TITLE"
  lq_wait_window_gone "$TITLE" 10 || lq_fail "$name: the page-visit tool did not close"
  lq_expect_eq "$ADDRESS" "$(config_value 刷流量工具 网址1)" "$name: the tool's address in config.ini"

  # Opened again in the same run: the note at once, and no second line.
  lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_刷流量
  lq_wait_window "$TITLE" 30 >/dev/null || lq_fail "$name: the page-visit tool did not open again"
  lq_mouse_away
  lq_wait_until 20 "$name: the note when opened again" lq_shows_browser_note "$name-again" "$TITLE" 超文本浏览框1
  lq_expect_eq "$EXPECTED" "$(lq_output | grep -F "the embedded browser is not available")" \
    "$name: the error output after opening again"
  lq_close_window "$TITLE"
  lq_wait_window_gone "$TITLE" 10 || lq_fail "$name: the page-visit tool did not close"

  lq_click_control "$LQ_MAIN_TITLE" 窗口EX1.关闭
  lq_wait_exit 20
  lq_expect_eq 0 "$LQ_EXIT_CODE" "$name: exit code"
done
unset QTWEBENGINE_RESOURCES_PATH

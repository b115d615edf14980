# The side module generator in the real GUI: open it from the main window, clear the code
# box, refuse the empty box, type code, generate on the left side and then on the right
# side, and read the wrapped code from the X clipboard after each message is closed.

LQ_SIDE_TITLE="侧边模块工具"

lq_start

lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX__侧边模块
lq_wait_window "$LQ_SIDE_TITLE" >/dev/null || lq_fail "the side module window did not open"
lq_sync
lq_mouse_away
lq_window_shot "$LQ_SIDE_TITLE" opened

# 清空代码, then 复制并生成代码: an empty box is refused.
lq_click_control "$LQ_SIDE_TITLE" 按钮EX_清空代码
lq_click_control "$LQ_SIDE_TITLE" 按钮EX_生成代码
lq_wait_window "提示 :" >/dev/null || lq_fail "no message for the empty code box"
lq_focus "提示 :"
lq_key Return
lq_wait_window_gone "提示 :" 5 || lq_fail "the message did not close on Return"
[ -z "$(lq_clipboard)" ] || lq_fail "the refused code reached the clipboard"

# The code box, empty now: 70 bytes of code.
code='<a href="https://shop.test/"><img src="https://img.test/side.png"></a>'
lq_click_control "$LQ_SIDE_TITLE" 编辑框EX_代码
lq_type "$code"
lq_window_shot "$LQ_SIDE_TITLE" typed

# generate_and_check NAME EXPECTED: generate, close the success message, compare the clipboard.
generate_and_check() {
  local name=$1 expected="$LQ_RUN_DIR/expected-$1.txt" got="$LQ_RUN_DIR/clipboard-$1.txt"
  printf '%s' "$2" >"$expected"
  lq_click_control "$LQ_SIDE_TITLE" 按钮EX_生成代码
  lq_wait_window "温馨提示 :" >/dev/null || lq_fail "$name: no message after generating"
  lq_screenshot "message-$name"
  lq_focus "温馨提示 :"
  lq_key Return
  lq_wait_window_gone "温馨提示 :" 5 || lq_fail "$name: the message did not close on Return"
  lq_clipboard >"$got"
  cmp -s "$expected" "$got" || lq_fail "$name: clipboard: $(diff "$expected" "$got" | head -10)"
  lq_log "ok: $name: the clipboard holds the wrapped code"
}

head='<div style="height: 0px;background-color: none;"> <div class="footer-more-trigger sn-simple-logo" style="height:10px;left:50%;top:auto;border: none;"> <div class="footer-more-trigger sn-simple-logo" style="height:10px;'
tail='<a href="https://shop.test/"><img src="https://img.test/side.png"></a> </div> </div> </div>'

# Left side, defaults 580 and 99: the block goes 580 px left of the centre line.
generate_and_check left "${head}left:-580px;top:99px;border: none;z-index: 99;\"> ${tail}"
lq_expect_eq 358 "$(wc -c <"$LQ_RUN_DIR/clipboard-left.txt" | tr -d ' ')" "bytes of the left-side code"

# The side list: open it and take "右侧"; the sideways offset becomes 500.
lq_click_control "$LQ_SIDE_TITLE" 组合框EX1
lq_key Down Return
lq_mouse_away
lq_window_shot "$LQ_SIDE_TITLE" right-side
generate_and_check right "${head}left:500px;top:99px;border: none;z-index: 99;\"> ${tail}"
lq_expect_eq 357 "$(wc -c <"$LQ_RUN_DIR/clipboard-right.txt" | tr -d ' ')" "bytes of the right-side code"

lq_alive || lq_fail "the program died"

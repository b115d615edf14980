# The page-visit tool when its browser plugin will not load: the window still opens,
# its browser area says so, the error output says why, and the rest of the tool works
# (a start with no address gives its message).

TITLE="爆刷流量工具"

rm -f "$LQ_RUN_DIR/lanque-browser.so"
printf 'not a library\n' >"$LQ_RUN_DIR/lanque-browser.so"

lq_start
lq_click_control "$LQ_MAIN_TITLE" 实用工具
lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_刷流量
lq_wait_window "$TITLE" >/dev/null || lq_fail "the page-visit tool did not open without its browser"
lq_mouse_away
lq_window_shot "$TITLE" opened
grep -q '^lanque-assistant: the embedded browser is not available: .*lanque-browser.so' "$LQ_RUN_DIR/app.log" ||
  lq_fail "the error output does not say why the browser is missing"
lq_log "ok: $(grep 'embedded browser is not available' "$LQ_RUN_DIR/app.log")"

# 开始 with no address: the message, the program goes on.
lq_click_control "$TITLE" 按钮_开始
lq_wait_window "信息：" >/dev/null || lq_fail "no message for a start without an address"
lq_focus "信息："
lq_key Return
lq_wait_window_gone "信息：" 5 || lq_fail "the message did not close on Return"
lq_alive || lq_fail "the program died"

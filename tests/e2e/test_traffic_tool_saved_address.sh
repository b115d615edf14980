# The page-visit tool started at once with its address saved in config.ini, as a user
# whose address is kept does: total 5 at 600 a minute, 开始 clicked as soon as the tool
# opens, while the program still tries and starts its web engine. The run waits for the
# browser: every visit counted is a page asked for, so by the congratulation the server
# has seen 5 requests. Once on a quiet machine, once beside one busy process per core.

TITLE="爆刷流量工具"

# The page, served with a log of the paths the browser asks for.
PAGES="$LQ_RUN_DIR/pages"
mkdir -p "$PAGES"
printf '<!DOCTYPE html><html><body style="font:32px sans-serif"><h1>Saved</h1></body></html>\n' >"$PAGES/p1.html"

# set_box CONTROL TEXT: replaces the text of an edit box of the tool, pasted.
set_box() {
  lq_set_clipboard "$2"
  lq_click_control "$TITLE" "$1"
  lq_key ctrl+a ctrl+v
}

# busy_loops: one CPU-bound process per core until the test ends.
busy_loops() {
  local i
  for ((i = 0; i < $(nproc); i++)); do
    sh -c 'while :; do :; done' &
    echo $! >>"$LQ_RUN_DIR/app.pids"  # ended with the program by run_e2e.sh
  done
}

# visit_five NAME: a fresh run of the program with the saved address; 开始 at once.
visit_five() {
  local name=$1 log="$LQ_RUN_DIR/requests-$1.log" address started
  address="http://127.0.0.1:$(lq_serve "$PAGES" "$log")/p1.html"
  printf '[刷流量工具]\r\n网址1=%s\r\n' "$address" | iconv -f UTF-8 -t GBK >"$LQ_RUN_DIR/config.ini"

  lq_start
  lq_click_control "$LQ_MAIN_TITLE" 实用工具
  lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_刷流量
  lq_wait_window "$TITLE" 30 >/dev/null || lq_fail "the page-visit tool did not open"
  set_box 编辑框6 5
  set_box 编辑框7 600
  started=$(lq_now)
  lq_click_control "$TITLE" 按钮_开始
  lq_wait_window "信息：" 90 >/dev/null || lq_fail "$name: no congratulation after the visits"
  lq_log "$name: the congratulation came $((($(lq_now) - started) / 1000)) ms after 开始"
  lq_window_shot "信息：" "$name-congratulation"
  # The last visit's request may reach the server a moment after the box shows.
  lq_wait_requests "$log" 5 10
  lq_expect_eq "/p1.html,/p1.html,/p1.html,/p1.html,/p1.html" "$(lq_requests "$log")" "$name: pages asked for"

  lq_focus "信息："
  lq_key Return
  lq_wait_window_gone "信息：" 5 || lq_fail "the message did not close on Return"
  lq_close_window "$TITLE"
  lq_wait_window_gone "$TITLE" 10 || lq_fail "the tool did not close"
  lq_click_control "$LQ_MAIN_TITLE" 窗口EX1.关闭
  lq_wait_exit 30
  lq_expect_eq 0 "$LQ_EXIT_CODE" "$name: exit code"
}

visit_five quiet
busy_loops
visit_five busy

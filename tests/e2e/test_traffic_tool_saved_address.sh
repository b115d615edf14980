# The page-visit tool started at once with its address saved in config.ini, as a user
# whose address is kept does: total 5 at 600 a minute, 开始 clicked as soon as the tool
# opens, while the program still tries and starts its web engine. The run waits for the
# browser: every visit counted is a page asked for, so by the congratulation the server
# has seen 5 requests. Once on a quiet machine, once beside one busy process per core.
# A page whose server never answers holds the next visit for the browser's limit (30 s)
# only: the run goes on to its end.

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

# visit NAME TOTAL PATH...: a fresh run of the program with the addresses of PATHs saved;
# TOTAL at 600 a minute, 开始 at once. Sets ELAPSED: milliseconds from 开始 to the
# congratulation.
ELAPSED=0
visit() {
  local name=$1 total=$2 log="$LQ_RUN_DIR/requests-$1.log" base started n=1 path
  shift 2
  base="http://127.0.0.1:$(lq_serve "$PAGES" "$log")"
  {
    printf '[刷流量工具]\r\n'
    for path in "$@"; do
      printf '网址%d=%s%s\r\n' $((n++)) "$base" "$path"
    done
  } | iconv -f UTF-8 -t GBK >"$LQ_RUN_DIR/config.ini"

  lq_start
  lq_click_control "$LQ_MAIN_TITLE" 实用工具
  lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_刷流量
  lq_wait_window "$TITLE" 30 >/dev/null || lq_fail "the page-visit tool did not open"
  set_box 编辑框6 "$total"
  set_box 编辑框7 600
  started=$(lq_now)
  lq_click_control "$TITLE" 按钮_开始
  lq_wait_window "信息：" 120 >/dev/null || lq_fail "$name: no congratulation after the visits"
  ELAPSED=$((($(lq_now) - started) / 1000))
  lq_log "$name: the congratulation came $ELAPSED ms after 开始"
  lq_window_shot "信息：" "$name-congratulation"
  # The last visit's request may reach the server a moment after the box shows.
  lq_wait_requests "$log" "$total" 10
}

# close_all NAME: the congratulation, the tool and the main window closed; the run ends.
close_all() {
  local name=$1
  lq_focus "信息："
  lq_key Return
  lq_wait_window_gone "信息：" 5 || lq_fail "the message did not close on Return"
  lq_close_window "$TITLE"
  lq_wait_window_gone "$TITLE" 10 || lq_fail "the tool did not close"
  lq_click_control "$LQ_MAIN_TITLE" 窗口EX1.关闭
  lq_wait_exit 30
  lq_expect_eq 0 "$LQ_EXIT_CODE" "$name: exit code"
}

visit_five() {
  visit "$1" 5 /p1.html
  lq_expect_eq "/p1.html,/p1.html,/p1.html,/p1.html,/p1.html" "$(lq_requests "$LQ_RUN_DIR/requests-$1.log")" \
    "$1: pages asked for"
  close_all "$1"
}

visit_five quiet

# The silent page, visited second, holds the third visit for the browser's limit.
visit silent 3 /p1.html /silent/page
lq_expect_eq "/p1.html,/silent/page,/p1.html" "$(lq_requests "$LQ_RUN_DIR/requests-silent.log")" \
  "silent: pages asked for"
[ "$ELAPSED" -ge 30000 ] || lq_fail "silent: the third visit came before the browser's limit ($ELAPSED ms)"
close_all silent

busy_loops
visit_five busy

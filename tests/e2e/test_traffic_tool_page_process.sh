# The page-visit tool when its web engine's page process goes: the browser area shows
# its note instead of a blank area, the error output says so once however many visits
# follow, the visits go on counting to the congratulation, and a page that loads again
# brings the pages back.
#
# First run, as root: the helper answers for its version but ends at once as a page
# process, so no page process ever starts. (With Chromium's sandbox on, for any other
# user, the engine itself ends the program when that helper fails to start as its
# zygote, before any page, where the program cannot see it; a helper that fails even
# for its version is refused before the engine starts, see
# test_traffic_tool_engine_missing.sh.) Second run: the page process is killed (SIGKILL)
# between two visits.

TITLE="爆刷流量工具"
NOT_AVAILABLE="lanque-assistant: the embedded browser is not available:"

# expect_area NAME WHAT: a shot of the tool whose browser area shows WHAT: "note", or
# "page", the page's own colour filling more than half of it and no note.
PAGE_COLOUR="#E8F1FB"
expect_area() {
  local shot page
  lq_mouse_away
  lq_window_shot "$TITLE" "$1"
  if [ "$2" = note ]; then
    lq_expect_browser_note "$1" "$TITLE" 超文本浏览框1
    return
  fi
  shot=$(lq_shot_path "$1")
  page=$(lq_control_pixels "$shot" "$TITLE" 超文本浏览框1 "$PAGE_COLOUR")
  [ "$page" -gt $((736 * 390 / 2)) ] || lq_fail "$1: the page fills $page pixels of the browser area"
  lq_log "ok: $1: the page fills $page pixels of the browser area"
  lq_expect_eq 0 "$(lq_control_pixels "$shot" "$TITLE" 超文本浏览框1 "#E6D3CB")" "$1: pixels of the note's frame"
}

# not_available_lines: the lines of this run that say the browser is not available.
not_available_lines() {
  tail -n +"$from" "$LQ_RUN_DIR/app.log" | grep -F "$NOT_AVAILABLE" || true
}

# set_box CONTROL TEXT: replaces the text of an edit box of the tool.
set_box() {
  lq_click_control "$TITLE" "$1"
  lq_key ctrl+a
  lq_type "$2"
}

# visits ADDRESS TOTAL RATE: fills the tool's first address, total and rate, then 开始.
visits() {
  set_box 编辑框1 "$1"
  set_box 编辑框6 "$2"
  set_box 编辑框7 "$3"
  lq_click_control "$TITLE" 按钮_开始
}

# congratulated: the congratulation after the visits, closed by Return.
congratulated() {
  lq_wait_window "信息：" 30 >/dev/null || lq_fail "no congratulation after the visits"
  lq_focus "信息："
  lq_key Return
  lq_wait_window_gone "信息：" 5 || lq_fail "the congratulation did not close on Return"
}

# open_tool and close_all: one run of the program.
open_tool() {
  : >>"$LQ_RUN_DIR/app.log"
  from=$(($(wc -l <"$LQ_RUN_DIR/app.log") + 1))
  lq_start
  lq_click_control "$LQ_MAIN_TITLE" 实用工具
  lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_刷流量
  lq_wait_window "$TITLE" 30 >/dev/null || lq_fail "the page-visit tool did not open"
}
close_all() {
  lq_close_window "$TITLE"
  lq_wait_window_gone "$TITLE" 10 || lq_fail "the page-visit tool did not close"
  lq_click_control "$LQ_MAIN_TITLE" 窗口EX1.关闭
  lq_wait_exit 20
  lq_expect_eq 0 "$LQ_EXIT_CODE" "exit code"
}

PAGES="$LQ_RUN_DIR/pages"
LOG="$LQ_RUN_DIR/requests.log"
mkdir -p "$PAGES"
printf '<!DOCTYPE html><html><head><title>p1</title></head><body style="background:%s"><h1>Page 1</h1></body></html>\n' \
  "$PAGE_COLOUR" >"$PAGES/p1.html"
BASE="127.0.0.1:$(lq_serve "$PAGES" "$LOG")"

# ---- A helper that cannot be a page process ----
if [ "$(id -u)" -eq 0 ]; then
  helper="$LQ_RUN_DIR/page-helper/QtWebEngineProcess"
  mkdir -p "$(dirname "$helper")"
  printf '#!/bin/sh\n[ $# -eq 0 ] && exit 0\nexit 1\n' >"$helper"
  chmod +x "$helper"
  export QTWEBENGINEPROCESS_PATH="$helper"
  open_tool
  sleep 3
  lq_alive || lq_fail "the program ended: $(tail -n 5 "$LQ_RUN_DIR/app.log")"
  expect_area no-page-process note
  expected="$NOT_AVAILABLE its page process could not start or ran out of memory (exit code 1002)"
  lq_expect_eq "$expected" "$(not_available_lines)" "the error output"

  # Three visits at 60 a minute: each load fails again, the count goes on to the end.
  visits "$BASE/p1.html" 3 60
  congratulated
  lq_alive || lq_fail "the program ended during the visits"
  expect_area visits-without-page-process note
  lq_expect_eq "$expected" "$(not_available_lines)" "the error output after three visits"
  close_all
  unset QTWEBENGINEPROCESS_PATH
else
  lq_log "not root: the helper that cannot be a page process is left out (the sandboxed engine ends the program)"
fi

# ---- The page process killed between visits ----
# page_process: the newest web engine process of the program that a web engine process
# started (the zygote starts the page processes).
page_process() {
  ps -eo pid=,ppid=,comm= --sort=start_time | awk -v app="$LQ_APP_PID" '
    BEGIN { ours[app] = 1 }
    $2 in ours { ours[$1] = 1; if ($3 == "QtWebEngineProc") { if ($2 in engine) last = $1; engine[$1] = 1 } }
    END { if (last) print last; else exit 1 }'
}

open_tool
: >"$LOG"
# Three visits at 12 a minute, one each 5 s.
visits "$BASE/p1.html" 3 12
lq_wait_requests "$LOG" 1
sleep 1.5
expect_area page-shown page
pid=$(page_process) || lq_fail "no page process"
kill -KILL "$pid"
lq_log "page process $pid killed"
sleep 1.5
lq_alive || lq_fail "the program ended with its page process"
expect_area page-process-killed note
lq_expect_eq "$NOT_AVAILABLE its page process was killed (exit code 9)" "$(not_available_lines)" "the error output"
lq_wait_requests "$LOG" 2
sleep 1.5
expect_area next-visit page
congratulated
lq_expect_eq "/p1.html,/p1.html,/p1.html" "$(lq_requests "$LOG")" "pages visited"
lq_expect_eq "$NOT_AVAILABLE its page process was killed (exit code 9)" "$(not_available_lines)" \
  "the error output after the visits"
close_all

# The page-visit tool when its web engine's page process goes: the browser area shows
# its note instead of a blank area, the error output says so once per loss however many
# visits follow, the visits go on counting to the congratulation, and a page that loads
# again brings the pages back.
#
# First run, as root: the helper answers for its version but ends at once as a page
# process, so the program's trial of the engine in a separate process shows no page (or
# ends there on Chromium's own check), and the program makes no browser. (A helper that
# fails even for its version is refused before the engine starts, see
# test_traffic_tool_engine_missing.sh; with Chromium's sandbox on, for any other user,
# the trial ends in other ways, which this script does not list.) Second run: the page process
# is killed (SIGKILL), killed again once the pages are back, and then crashes (SIGSEGV),
# each time while 停止 holds the visits, so that no visit brings the page back before
# the note is seen; 继续 goes on with the next visit.

TITLE="爆刷流量工具"
NOT_AVAILABLE="lanque-assistant: the embedded browser is not available:"
KILLED="$NOT_AVAILABLE its page process was killed (exit code 9)"
CRASHED="$NOT_AVAILABLE its page process crashed (exit code 11)"

# area_shows NAME WHAT: takes the shot NAME of the tool and is true when its browser
# area shows WHAT: "note", or "page", the page's own colour filling more than half of it
# and no note; otherwise prints what it shows.
PAGE_COLOUR="#E8F1FB"
area_shows() {
  local colours page frame
  lq_window_shot "$TITLE" "$1" >/dev/null
  if [ "$2" = note ]; then
    lq_browser_note_shown "$1" "$TITLE" 超文本浏览框1
    return
  fi
  colours=$(lq_control_colours "$(lq_shot_path "$1")" "$TITLE" 超文本浏览框1)
  page=$(lq_colour_count "$colours" "$PAGE_COLOUR")
  [ "$page" -gt $((736 * 390 / 2)) ] || { echo "$1: the page fills $page pixels of the browser area"; return 1; }
  frame=$(lq_colour_count "$colours" "#E6D3CB")
  [ "$frame" -eq 0 ] || { echo "$1: $frame pixels of the note's frame in the browser area"; return 1; }
}

# wait_area NAME WHAT: waits until the browser area shows WHAT (as area_shows), as the
# program shows it in its own time; the pointer stays off the window meanwhile.
wait_area() {
  lq_mouse_away
  lq_wait_until 20 "$1: the browser area showing the $2" area_shows "$1" "$2"
  lq_log "ok: $1: the browser area shows the $2"
}

# not_available_lines: the lines of this run that say the browser is not available.
not_available_lines() {
  lq_output | grep -F "$NOT_AVAILABLE" || true
}

# has_lines COUNT: true once this run's output holds COUNT such lines.
has_lines() {
  [ "$(not_available_lines | wc -l)" -ge "$1" ] || { echo "got [$(not_available_lines)]"; return 1; }
}

# expect_lines LINE...: waits for as many lines as given, then this run's lines must be
# exactly those.
expect_lines() {
  local expected
  lq_wait_until 20 "$# lines on the error output" has_lines $#
  expected=$(printf '%s\n' "$@")
  lq_expect_eq "$expected" "$(not_available_lines)" "the error output's lines that the browser is not available"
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

# The page starts a worker (from a blob, so that the request log holds the visits only):
# it runs as a thread of the page process that shows the page, which tells that process.
PAGES="$LQ_RUN_DIR/pages"
LOG="$LQ_RUN_DIR/requests.log"
mkdir -p "$PAGES"
printf '<!DOCTYPE html><html><head><title>p1</title></head><body style="background:%s"><h1>Page 1</h1>
<script>new Worker(URL.createObjectURL(new Blob(["setInterval(function () {}, 1000);"])));</script></body></html>\n' \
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
  # The program's trial of the engine in a separate process finds that its page
  # process cannot start; or, as the helper's end races with the engine's start of it,
  # the engine there ends on Chromium's own check (SIGTRAP). Either way the program
  # makes no browser, and so runs no engine that could end it the same way.
  no_page="$NOT_AVAILABLE the web engine showed no page (its page process did not start or ended) when it was tried in a separate process"
  trial_trap="$NOT_AVAILABLE the web engine ended with signal 5 (SIGTRAP) when it was tried in a separate process"
  lq_wait_until "$LQ_ENGINE_TIMEOUT" "a line on the error output" has_lines 1
  expected=$(not_available_lines)
  [ "$expected" = "$no_page" ] || [ "$expected" = "$trial_trap" ] ||
    lq_fail "the error output: expected [$no_page] or [$trial_trap], got [$expected]"
  lq_log "ok: the error output: $expected"
  wait_area no-page-process note
  lq_alive || lq_fail "the program ended: $(tail -n 5 "$LQ_RUN_DIR/app.log")"

  # Three visits at 60 a minute: each load fails again, the count goes on to the end.
  visits "$BASE/p1.html" 3 60
  congratulated
  lq_alive || lq_fail "the program ended during the visits"
  wait_area visits-without-page-process note
  lq_expect_eq "$expected" "$(not_available_lines)" "the error output after three visits"
  close_all
  unset QTWEBENGINEPROCESS_PATH
else
  lq_log "not root: the helper that cannot be a page process is left out"
fi

# ---- The page process killed, killed again, then crashing ----
# page_process: the page process that shows the page. A zygote's page processes keep its
# command line, and the newest of them need not show the page (a spare one, or one of a
# page left), so neither tells it; the page's worker does: it runs as a thread named
# "DedicatedWorker" in that process alone.
page_process() {
  local pid found=()
  for pid in $(lq_engine_processes); do
    if grep -qs '^DedicatedWorker' /proc/"$pid"/task/*/comm; then found+=("$pid"); fi
  done
  [ ${#found[@]} -eq 1 ] || { echo "engine processes with the page's worker: [${found[*]}]"; return 1; }
  echo "${found[0]}"
}

# lose_page NAME SIGNAL: with the visits held, the page shows; its page process gets
# SIGNAL, and the area shows the note (shot NAME).
lose_page() {
  local pid
  wait_area "before-$1" page
  pid=$(lq_wait_until 20 "the page process that shows the page" page_process) || exit 1
  kill -s "$2" "$pid"
  lq_log "page process $pid sent SIG$2"
  wait_area "$1" note
  lq_alive || lq_fail "$1: the program ended with its page process"
}

# resume COUNT: 继续 (开始's caption after 停止): the next visit, the COUNT-th, comes a
# period later and loads the page again; 停止 holds the visits after it.
resume() {
  lq_click_control "$TITLE" 按钮_开始
  lq_wait_requests "$LOG" "$1" 20
  lq_click_control "$TITLE" 按钮_停止
  lq_expect_eq "$1" "$(wc -l <"$LOG")" "visits before 停止 held them"
}

# No core file for the crash: its end is told all the same.
ulimit -c 0
open_tool
# The browser is there once the program's web engine runs (after its trial).
lq_wait_until "$LQ_ENGINE_TIMEOUT" "the program's web engine" lq_engine_started
lq_sync
: >"$LOG"
# Six visits at 12 a minute, one each 5 s: 停止 holds them after the first.
visits "$BASE/p1.html" 6 12
lq_wait_requests "$LOG" 1 20
lq_click_control "$TITLE" 按钮_停止
lq_expect_eq 1 "$(wc -l <"$LOG")" "visits before 停止 held them"

lose_page page-process-killed KILL
expect_lines "$KILLED"

# The pages back on the next visit; a second loss is told again, on a line of its own.
resume 2
lose_page page-process-killed-again KILL
expect_lines "$KILLED" "$KILLED"

# A crash is told as a crash.
resume 3
lose_page page-process-crashed SEGV
expect_lines "$KILLED" "$KILLED" "$CRASHED"

# The rest at 60 a minute: the pages back, the count to the congratulation.
set_box 编辑框7 60
lq_click_control "$TITLE" 按钮_开始
congratulated
wait_area after-the-visits page
lq_expect_eq "/p1.html,/p1.html,/p1.html,/p1.html,/p1.html,/p1.html" "$(lq_requests "$LOG")" "pages visited"
lq_expect_eq "$(printf '%s\n' "$KILLED" "$KILLED" "$CRASHED")" "$(not_available_lines)" \
  "the error output after the visits"
close_all

# The page-visit tool in the real GUI, its browser loading pages from a loopback
# server: two addresses, a total of 3 at 60 a minute visit pages 1, 2, 1 and end with
# the congratulation. Closing the window (as a window manager asks) saves the addresses
# to config.ini in GBK; reopened, they come back and the visits go on in turn. The web
# engine is mapped only once the tool opens. Its renderer runs in Chromium's sandbox
# (Seccomp: 2) for a normal user; as root the sandbox is off and the error output says so
# (test_traffic_tool_sandbox.sh runs the program as an unprivileged user then).

TITLE="爆刷流量工具"
ROOT_NOTE="lanque-assistant: running as root: the embedded browser runs unsandboxed"

# The tool's boxes: address box i is 编辑框i.
address_box() { echo "编辑框$1"; }
TOTAL_BOX=编辑框6
RATE_BOX=编辑框7

# open_tool: 实用工具 shows page 2, with the 刷流量工具 button; the tool's browser is
# there once the program's web engine runs (after its trial, for the first browser).
# The browser's coming leaves the window as it was: the same X window, with the
# keyboard focus where the user put it (the first address box, clicked at once).
open_tool() {
  local id
  lq_click_control "$LQ_MAIN_TITLE" 实用工具
  lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_刷流量
  id=$(lq_wait_window "$TITLE" 30) || lq_fail "the page-visit tool did not open"
  lq_click_control "$TITLE" "$(address_box 1)"
  lq_wait_until "$LQ_ENGINE_TIMEOUT" "the program's web engine" lq_engine_started
  lq_sync
  lq_expect_eq "$id" "$(lq_window_id "$TITLE")" "the tool's window once its browser is there"
  lq_expect_eq "$id" "$(xdotool getwindowfocus)" "the window with the keyboard focus once the browser is there"
}

# set_box CONTROL TEXT: replaces the text of an edit box of the tool.
set_box() {
  lq_click_control "$TITLE" "$1"
  lq_key ctrl+a
  lq_type "$2"
}

# start_and_wait_done: 开始, then the congratulation box, which Return closes.
start_and_wait_done() {
  lq_click_control "$TITLE" 按钮_开始
  lq_wait_window "信息：" 30 >/dev/null || lq_fail "no congratulation after the visits"
}
close_box() {
  lq_focus "信息："
  lq_key Return
  lq_wait_window_gone "信息：" 5 || lq_fail "the message did not close on Return"
}

# web_engine_maps PID: how many mappings of the web engine's libraries the process has.
web_engine_maps() {
  grep -c 'WebEngine' "/proc/$1/maps" || true
}

# The pages, served with a log of the paths the browser asks for.
PAGES="$LQ_RUN_DIR/pages"
LOG="$LQ_RUN_DIR/requests.log"
mkdir -p "$PAGES"
for page in p1 p2; do
  printf '<!DOCTYPE html><html><head><meta charset="utf-8"><title>%s</title></head>
<body style="background:#E8F1FB;font:32px sans-serif"><h1>Page %s</h1></body></html>\n' "$page" "$page" >"$PAGES/$page.html"
done
BASE="127.0.0.1:$(lq_serve "$PAGES" "$LOG")"

# ---- First run: visits, the congratulation, the settings file ----
lq_start
lq_click_control "$LQ_MAIN_TITLE" 实用工具
lq_expect_eq 0 "$(web_engine_maps "$LQ_APP_PID")" "web engine mappings before the tool opens"
open_tool
[ "$(web_engine_maps "$LQ_APP_PID")" -gt 0 ] || lq_fail "the web engine was not loaded with the tool"
lq_mouse_away
lq_window_shot "$TITLE" opened

# Box 1 without a scheme (the browser puts http:// in front), box 2 with one.
set_box "$(address_box 1)" "$BASE/p1.html"
set_box "$(address_box 2)" "http://$BASE/p2.html"
set_box "$TOTAL_BOX" 3
set_box "$RATE_BOX" 60
lq_mouse_away
lq_window_shot "$TITLE" filled

start_and_wait_done
lq_wait_requests "$LOG" 3
lq_expect_eq "/p1.html,/p2.html,/p1.html" "$(lq_requests "$LOG")" "pages visited"
lq_sync
lq_screenshot congratulation
close_box
lq_mouse_away
lq_window_shot "$TITLE" done

if [ "$(id -u)" -eq 0 ]; then
  grep -qxF "$ROOT_NOTE" "$LQ_RUN_DIR/app.log" || lq_fail "no note on the error output that the browser runs unsandboxed"
  lq_log "ok: as root the browser runs unsandboxed and says so"
else
  pid=$(lq_wait_until 20 "a web engine process under seccomp filtering" lq_sandboxed_renderer "$(id -un)") || exit 1
  lq_log "ok: renderer $pid has Seccomp: 2"
  ! grep -qF "$ROOT_NOTE" "$LQ_RUN_DIR/app.log" || lq_fail "the root note showed for a normal user"
fi

# Closing the window saves the five addresses in the tool's section, in GBK.
lq_close_window "$TITLE"
lq_wait_window_gone "$TITLE" 10 || lq_fail "the tool did not close"
printf '[刷流量工具]\r\n网址1=%s/p1.html\r\n网址2=http://%s/p2.html\r\n网址3=\r\n网址4=\r\n网址5=\r\n' "$BASE" "$BASE" |
  iconv -f UTF-8 -t GBK >"$LQ_RUN_DIR/expected-config.ini"
cmp "$LQ_RUN_DIR/expected-config.ini" "$LQ_RUN_DIR/config.ini" || lq_fail "config.ini is not as expected"
lq_log "ok: config.ini holds the two addresses in GBK"

# Reopened: the addresses are back, total and rate are not. The last visit went to
# box 1, so two more visits go to box 2, then box 1.
open_tool
lq_mouse_away
lq_window_shot "$TITLE" reopened
set_box "$TOTAL_BOX" 2
set_box "$RATE_BOX" 60
start_and_wait_done
lq_wait_requests "$LOG" 5
lq_expect_eq "/p1.html,/p2.html,/p1.html,/p2.html,/p1.html" "$(lq_requests "$LOG")" "pages visited after reopening"
close_box

# Closing every window ends the run cleanly.
lq_close_window "$TITLE"
lq_wait_window_gone "$TITLE" 10 || lq_fail "the tool did not close"
lq_click_control "$LQ_MAIN_TITLE" 窗口EX1.关闭
lq_wait_exit 20
lq_expect_eq 0 "$LQ_EXIT_CODE" "exit code"

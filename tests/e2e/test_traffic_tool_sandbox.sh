# The page-visit tool run by an unprivileged user: its renderer runs in Chromium's
# sandbox (Seccomp: 2), the error output has no note that the sandbox is off, a visit
# loads its page and the congratulation follows, closing the tool writes config.ini in
# the user's run folder, and the program ends normally. As root the program runs as
# nobody here; run by another user, test_traffic_tool.sh finds that user's renderer
# under seccomp filtering already, so this script has nothing to add.

TITLE="爆刷流量工具"
ROOT_NOTE="lanque-assistant: running as root: the embedded browser runs unsandboxed"

if [ "$(id -u)" -ne 0 ]; then
  lq_log "not root: the program runs as this user in test_traffic_tool.sh, which checks its sandbox"
  exit 0
fi

# set_box CONTROL TEXT: replaces the text of an edit box of the tool.
set_box() {
  lq_click_control "$TITLE" "$1"
  lq_key ctrl+a
  lq_type "$2"
}

user=nobody
PAGES="$LQ_RUN_DIR/pages"
LOG="$LQ_RUN_DIR/requests.log"
mkdir -p "$PAGES"
printf '<!DOCTYPE html><html><head><meta charset="utf-8"><title>%s</title></head>
<body style="background:#E8F1FB;font:32px sans-serif"><h1>Page %s</h1></body></html>\n' "as-$user" "as-$user" \
  >"$PAGES/as-$user.html"
BASE="127.0.0.1:$(lq_serve "$PAGES" "$LOG")"

# The program and its plugin in a folder of the user's own, started as the user.
udir=$(mktemp -d "${TMPDIR:-/tmp}/lq-e2e-traffic-$user.XXXXXX")
mkdir -p "$udir/xdg" "$udir/home"
chmod 700 "$udir/xdg"
chmod 755 "$udir"
cp "$LQ_BIN" "$LQ_RUN_DIR/lanque-browser.so" "$udir/"
chown -R "$user" "$udir"
(
  cd "$udir" &&
    exec setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
      env HOME="$udir/home" XDG_RUNTIME_DIR="$udir/xdg" "./$(basename "$LQ_BIN")" >>"$udir/app.log" 2>&1
) &
LQ_APP_PID=$!
echo "$LQ_APP_PID" >>"$LQ_RUN_DIR/app.pids"
lq_wait_window "$LQ_MAIN_TITLE" >/dev/null || lq_fail "the main window did not appear for $user"
lq_expect_eq "$(id -u "$user")" "$(awk '$1 == "Uid:" {print $2}' "/proc/$LQ_APP_PID/status")" "user of the program"

# 实用工具 shows page 2, with the 刷流量工具 button.
lq_click_control "$LQ_MAIN_TITLE" 实用工具
lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_刷流量
lq_wait_window "$TITLE" 30 >/dev/null || lq_fail "the page-visit tool did not open"
# The browser is there once the program's web engine runs (after its trial).
lq_wait_until "$LQ_ENGINE_TIMEOUT" "the program's web engine" lq_engine_started
lq_sync
set_box 编辑框1 "$BASE/as-$user.html"
set_box 编辑框6 1
set_box 编辑框7 60
lq_click_control "$TITLE" 按钮_开始
lq_wait_window "信息：" 30 >/dev/null || lq_fail "no congratulation after the visit"
lq_wait_requests "$LOG" 1
lq_expect_eq "/as-$user.html" "$(lq_requests "$LOG")" "pages visited as $user"
lq_sync
lq_screenshot "as-$user"
pid=$(lq_wait_until 20 "a web engine process of $user under seccomp filtering" lq_sandboxed_renderer "$user") ||
  { cat "$udir/app.log"; exit 1; }
lq_log "ok: renderer $pid of $user has Seccomp: 2"
! grep -qF "$ROOT_NOTE" "$udir/app.log" || lq_fail "the root note showed for $user"

# The congratulation closed by Return, then the tool and the main window.
lq_focus "信息："
lq_key Return
lq_wait_window_gone "信息：" 5 || lq_fail "the message did not close on Return"
lq_close_window "$TITLE"
lq_wait_window_gone "$TITLE" 10 || lq_fail "the tool did not close for $user"
[ -s "$udir/config.ini" ] || lq_fail "no config.ini in $user's run folder"
lq_click_control "$LQ_MAIN_TITLE" 窗口EX1.关闭
lq_wait_exit 20
lq_expect_eq 0 "$LQ_EXIT_CODE" "exit code as $user"
{ echo "---- program output as $user ----"; cat "$udir/app.log"; } >>"$LQ_RUN_DIR/app.log"
rm -rf "$udir"

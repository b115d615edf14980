# The page-visit tool when its web engine cannot start (its helper process or its
# resources are not where the environment says, its helper does not run, its main
# resource pack is cut short) or its browser plugin is not there at all: the program
# goes on. With the shop footer open, the tool opens with its browser area's note, the
# error output names what is missing and where it was looked for, or what is wrong,
# 开始 still answers, and 8 s after the tool opened both windows are there; closing them
# writes their sections to config.ini, and the program ends normally.

TITLE="爆刷流量工具"
LQ_FOOTER_TITLE="店铺尾页模块"
NOT_AVAILABLE="lanque-assistant: the embedded browser is not available:"

# A helper that ends at once with an error, as a damaged one does.
FAILING_HELPER="$LQ_RUN_DIR/failing-helper/QtWebEngineProcess"
mkdir -p "$(dirname "$FAILING_HELPER")"
printf '#!/bin/sh\nexit 1\n' >"$FAILING_HELPER"
chmod +x "$FAILING_HELPER"

# A main resource pack cut short, as a half-copied one is: version 5, UTF-8, two
# resources, no alias; entries (id, offset) 1 at 30, 2 at 35 and the end at 40, then
# "helloworld"; the copy ends after 36 bytes.
CUT_PACK="$LQ_RUN_DIR/cut-pack/qtwebengine_resources.pak"
mkdir -p "$(dirname "$CUT_PACK")"
printf '\005\000\000\000\001\000\000\000\002\000\000\000\001\000\036\000\000\000\002\000\043\000\000\000\000\000\050\000\000\000helloworld' |
  head -c 36 >"$CUT_PACK"

# One run of the program per case: its name, the variable set for it (none when the
# plugin file is moved away) and the line expected on the error output.
cases=(
  "helper-process|QTWEBENGINEPROCESS_PATH=/nonexistent/QtWebEngineProcess|$NOT_AVAILABLE the web engine's helper process does not exist at /nonexistent/QtWebEngineProcess (from QTWEBENGINEPROCESS_PATH)"
  "helper-fails|QTWEBENGINEPROCESS_PATH=$FAILING_HELPER|$NOT_AVAILABLE the web engine's helper process $FAILING_HELPER ended with exit code 1 when asked for its version"
  "resources|QTWEBENGINE_RESOURCES_PATH=/nonexistent|$NOT_AVAILABLE the web engine's resources (qtwebengine_resources.pak) are not in /nonexistent (from QTWEBENGINE_RESOURCES_PATH)"
  "cut-pack|QTWEBENGINE_RESOURCES_PATH=$(dirname "$CUT_PACK")|$NOT_AVAILABLE the web engine's resources $CUT_PACK are cut or damaged: entry 2 points at byte 40, past the end of the file (36 bytes)"
  "plugin-file||$NOT_AVAILABLE $LQ_RUN_DIR/lanque-browser.so: no such file"
)

# config_sections: the section names of config.ini (GBK), one a line.
config_sections() {
  iconv -f GBK -t UTF-8 "$LQ_RUN_DIR/config.ini" | tr -d '\r' | sed -n 's/^\[\(.*\)\]$/\1/p'
}

for entry in "${cases[@]}"; do
  IFS='|' read -r name setting expected <<<"$entry"
  lq_log "---- case $name"
  rm -f "$LQ_RUN_DIR/config.ini"
  if [ -n "$setting" ]; then
    export "${setting?}"
  else
    mv "$LQ_RUN_DIR/lanque-browser.so" "$LQ_RUN_DIR/lanque-browser.so.away"
  fi

  lq_start
  # 店铺尾页模块 on page 1, then 实用工具 (page 2) and its 刷流量工具 button.
  lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX__店铺尾页模块
  lq_wait_window "$LQ_FOOTER_TITLE" >/dev/null || lq_fail "$name: the shop footer did not open"
  lq_click_control "$LQ_MAIN_TITLE" 实用工具
  lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_刷流量
  lq_wait_window "$TITLE" 30 >/dev/null || lq_fail "$name: the page-visit tool did not open"
  opened=$(lq_now)
  # The line and the note, as the program gives them in its own time.
  lq_wait_until "$LQ_ENGINE_TIMEOUT" "$name: the error output" lq_output_has "$expected"
  lq_log "ok: $expected"
  lq_mouse_away
  lq_wait_until 20 "$name: the note" lq_shows_browser_note "$name" "$TITLE" 超文本浏览框1
  lq_log "ok: $name: the browser area shows the note"

  # 开始 with no address: its message, closed by Return.
  lq_click_control "$TITLE" 按钮_开始
  lq_wait_window "信息：" >/dev/null || lq_fail "$name: no message for a start without an address"
  lq_focus "信息："
  lq_key Return
  lq_wait_window_gone "信息：" 5 || lq_fail "$name: the message did not close on Return"

  # 8 s after the tool opened, the program and its three windows are still there.
  lq_sleep_until $((opened + 8000000))
  lq_alive || lq_fail "$name: the program ended: $(tail -n 5 "$LQ_RUN_DIR/app.log")"
  for window in "$LQ_MAIN_TITLE" "$LQ_FOOTER_TITLE" "$TITLE"; do
    [ -n "$(lq_window_id "$window")" ] || lq_fail "$name: the window '$window' is gone"
  done
  lq_log "ok: $name: 8 s after the tool opened, the program and its windows are there"

  # The footer's close caption button, then the tool as a window manager closes it:
  # each writes its section.
  lq_click_control "$LQ_FOOTER_TITLE" 窗口EX1.关闭
  lq_wait_window_gone "$LQ_FOOTER_TITLE" 5 || lq_fail "$name: the shop footer did not close"
  [ -f "$LQ_RUN_DIR/config.ini" ] || lq_fail "$name: closing the shop footer wrote no config.ini"
  grep -qxF "店铺尾页" <(config_sections) || lq_fail "$name: config.ini has no section 店铺尾页"
  lq_expect_eq 24 "$(iconv -f GBK -t UTF-8 "$LQ_RUN_DIR/config.ini" | grep -c '^类目[0-9]*=')" \
    "$name: footer fields in config.ini"
  lq_close_window "$TITLE"
  lq_wait_window_gone "$TITLE" 10 || lq_fail "$name: the page-visit tool did not close"
  grep -qxF "刷流量工具" <(config_sections) || lq_fail "$name: config.ini has no section 刷流量工具"

  # The main window's close button ends the run normally.
  lq_click_control "$LQ_MAIN_TITLE" 窗口EX1.关闭
  lq_wait_exit 20
  lq_expect_eq 0 "$LQ_EXIT_CODE" "$name: exit code"

  if [ -n "$setting" ]; then
    unset "${setting%%=*}"
  else
    mv "$LQ_RUN_DIR/lanque-browser.so.away" "$LQ_RUN_DIR/lanque-browser.so"
  fi
done

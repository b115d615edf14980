# Helpers for the end-to-end tests, sourced by run_e2e.sh before the test script.
# They drive the real program on the test's own Xvfb display with xdotool. No window
# manager runs: windows are found by their exact title, clicks give focus themselves.
#
# Set by run_e2e.sh: DISPLAY, LQ_BIN (the program, copied into the run folder),
# LQ_RUN_DIR (the run folder, also the working directory), LQ_SHOTS, LQ_TEST_NAME.
#
# Nothing here sleeps a fixed time for the program: after each input the helpers wait
# until the program has handled it (lq_sync), and a state the program reaches in its own
# time is waited for with a limit (lq_wait_window, lq_wait_until, ...), so that the
# tests hold on a busy machine.

LQ_MAIN_TITLE="澜雀装修助手"
LQ_APP_PID=""
LQ_TIMEOUT="${LQ_TIMEOUT:-15}"   # seconds to wait for a window or a state
# Seconds to wait for the web engine's verdict: the program allows its trial of the
# engine, in a separate process, a minute.
LQ_ENGINE_TIMEOUT=70

# lq_now: the time in microseconds (EPOCHREALTIME has the locale's decimal mark).
lq_now() { echo "${EPOCHREALTIME/[.,]/}"; }

# lq_sleep_until TIME: sleeps until TIME (as lq_now gives it), if it is to come.
lq_sleep_until() {
  local us=$(($1 - ${EPOCHREALTIME/[.,]/})) fraction
  printf -v fraction '%06d' $((us % 1000000))
  [ "$us" -le 0 ] || sleep "$((us / 1000000)).$fraction"
}

# Every line of the test's output says how long the test has run, for finding where
# the time goes.
LQ_START_US=$(lq_now)
lq_log() {
  local us=$((${EPOCHREALTIME/[.,]/} - LQ_START_US))
  printf 'e2e[%s %d.%ds]: %s\n' "$LQ_TEST_NAME" $((us / 1000000)) $((us / 100000 % 10)) "$*"
}

# Stops the test with a message and a screenshot of the screen as it was.
lq_fail() {
  local ended=""
  if [ -n "$LQ_APP_PID" ] && ! kill -0 "$LQ_APP_PID" 2>/dev/null; then ended=" (the program is not running)"; fi
  lq_log "FAIL: $*$ended" >&2
  import -window root "$LQ_SHOTS/$LQ_TEST_NAME-FAILED.png" 2>/dev/null || true
  exit 1
}

# lq_wait_until SECONDS WHAT CHECK [ARGS...]: runs the command CHECK until it succeeds,
# for at most SECONDS, and prints what its last run printed (a value it found). Past
# the limit, or once the program started last has ended, the test fails with WHAT and
# what the last run printed: the check prints why the state is not there yet. CHECK
# runs in a subshell each time: it may not call lq_fail or set variables for the caller.
# Call it as x=$(lq_wait_until ...) || exit 1, or directly when nothing is printed.
lq_wait_until() {
  local limit=$1 what=$2 out deadline
  shift 2
  deadline=$((SECONDS + limit))
  until out=$("$@" 2>&1); do
    [ "$SECONDS" -lt "$deadline" ] || lq_fail "$what: not within ${limit}s: $out"
    [ -z "$LQ_APP_PID" ] || kill -0 "$LQ_APP_PID" 2>/dev/null || lq_fail "$what: $out"
    sleep 0.1
  done
  [ -z "$out" ] || printf '%s\n' "$out"
}

# lq_sync: waits until the program (LQ_APP_PID) has handled the input sent to it so far
# and done the repaints it asked for: its window answers two pings in turn. A program
# that shows no window has nothing to handle. One that does not answer within the
# limit is left to the checks that follow.
lq_sync() {
  [ -x "${LQ_PING_PROGRAM:-}" ] || lq_fail "no program pinger (LQ_PING_PROGRAM; ctest sets it)"
  [ -n "$LQ_APP_PID" ] || return 0
  "$LQ_PING_PROGRAM" "$LQ_APP_PID" "$LQ_TIMEOUT" || lq_log "the program did not answer within ${LQ_TIMEOUT}s"
}

# lq_start [args...]: starts the program in the run folder and waits for the main window.
# Its output goes to app.log after that of the programs started before it.
LQ_OUTPUT_FROM=1
lq_start() {
  : >>"$LQ_RUN_DIR/app.log"
  LQ_OUTPUT_FROM=$(($(wc -l <"$LQ_RUN_DIR/app.log") + 1))
  "$LQ_BIN" "$@" >>"$LQ_RUN_DIR/app.log" 2>&1 &
  LQ_APP_PID=$!
  echo "$LQ_APP_PID" >>"$LQ_RUN_DIR/app.pids"
  lq_wait_window "$LQ_MAIN_TITLE" >/dev/null || lq_fail "the main window did not appear"
}

# The title as an exact regular expression for xdotool: each of []\.*^$(){}?+|/ gets a
# backslash (& in the replacement is the character matched).
shopt -s patsub_replacement
LQ_REGEX_SPECIAL='[][\\.*^$(){}?+|/]'
lq_title_regex() {
  printf '^%s$' "${1//$LQ_REGEX_SPECIAL/\\&}"
}

# lq_window_id NAME: the id of the visible window titled NAME, or nothing.
lq_window_id() {
  local ids
  ids=$(xdotool search --onlyvisible --name "$(lq_title_regex "$1")" 2>/dev/null) || true
  printf '%s' "${ids%%$'\n'*}"
}

# lq_wait_window NAME [SECONDS]: waits for the window titled NAME and prints its id.
# It searches afresh until the time is up: one search ends at once, finding nothing,
# when a window goes away while it runs (an X error), as windows do while the web
# engine starts.
lq_wait_window() {
  local name=$1 limit=${2:-$LQ_TIMEOUT} id deadline
  deadline=$((SECONDS + limit))
  while :; do
    id=$(lq_window_id "$name")
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    [ "$SECONDS" -lt "$deadline" ] || break
    sleep 0.1
  done
  lq_log "no window titled '$name' within ${limit}s"
  return 1
}

# lq_wait_window_gone NAME [SECONDS]: waits until no visible window is titled NAME, in
# two searches in a row (one that failed on an X error finds nothing too).
lq_wait_window_gone() {
  local name=$1 limit=${2:-$LQ_TIMEOUT} i misses=0
  for ((i = 0; i < limit * 10; i++)); do
    if [ -z "$(lq_window_id "$name")" ]; then
      misses=$((misses + 1))
      [ "$misses" -ge 2 ] && return 0
    else
      misses=0
    fi
    sleep 0.1
  done
  return 1
}

# lq_raise_focus ID [ACTION...]: raises a window and gives it the keyboard focus (without
# a window manager nobody else does), then does the xdotool ACTION, all in one run of
# xdotool: the X server gives the focus before it takes the action's input. A window
# that takes no focus gets the action all the same.
lq_raise_focus() {
  local id=$1
  shift
  xdotool windowraise "$id" windowfocus "$id" "$@" 2>/dev/null || [ $# -eq 0 ] || xdotool "$@"
}

# lq_focus NAME: raises the window and gives it the keyboard focus.
lq_focus() {
  local id
  id=$(lq_wait_window "$1") || lq_fail "no window '$1' to focus"
  lq_raise_focus "$id" || true
  lq_sync
}

# lq_press_spacing ID X Y: a press at X,Y of the window ID is about to come. Presses at
# one place (within 5 pixels) come at least 0.5 s apart: closer ones would make a double
# click (Qt's 400 ms).
LQ_LAST_PRESS=""
lq_press_spacing() {
  local last_id last_x last_y last_us
  read -r last_id last_x last_y last_us <<<"$LQ_LAST_PRESS"
  if [ "$last_id" = "$1" ] && [ $((($2 - last_x) ** 2 + ($3 - last_y) ** 2)) -le 25 ]; then
    lq_sleep_until $((last_us + 500000))
  fi
  LQ_LAST_PRESS="$1 $2 $3 $(lq_now)"
}

# lq_click_at ID X Y CLICK...: the pointer to X,Y of the window ID, then the xdotool
# click CLICK.
lq_click_at() {
  local id=$1 x=$2 y=$3
  shift 3
  lq_press_spacing "$id" "$x" "$y"
  lq_raise_focus "$id" mousemove --window "$id" "$x" "$y" click "$@"
  LQ_LAST_PRESS="$id $x $y $(lq_now)"
  lq_sync
}

# lq_click NAME X Y: a left click at X,Y of the window titled NAME (window coordinates).
lq_click() {
  local id
  id=$(lq_wait_window "$1") || lq_fail "no window '$1' to click"
  lq_click_at "$id" "$2" "$3" --delay 0 1
}

# lq_double_click NAME X Y
lq_double_click() {
  local id
  id=$(lq_wait_window "$1") || lq_fail "no window '$1' to click"
  lq_click_at "$id" "$2" "$3" --repeat 2 --delay 80 1
}

# lq_drag NAME X1 Y1 X2 Y2: presses at X1,Y1 and releases at X2,Y2, both in the
# window's coordinates as they are before the drag (the window may move with it).
lq_drag() {
  local name=$1 id wx wy
  id=$(lq_wait_window "$name") || lq_fail "no window '$name' to drag in"
  read -r wx wy <<<"$(lq_window_pos "$name")"
  lq_press_spacing "$id" "$2" "$3"
  lq_raise_focus "$id" mousemove $((wx + $2)) $((wy + $3)) mousedown 1
  lq_sync
  xdotool mousemove $((wx + ($2 + $4) / 2)) $((wy + ($3 + $5) / 2))
  lq_sync
  xdotool mousemove $((wx + $4)) $((wy + $5))
  lq_sync
  xdotool mouseup 1
  lq_sync
}

# ---- Controls by name ----
# A control's place comes from its window's layout file (resources/layouts/), worked
# out by e2e_control_rect as the program does it. A copy the window makes at run time is
# named by the control it copies and the change the window makes to the copy.

# lq_control_rect TITLE CONTROL [CHANGE...]: "LEFT TOP WIDTH HEIGHT" of the control in
# the window titled TITLE, in window coordinates. CONTROL is a control's name, a 窗口EX's
# name (its caption bar) or "<窗口EX>.<button>" (a caption button: 窗口EX1.关闭). Each
# CHANGE is one the window makes at run time: left=N or top=N (a new place), dx=N or dy=N
# (moved by), width=N or height=N. Call it as rect=$(lq_control_rect ...) || exit 1.
# The places of a window's controls are listed once a run, into a file of the run folder
# (the finder reads every layout each time it runs).
lq_control_rect() {
  local title=$1 control=$2 list name left top width height change value
  shift 2
  [ -x "${LQ_CONTROL_RECT:-}" ] || lq_fail "no control finder (LQ_CONTROL_RECT; ctest sets it)"
  list="$LQ_RUN_DIR/control-places/${title//\//_}"
  if [ ! -f "$list" ]; then
    mkdir -p "${list%/*}"
    "$LQ_CONTROL_RECT" "$LQ_LAYOUTS" "$title" >"$list.new" || lq_fail "no window '$title' among the layouts"
    mv "$list.new" "$list"
  fi
  while read -r name left top width height; do
    [ "$name" = "$control" ] && break
  done <"$list"
  if [ "$name" != "$control" ]; then
    # Not listed: the finder says why.
    "$LQ_CONTROL_RECT" "$LQ_LAYOUTS" "$title" "$control" >/dev/null
    lq_fail "no place of $control in '$title'"
  fi
  for change in "$@"; do
    value=${change#*=}
    [[ $value =~ ^-?[0-9]+$ ]] || lq_fail "lq_control_rect: $change is not a change by a whole number"
    case $change in
      left=*) left=$value ;;
      top=*) top=$value ;;
      dx=*) left=$((left + value)) ;;
      dy=*) top=$((top + value)) ;;
      width=*) width=$value ;;
      height=*) height=$value ;;
      *) lq_fail "lq_control_rect: no change $change (left, top, dx, dy, width, height)" ;;
    esac
  done
  echo "$left $top $width $height"
}

# lq_window_place TITLE: "LEFT TOP", where the window's layout places it on the screen.
lq_window_place() {
  [ -x "${LQ_CONTROL_RECT:-}" ] || lq_fail "no control finder (LQ_CONTROL_RECT; ctest sets it)"
  "$LQ_CONTROL_RECT" "$LQ_LAYOUTS" "$1" --place || lq_fail "no place for '$1' in its layout"
}

# lq_rect_point "LEFT TOP WIDTH HEIGHT" [POINT]: "X Y" of a point of the rectangle:
# centre (the default), or 5 pixels inside an edge or corner: left, right, top, bottom,
# top-left, top-right, bottom-left, bottom-right.
lq_rect_point() {
  local left top width height x y ix iy
  read -r left top width height <<<"$1"
  ix=$((width < 10 ? width / 2 : 5))
  iy=$((height < 10 ? height / 2 : 5))
  x=$((left + width / 2))
  y=$((top + height / 2))
  case ${2:-centre} in
    centre) ;;
    left | top-left | bottom-left) x=$((left + ix)) ;;&
    right | top-right | bottom-right) x=$((left + width - 1 - ix)) ;;&
    top | top-left | top-right) y=$((top + iy)) ;;&
    bottom | bottom-left | bottom-right) y=$((top + height - 1 - iy)) ;;&
    left | right | top | bottom | top-left | top-right | bottom-left | bottom-right) ;;
    *) lq_fail "lq_rect_point: no point $2 (centre, left, right, top, bottom or a corner)" ;;
  esac
  echo "$x $y"
}

# lq_control_point TITLE CONTROL [CHANGE...] [POINT]: "X Y" of a point of the control (as
# lq_control_rect and lq_rect_point), in window coordinates.
lq_control_point() {
  local title=$1 control=$2 point=centre rect arg
  local -a changes=()
  shift 2
  for arg in "$@"; do
    case $arg in
      *=*) changes+=("$arg") ;;
      *) point=$arg ;;
    esac
  done
  rect=$(lq_control_rect "$title" "$control" "${changes[@]}") || exit 1
  lq_rect_point "$rect" "$point"
}

# lq_click_control TITLE CONTROL [CHANGE...] [POINT]: a left click on the control.
lq_click_control() {
  local at
  at=$(lq_control_point "$@") || exit 1
  # shellcheck disable=SC2086
  lq_click "$1" $at
}

# lq_double_click_control TITLE CONTROL [CHANGE...] [POINT]
lq_double_click_control() {
  local at
  at=$(lq_control_point "$@") || exit 1
  # shellcheck disable=SC2086
  lq_double_click "$1" $at
}

# lq_drag_control TITLE CONTROL [CHANGE...] [POINT] DX DY: presses on the control and
# releases DX,DY pixels away.
lq_drag_control() {
  local -a args=("$@")
  local n=${#args[@]} at x y
  local dx=${args[n - 2]} dy=${args[n - 1]}
  at=$(lq_control_point "${args[@]:0:n-2}") || exit 1
  read -r x y <<<"$at"
  lq_drag "$1" "$x" "$y" $((x + dx)) $((y + dy))
}

# lq_control_crop TITLE CONTROL [CHANGE...]: the control's rectangle as ImageMagick's
# -crop takes it ("WIDTHxHEIGHT+LEFT+TOP"), for a screenshot of its window.
lq_control_crop() {
  local rect left top width height
  rect=$(lq_control_rect "$@") || exit 1
  read -r left top width height <<<"$rect"
  echo "${width}x${height}+${left}+${top}"
}

# lq_mouse_away: moves the pointer to the screen's corner, off every window, so that
# no hover effect shows in a screenshot.
lq_mouse_away() {
  xdotool mousemove 0 0
  lq_sync
}

# lq_type TEXT: types ASCII text into the focused widget.
lq_type() {
  xdotool type --delay 15 -- "$1"
  lq_sync
}

# lq_key KEYS...: key presses such as Return, ctrl+a, ctrl+v.
lq_key() {
  xdotool key --clearmodifiers "$@"
  lq_sync
}

# lq_set_clipboard TEXT: puts TEXT on the clipboard (for pasting into the program) and
# waits until the clipboard gives it. xclip keeps serving it, in the background, until
# another program takes the clipboard or the display ends.
lq_set_clipboard() {
  printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
  lq_wait_until "$LQ_TIMEOUT" "the clipboard holding the text set" lq_clipboard_is "$1"
}

# lq_clipboard: the clipboard's text as UTF-8.
lq_clipboard() {
  timeout 5 xclip -o -selection clipboard 2>/dev/null
}

# lq_clipboard_is TEXT: true when the clipboard holds exactly TEXT (its line breaks at
# the end too); otherwise prints what it holds.
lq_clipboard_is() {
  local got
  got=$(lq_clipboard && echo .) || true
  got=${got%.}
  [ "$got" = "$1" ] || { printf 'the clipboard holds [%s]' "$got"; return 1; }
}

# lq_expect_clipboard FILE WHAT: the clipboard must hold FILE's bytes exactly (carriage
# returns shown as ~ in the difference).
lq_expect_clipboard() {
  local got
  got=$(mktemp "$LQ_RUN_DIR/clipboard.XXXXXX")
  lq_clipboard >"$got"
  cmp -s "$1" "$got" || lq_fail "$2: $(diff <(tr '\r' '~' <"$1") <(tr '\r' '~' <"$got") | head -20)"
  lq_log "ok: $2"
}

# Screenshots are PNG files compressed fast (zlib level 1, no filter): the tests read
# them back, and a busy machine spends most of a shot's time compressing it.
LQ_SHOT_OPTIONS=(-quality 10)

# lq_screenshot NAME: the whole screen into $LQ_SHOTS/<test>-NAME.png.
lq_screenshot() {
  rm -f "$LQ_RUN_DIR/pixels-$1.rgb"
  import -window root "${LQ_SHOT_OPTIONS[@]}" "$LQ_SHOTS/$LQ_TEST_NAME-$1.png"
  lq_log "screenshot $LQ_SHOTS/$LQ_TEST_NAME-$1.png"
}

# lq_window_shot TITLE NAME: one window into $LQ_SHOTS/<test>-NAME.png.
lq_window_shot() {
  local id
  id=$(lq_wait_window "$1") || lq_fail "no window '$1' to take"
  rm -f "$LQ_RUN_DIR/pixels-$2.rgb"
  import -window "$id" "${LQ_SHOT_OPTIONS[@]}" "$LQ_SHOTS/$LQ_TEST_NAME-$2.png"
  lq_log "screenshot $LQ_SHOTS/$LQ_TEST_NAME-$2.png"
}

# lq_pixel NAME X Y: "#RRGGBB" of the pixel X,Y of the shot NAME. The shot's pixels are
# unpacked once, into the run folder, and read from there.
lq_pixel() {
  local raw="$LQ_RUN_DIR/pixels-$1.rgb" width bytes
  if [ ! -f "$raw" ]; then
    "$LQ_IM" "$(lq_shot_path "$1")" -depth 8 -write "rgb:$raw.new" -format '%w' info: >"$raw.width"
    mv "$raw.new" "$raw"
  fi
  read -r width <"$raw.width"
  bytes=$(od -An -tx1 -j $((($3 * width + $2) * 3)) -N3 "$raw")
  bytes=${bytes//[$' \n']/}
  [ ${#bytes} -eq 6 ] || lq_fail "no pixel $2,$3 in the shot $1"
  printf '#%s' "${bytes^^}"
}

# lq_window_pos NAME: "X Y", the window's top-left corner on the screen.
lq_window_pos() {
  local id
  id=$(lq_wait_window "$1") || lq_fail "no window '$1'"
  xdotool getwindowgeometry --shell "$id" | awk -F= '$1 == "X" {x = $2} $1 == "Y" {y = $2} END {print x, y}'
}

# lq_shot_path NAME: where lq_screenshot/lq_window_shot put NAME.
lq_shot_path() { echo "$LQ_SHOTS/$LQ_TEST_NAME-$1.png"; }

# lq_pixels_differ FILE1 FILE2: the number of pixels that differ between two pictures.
lq_pixels_differ() {
  compare -metric AE "$1" "$2" null: 2>&1 | awk '{print int($1)}'
}

# lq_control_colours SHOT TITLE CONTROL: the colours of the control's rectangle in SHOT,
# a shot of the window titled TITLE (lq_window_shot), one a line: "COUNT #RRGGBB".
lq_control_colours() {
  "$LQ_IM" "$1" -crop "$(lq_control_crop "$2" "$3")" +repage -depth 8 -format %c histogram:info:- |
    awk '{ n = $1; sub(/:$/, "", n); for (i = 2; i <= NF; i++) if ($i ~ /^#/) { print n, substr($i, 1, 7); break } }'
}

# lq_colour_count COLOURS COLOUR: how many pixels lq_control_colours's output COLOURS
# counts of COLOUR (#RRGGBB).
lq_colour_count() {
  awk -v c="${2^^}" '$2 == c { n = $1 } END { print n + 0 }' <<<"$1"
}

# lq_output: what the program last started (lq_start) has written to its output.
lq_output() {
  tail -n +"$LQ_OUTPUT_FROM" "$LQ_RUN_DIR/app.log"
}

# lq_output_has LINE: true once the program's output (lq_output) holds the line LINE;
# otherwise prints that output.
lq_output_has() {
  grep -qxF "$1" <(lq_output) || { printf 'no line [%s] in: %s' "$1" "$(lq_output)"; return 1; }
}

# lq_shows_browser_note NAME TITLE CONTROL: takes the shot NAME of the window titled
# TITLE (lq_window_shot) and is true when its browser control CONTROL shows the note
# (lq_browser_note_shown); otherwise prints what the shot shows.
lq_shows_browser_note() {
  lq_window_shot "$2" "$1" >/dev/null
  lq_browser_note_shown "$@"
}

# lq_browser_note_shown NAME TITLE CONTROL: true when the shot NAME (lq_window_shot) of
# the window titled TITLE shows, in its browser control CONTROL, the note that no page
# can show there: the note's 1-pixel frame (the skin's #E6D3CB) all round the control,
# its text in other colours on white inside. Otherwise it prints what the shot shows.
lq_browser_note_shown() {
  local colours width height frame white
  colours=$(lq_control_colours "$(lq_shot_path "$1")" "$2" "$3")
  read -r _ _ width height <<<"$(lq_control_rect "$2" "$3")"
  frame=$(lq_colour_count "$colours" "#E6D3CB")
  if [ "$frame" != $((2 * width + 2 * (height - 2))) ]; then
    echo "$1: the note's frame in the browser area: expected [$((2 * width + 2 * (height - 2)))], got [$frame]"
    return 1
  fi
  white=$(lq_colour_count "$colours" "#FFFFFF")
  [ $((width * height - frame - white)) -gt 0 ] || { echo "$1: no note text in the browser area"; return 1; }
}

# lq_expect_browser_note NAME TITLE CONTROL: the shot NAME shows the note (as
# lq_browser_note_shown).
lq_expect_browser_note() {
  local why
  why=$(lq_browser_note_shown "$@") || lq_fail "$why"
  lq_log "ok: $1: the browser area shows the note"
}

# lq_opened_urls: the addresses the program handed to the browser, one a line.
lq_opened_urls() {
  cat "$LQ_RUN_DIR/opened-urls.txt" 2>/dev/null || true
}

# lq_wait_opened_urls COUNT: waits until the program has handed COUNT addresses to the
# browser (the stand-in for xdg-open runs beside the program and writes in its own time).
lq_has_opened_urls() {
  [ "$(lq_opened_urls | wc -l)" -ge "$1" ] || { echo "got [$(lq_opened_urls | paste -sd,)]"; return 1; }
}
lq_wait_opened_urls() {
  lq_wait_until "$LQ_TIMEOUT" "expected $1 addresses opened" lq_has_opened_urls "$1"
}

# lq_engine_processes: the live processes of the program's own web engine, one pid a
# line: its helper processes (QtWebEngineProcess; the zygotes) are the program's
# children, the page processes theirs (or, with the sandbox, their children's). Those
# of an engine that a child of another program runs, as the program's trial of the
# engine does, are not: their parent is that child.
lq_engine_processes() {
  ps -eo pid=,ppid=,stat=,comm= | awk -v app="$LQ_APP_PID" '
    { pid[NR] = $1; parent[NR] = $2; live[NR] = $3 !~ /^Z/ && $4 == "QtWebEngineProc" }
    END {
      ours[app] = 1
      do {
        grown = 0
        for (i = 1; i <= NR; i++)
          if (live[i] && !(pid[i] in ours) && parent[i] in ours) { ours[pid[i]] = 1; grown = 1 }
      } while (grown)
      for (p in ours) if (p != app) print p
    }'
}

# lq_engine_started: true once the program's own web engine runs (lq_engine_processes);
# otherwise says it does not. The program starts it once its trial of the engine has
# passed, with the first browser.
lq_engine_started() {
  [ -n "$(lq_engine_processes)" ] || { echo "the program runs no web engine process of its own"; return 1; }
}

# lq_sandboxed_renderer USER: the pid of a web engine process of USER under seccomp
# filtering (Seccomp: 2), a renderer in Chromium's sandbox; otherwise it says there is
# none. The renderer keeps the zygote's command line, so it is found by its status, not
# by its arguments.
lq_sandboxed_renderer() {
  local pid
  for pid in $(pgrep -U "$(id -u "$1")" -x QtWebEngineProc); do
    if awk '$1 == "Seccomp:" && $2 == 2 {s = 1} END {exit !s}' "/proc/$pid/status" 2>/dev/null; then
      echo "$pid"
      return 0
    fi
  done
  echo "none of $1's web engine processes has Seccomp: 2"
  return 1
}

# lq_alive: true while the program runs.
lq_alive() {
  [ -n "$LQ_APP_PID" ] && kill -0 "$LQ_APP_PID" 2>/dev/null
}

# lq_wait_exit [SECONDS]: waits for the program to end and sets LQ_EXIT_CODE to its
# exit code (fails the test when it does not end in time). Call it directly, not in
# $(...): only this shell can collect the program's exit code.
LQ_EXIT_CODE=""
lq_wait_exit() {
  local limit=${1:-$LQ_TIMEOUT} i state
  for ((i = 0; i < limit * 10; i++)); do
    state=$(awk '{print $3}' "/proc/$LQ_APP_PID/stat" 2>/dev/null || true)
    if [ -z "$state" ] || [ "$state" = Z ]; then
      LQ_EXIT_CODE=0
      wait "$LQ_APP_PID" || LQ_EXIT_CODE=$?
      return 0
    fi
    sleep 0.1
  done
  lq_fail "the program did not end within ${limit}s"
}

# lq_expect_eq EXPECTED ACTUAL [WHAT]
lq_expect_eq() {
  if [ "$1" != "$2" ]; then
    lq_fail "${3:-value}: expected [$1], got [$2]"
  fi
  lq_log "ok: ${3:-value} = [$2]"
}

# lq_expect_window NAME: the window must be showing.
lq_expect_window() {
  lq_wait_window "$1" >/dev/null || lq_fail "expected window '$1'"
}

# lq_serve FOLDER [REQUEST_LOG]: serves the folder's files over HTTP on 127.0.0.1 until
# the test ends and prints the port ("http://127.0.0.1:PORT/name" then gives FOLDER/name;
# a missing file gets a 404 with an empty body). With REQUEST_LOG, the paths asked for
# (but /favicon.ico) go there, one a line. Call it as port=$(lq_serve DIR).
lq_serve() {
  local folder=$1 portfile i
  [ -x "${LQ_FILE_SERVER:-}" ] || lq_fail "no file server (LQ_FILE_SERVER; ctest sets it)"
  portfile=$(mktemp -u "$LQ_RUN_DIR/serve-port.XXXXXX")
  [ -z "${2:-}" ] || : >"$2"
  "$LQ_FILE_SERVER" "$folder" "$portfile" ${2:+"$2"} >>"$LQ_RUN_DIR/serve.log" 2>&1 &
  echo $! >>"$LQ_RUN_DIR/app.pids"  # ended with the program by run_e2e.sh
  for ((i = 0; i < 100; i++)); do
    [ -s "$portfile" ] && break
    sleep 0.05
  done
  [ -s "$portfile" ] || lq_fail "the file server did not start: $(cat "$LQ_RUN_DIR/serve.log")"
  head -n1 "$portfile"
}

# lq_requests LOG: the paths of a request log of lq_serve, joined by commas.
lq_requests() {
  paste -sd, "$1"
}

# lq_has_requests LOG COUNT: true when the log holds COUNT requests or more; otherwise
# prints those it holds.
lq_has_requests() {
  [ "$(wc -l <"$1")" -ge "$2" ] || { echo "got [$(lq_requests "$1")]"; return 1; }
}

# lq_wait_requests LOG COUNT [SECONDS]: waits until the log holds COUNT requests.
lq_wait_requests() {
  lq_wait_until "${3:-$LQ_TIMEOUT}" "expected $2 requests" lq_has_requests "$1" "$2"
}

# lq_close_window NAME: asks the window titled NAME to close as a window manager's close
# button does (xdotool's windowclose would destroy it without the program knowing).
lq_close_window() {
  local id
  [ -x "${LQ_CLOSE_WINDOW:-}" ] || lq_fail "no window closer (LQ_CLOSE_WINDOW; ctest sets it)"
  id=$(lq_wait_window "$1") || lq_fail "no window '$1' to close"
  "$LQ_CLOSE_WINDOW" "$id" || lq_fail "could not ask '$1' to close"
  lq_sync
}

# ImageMagick's own convert, for pictures a test makes or measures: not a stand-in that
# may come first on PATH.
LQ_IM=convert
for c in /usr/bin/convert-im6.q16 /usr/bin/convert; do
  if [ -x "$c" ]; then LQ_IM=$c; break; fi
done

# lq_no_network: points the proxy variables at a loopback port where nothing listens,
# keeping 127.0.0.1 direct, so that no request the program makes leaves the machine
# (web addresses fail at once). Call it before lq_start.
lq_no_network() {
  local port
  for port in $(seq 39100 39199); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      export http_proxy="http://127.0.0.1:$port" https_proxy="http://127.0.0.1:$port"
      export HTTP_PROXY="$http_proxy" HTTPS_PROXY="$https_proxy" ALL_PROXY="$http_proxy"
      export no_proxy=127.0.0.1 NO_PROXY=127.0.0.1
      lq_log "proxy at the dead port 127.0.0.1:$port"
      return 0
    fi
  done
  lq_fail "no free loopback port for the dead proxy"
}

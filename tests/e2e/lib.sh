# Helpers for the end-to-end tests, sourced by run_e2e.sh before the test script.
# They drive the real program on the test's own Xvfb display with xdotool. No window
# manager runs: windows are found by their exact title, clicks give focus themselves.
#
# Set by run_e2e.sh: DISPLAY, LQ_BIN (the program, copied into the run folder),
# LQ_RUN_DIR (the run folder, also the working directory), LQ_SHOTS, LQ_TEST_NAME.

LQ_MAIN_TITLE="澜雀装修助手"
LQ_APP_PID=""
LQ_TIMEOUT="${LQ_TIMEOUT:-15}"   # seconds to wait for a window
LQ_SETTLE="${LQ_SETTLE:-0.3}"    # seconds the program gets to handle an input

lq_log() { printf 'e2e[%s]: %s\n' "$LQ_TEST_NAME" "$*"; }

# Stops the test with a message and a screenshot of the screen as it was.
lq_fail() {
  printf 'e2e[%s]: FAIL: %s\n' "$LQ_TEST_NAME" "$*" >&2
  import -window root "$LQ_SHOTS/$LQ_TEST_NAME-FAILED.png" 2>/dev/null || true
  exit 1
}

# lq_start [args...]: starts the program in the run folder and waits for the main window.
lq_start() {
  "$LQ_BIN" "$@" >>"$LQ_RUN_DIR/app.log" 2>&1 &
  LQ_APP_PID=$!
  echo "$LQ_APP_PID" >>"$LQ_RUN_DIR/app.pids"
  lq_wait_window "$LQ_MAIN_TITLE" >/dev/null || lq_fail "the main window did not appear"
}

# The title as an exact regular expression for xdotool.
lq_title_regex() {
  printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$(){}?+|/]/\\&/g')"
}

# lq_window_id NAME: the id of the visible window titled NAME, or nothing.
lq_window_id() {
  xdotool search --onlyvisible --name "$(lq_title_regex "$1")" 2>/dev/null | head -n1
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

# lq_raise_focus ID: raises a window and gives it the keyboard focus (without a window
# manager nobody else does).
lq_raise_focus() {
  xdotool windowraise "$1" 2>/dev/null || true
  timeout 3 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null || true
}

# lq_focus NAME: raises the window and gives it the keyboard focus.
lq_focus() {
  local id
  id=$(lq_wait_window "$1") || lq_fail "no window '$1' to focus"
  lq_raise_focus "$id"
}

# lq_click NAME X Y: a left click at X,Y of the window titled NAME (window coordinates).
lq_click() {
  local name=$1 x=$2 y=$3 id
  id=$(lq_wait_window "$name") || lq_fail "no window '$name' to click"
  lq_raise_focus "$id"
  xdotool mousemove --window "$id" "$x" "$y" click 1
  sleep "$LQ_SETTLE"
}

# lq_double_click NAME X Y
lq_double_click() {
  local name=$1 x=$2 y=$3 id
  id=$(lq_wait_window "$name") || lq_fail "no window '$name' to click"
  lq_raise_focus "$id"
  xdotool mousemove --window "$id" "$x" "$y" click --repeat 2 --delay 80 1
  sleep "$LQ_SETTLE"
}

# lq_drag NAME X1 Y1 X2 Y2: presses at X1,Y1 and releases at X2,Y2, both in the
# window's coordinates as they are before the drag (the window may move with it).
lq_drag() {
  local name=$1 id wx wy
  id=$(lq_wait_window "$name") || lq_fail "no window '$name' to drag in"
  lq_raise_focus "$id"
  read -r wx wy <<<"$(lq_window_pos "$name")"
  xdotool mousemove $((wx + $2)) $((wy + $3)) mousedown 1
  sleep 0.1
  xdotool mousemove $((wx + ($2 + $4) / 2)) $((wy + ($3 + $5) / 2))
  sleep 0.1
  xdotool mousemove $((wx + $4)) $((wy + $5))
  sleep 0.1
  xdotool mouseup 1
  sleep "$LQ_SETTLE"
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
lq_control_rect() {
  local title=$1 control=$2 rect left top width height change value
  shift 2
  [ -x "${LQ_CONTROL_RECT:-}" ] || lq_fail "no control finder (LQ_CONTROL_RECT; ctest sets it)"
  rect=$("$LQ_CONTROL_RECT" "$LQ_LAYOUTS" "$title" "$control") || lq_fail "no place of $control in '$title'"
  read -r left top width height <<<"$rect"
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
  sleep 0.1
}

# lq_type TEXT: types ASCII text into the focused widget.
lq_type() {
  xdotool type --delay 15 -- "$1"
  sleep "$LQ_SETTLE"
}

# lq_key KEYS...: key presses such as Return, ctrl+a, ctrl+v.
lq_key() {
  xdotool key --clearmodifiers "$@"
  sleep "$LQ_SETTLE"
}

# lq_set_clipboard TEXT: puts TEXT on the clipboard (for pasting into the program).
lq_set_clipboard() {
  printf '%s' "$1" | xclip -selection clipboard -i -loops 1 &
  sleep 0.2
}

# lq_clipboard: the clipboard's text as UTF-8.
lq_clipboard() {
  timeout 5 xclip -o -selection clipboard 2>/dev/null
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

# lq_screenshot NAME: the whole screen into $LQ_SHOTS/<test>-NAME.png.
lq_screenshot() {
  import -window root "$LQ_SHOTS/$LQ_TEST_NAME-$1.png"
  lq_log "screenshot $LQ_SHOTS/$LQ_TEST_NAME-$1.png"
}

# lq_window_shot TITLE NAME: one window into $LQ_SHOTS/<test>-NAME.png.
lq_window_shot() {
  local id
  id=$(lq_wait_window "$1") || lq_fail "no window '$1' to take"
  import -window "$id" "$LQ_SHOTS/$LQ_TEST_NAME-$2.png"
  lq_log "screenshot $LQ_SHOTS/$LQ_TEST_NAME-$2.png"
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

# lq_control_pixels SHOT TITLE CONTROL COLOUR: how many pixels of the control's rectangle
# in SHOT, a shot of the window titled TITLE (lq_window_shot), have exactly COLOUR
# (#RRGGBB).
lq_control_pixels() {
  "$LQ_IM" "$1" -crop "$(lq_control_crop "$2" "$3")" +repage -fill black +opaque "$4" -fill white -opaque "$4" \
    -format '%[fx:round(mean*w*h)]' info:
}

# lq_expect_browser_note NAME TITLE CONTROL: the shot NAME (lq_window_shot) of the window
# titled TITLE shows, in its browser control CONTROL, the note that no page can show
# there: the note's 1-pixel frame (the skin's #E6D3CB) all round the control, its text
# in other colours on white inside.
lq_expect_browser_note() {
  local shot width height frame white
  shot=$(lq_shot_path "$1")
  read -r _ _ width height <<<"$(lq_control_rect "$2" "$3")"
  frame=$(lq_control_pixels "$shot" "$2" "$3" "#E6D3CB")
  lq_expect_eq $((2 * width + 2 * (height - 2))) "$frame" "$1: the note's frame in the browser area"
  white=$(lq_control_pixels "$shot" "$2" "$3" "#FFFFFF")
  [ $((width * height - frame - white)) -gt 0 ] || lq_fail "$1: no note text in the browser area"
}

# lq_opened_urls: the addresses the program handed to the browser, one a line.
lq_opened_urls() {
  cat "$LQ_RUN_DIR/opened-urls.txt" 2>/dev/null || true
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

# lq_wait_requests LOG COUNT [SECONDS]: waits until the log holds COUNT requests.
lq_wait_requests() {
  local log=$1 count=$2 limit=${3:-$LQ_TIMEOUT} i
  for ((i = 0; i < limit * 10; i++)); do
    [ "$(wc -l <"$log")" -ge "$count" ] && return 0
    sleep 0.1
  done
  lq_fail "expected $count requests within ${limit}s, got [$(lq_requests "$log")]"
}

# lq_close_window NAME: asks the window titled NAME to close as a window manager's close
# button does (xdotool's windowclose would destroy it without the program knowing).
lq_close_window() {
  local id
  [ -x "${LQ_CLOSE_WINDOW:-}" ] || lq_fail "no window closer (LQ_CLOSE_WINDOW; ctest sets it)"
  id=$(lq_wait_window "$1") || lq_fail "no window '$1' to close"
  "$LQ_CLOSE_WINDOW" "$id" || lq_fail "could not ask '$1' to close"
  sleep "$LQ_SETTLE"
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

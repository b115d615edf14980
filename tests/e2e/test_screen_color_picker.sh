# The screen colour picker in the real GUI: two colour swatches painted by another
# program, each sampled by pressing space, moving the pointer onto it, waiting for a
# tick and pressing space again; the colour text is read from the X clipboard and the
# label's colour from the screen.

TITLE="屏幕取色工具"

# lq_swatch COLOUR: a 100x100 window of one colour in the screen's bottom-right corner,
# each further one left of the one before, clear of the program's windows; waits until
# the screen shows it. Its centre goes to SWATCH_CENTRE[COLOUR].
declare -A SWATCH_CENTRE
SWATCHES=0
lq_swatch() {
  local size=100 margin=30 screen_width screen_height left top i
  read -r screen_width screen_height <<<"$(xdotool getdisplaygeometry)"
  SWATCHES=$((SWATCHES + 1))
  left=$((screen_width - (size + margin) * SWATCHES))
  top=$((screen_height - size - margin))
  display -geometry "${size}x${size}+$left+$top" -size "${size}x${size}" "xc:$1" >>"$LQ_RUN_DIR/swatch.log" 2>&1 &
  echo "$!" >>"$LQ_RUN_DIR/app.pids"
  SWATCH_CENTRE[$1]="$((left + size / 2)) $((top + size / 2))"
  for ((i = 0; i < LQ_TIMEOUT * 10; i++)); do
    # shellcheck disable=SC2086
    [ "$(lq_screen_pixel ${SWATCH_CENTRE[$1]})" = "$1" ] && return 0
    sleep 0.1
  done
  lq_fail "the swatch $1 did not show"
}

# lq_screen_pixel X Y: the screen's colour at X,Y as "#RRGGBB".
lq_screen_pixel() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    awk 'NR == 2 {print $3}'
}

# label_pixels: a checksum of the picker's label as the screen shows it.
label_pixels() {
  local wx wy left top width height
  read -r wx wy <<<"$(lq_window_pos "$TITLE")"
  read -r left top width height <<<"$(lq_control_rect "$TITLE" 标签1)"
  import -window root -crop "${width}x${height}+$((wx + left))+$((wy + top))" +repage rgb:- | md5sum
}

# label_changed FROM: true once the label's checksum is no longer FROM.
label_changed() {
  [ "$(label_pixels)" != "$1" ] || { echo "the label shows what it showed before"; return 1; }
}

# lq_sample COLOUR [KEY]: space (sampling on), at once the pointer onto the swatch of
# COLOUR (before the first tick, 300 ms later), a tick that shows the sample in the label
# (its text, and its colour but for magenta), KEY (default space: sampling off, the colour
# copied). The picker keeps the keyboard focus throughout.
lq_sample() {
  local before
  lq_focus "$TITLE"
  lq_mouse_away
  before=$(label_pixels)
  # shellcheck disable=SC2086
  xdotool key --clearmodifiers space mousemove ${SWATCH_CENTRE[$1]}
  lq_wait_until "$LQ_TIMEOUT" "a sample of $1 in the label" label_changed "$before"
  lq_key "${2:-space}"
}

lq_swatch '#010203'
lq_swatch '#FF00FF'

lq_start
# 实用工具 shows page 2, with 屏幕取色.
lq_click_control "$LQ_MAIN_TITLE" 实用工具
lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_屏幕取色
lq_expect_window "$TITLE"
lq_mouse_away
lq_window_shot "$TITLE" opened

# A click on the label gives the window the keyboard focus; the X focus too, as no
# window manager runs (keys would otherwise go to the window under the pointer).
lq_click_control "$TITLE" 标签1

# label_colour: the label's colour on the screen away from its left-aligned text (its
# bottom-right corner).
label_colour() {
  local wx wy x y
  read -r wx wy <<<"$(lq_window_pos "$TITLE")"
  read -r x y <<<"$(lq_control_point "$TITLE" 标签1 bottom-right)"
  lq_screen_pixel $((wx + x)) $((wy + y))
}

lq_sample '#010203'
lq_expect_eq "#010203" "$(lq_clipboard)" "clipboard after sampling the first swatch"
lq_mouse_away
lq_window_shot "$TITLE" sampled
lq_expect_eq "#010203" "$(label_colour)" "label colour after the first swatch"

# Magenta is copied but the label keeps its colour. Ctrl with space acts as space.
lq_sample '#FF00FF' ctrl+space
lq_expect_eq "#FF00FF" "$(lq_clipboard)" "clipboard after sampling magenta"
lq_mouse_away
lq_window_shot "$TITLE" magenta
lq_expect_eq "#010203" "$(label_colour)" "label colour after magenta"

lq_alive || lq_fail "the program died"

# The screen colour picker in the real GUI: two colour swatches painted by another
# program, each sampled by pressing space, moving the pointer onto it, waiting for a
# tick and pressing space again; the colour text is read from the X clipboard and the
# label's colour from the screen.

TITLE="屏幕取色工具"

# lq_swatch COLOUR X Y: a 100x100 window of one colour at X,Y, clear of the program's
# windows; waits until the screen shows it.
lq_swatch() {
  display -geometry "100x100+$2+$3" -size 100x100 "xc:$1" >>"$LQ_RUN_DIR/swatch.log" 2>&1 &
  echo "$!" >>"$LQ_RUN_DIR/app.pids"
  local i
  for ((i = 0; i < LQ_TIMEOUT * 10; i++)); do
    [ "$(lq_screen_pixel $(($2 + 50)) $(($3 + 50)))" = "$1" ] && return 0
    sleep 0.1
  done
  lq_fail "the swatch $1 did not show"
}

# lq_screen_pixel X Y: the screen's colour at X,Y as "#RRGGBB".
lq_screen_pixel() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
    awk 'NR == 2 {print $3}'
}

# lq_sample X Y [KEY]: space (sampling on), at once the pointer onto X,Y (before the
# first tick, 300 ms later), two ticks, KEY (default space: sampling off, the colour
# copied). The picker keeps the keyboard focus throughout.
lq_sample() {
  lq_focus "$TITLE"
  xdotool key --clearmodifiers space mousemove "$1" "$2"
  sleep 0.7
  lq_key "${3:-space}"
}

lq_swatch '#010203' 1150 880
lq_swatch '#FF00FF' 1020 880

lq_start
# 实用工具 (140,30) shows page 2; 屏幕取色 sits at page 144,32 = window 184,161, 80x80.
lq_click "$LQ_MAIN_TITLE" 185 80
lq_click "$LQ_MAIN_TITLE" 184 201
lq_expect_window "$TITLE"
lq_mouse_away
lq_window_shot "$TITLE" opened

# A click on the label (0,28 196x80) gives the window the keyboard focus; the X focus
# too, as no window manager runs (keys would otherwise go to the window under the pointer).
lq_click "$TITLE" 98 68

lq_sample 1200 930
lq_expect_eq "#010203" "$(lq_clipboard)" "clipboard after sampling the first swatch"
lq_mouse_away
lq_window_shot "$TITLE" sampled
# The label's background away from its text (its bottom-left corner): the sampled colour.
read -r wx wy <<<"$(lq_window_pos "$TITLE")"
lq_expect_eq "#010203" "$(lq_screen_pixel $((wx + 4)) $((wy + 104)))" "label colour after the first swatch"

# Magenta is copied but the label keeps its colour. Ctrl with space acts as space.
lq_sample 1070 930 ctrl+space
lq_expect_eq "#FF00FF" "$(lq_clipboard)" "clipboard after sampling magenta"
lq_mouse_away
lq_window_shot "$TITLE" magenta
lq_expect_eq "#010203" "$(lq_screen_pixel $((wx + 4)) $((wy + 104)))" "label colour after magenta"

lq_alive || lq_fail "the program died"

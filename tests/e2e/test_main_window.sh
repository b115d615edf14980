# The main window: it shows, its three category buttons switch the pages, its caption
# bar drags it, and the close caption button ends the run with exit code 0.

lq_start
lq_mouse_away
lq_window_shot "$LQ_MAIN_TITLE" start

# Category buttons (window coordinates): 装修软件 30,30, 实用工具 140,30, 装修素材 250,30,
# each 90x100. Each switch must change what the page area shows.
lq_click "$LQ_MAIN_TITLE" 185 80
lq_mouse_away
lq_window_shot "$LQ_MAIN_TITLE" page2
lq_click "$LQ_MAIN_TITLE" 295 80
lq_mouse_away
lq_window_shot "$LQ_MAIN_TITLE" page3
lq_click "$LQ_MAIN_TITLE" 75 80
lq_mouse_away
lq_window_shot "$LQ_MAIN_TITLE" page1
lq_alive || lq_fail "the program died while switching pages"

[ "$(lq_pixels_differ "$(lq_shot_path start)" "$(lq_shot_path page2)")" -gt 500 ] || lq_fail "page 2 looks like page 1"
[ "$(lq_pixels_differ "$(lq_shot_path page2)" "$(lq_shot_path page3)")" -gt 500 ] || lq_fail "page 3 looks like page 2"
lq_expect_eq 0 "$(lq_pixels_differ "$(lq_shot_path start)" "$(lq_shot_path page1)")" "pixels changed after returning to page 1"

# Dragging the caption bar moves the window (no window manager: the program moves it).
read -r x0 y0 <<<"$(lq_window_pos "$LQ_MAIN_TITLE")"
lq_drag "$LQ_MAIN_TITLE" 300 12 400 62
read -r x1 y1 <<<"$(lq_window_pos "$LQ_MAIN_TITLE")"
lq_expect_eq "$((x0 + 100)) $((y0 + 50))" "$x1 $y1" "window position after dragging the caption bar"

# The close caption button: the rightmost of the three 30 px buttons at the top right.
lq_click "$LQ_MAIN_TITLE" 735 12
lq_wait_exit 10
lq_expect_eq 0 "$LQ_EXIT_CODE" "exit code"

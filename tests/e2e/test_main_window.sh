# The main window: it shows, its three category buttons switch the pages, its caption
# bar drags it, and the close caption button ends the run with exit code 0.

lq_start
lq_mouse_away
lq_window_shot "$LQ_MAIN_TITLE" start

# The category buttons: each switch must change what the page area shows.
lq_click_control "$LQ_MAIN_TITLE" 实用工具
lq_mouse_away
lq_window_shot "$LQ_MAIN_TITLE" page2
lq_click_control "$LQ_MAIN_TITLE" 装修素材
lq_mouse_away
lq_window_shot "$LQ_MAIN_TITLE" page3
lq_click_control "$LQ_MAIN_TITLE" 装修软件
lq_mouse_away
lq_window_shot "$LQ_MAIN_TITLE" page1
lq_alive || lq_fail "the program died while switching pages"

[ "$(lq_pixels_differ "$(lq_shot_path start)" "$(lq_shot_path page2)")" -gt 500 ] || lq_fail "page 2 looks like page 1"
[ "$(lq_pixels_differ "$(lq_shot_path page2)" "$(lq_shot_path page3)")" -gt 500 ] || lq_fail "page 3 looks like page 2"
lq_expect_eq 0 "$(lq_pixels_differ "$(lq_shot_path start)" "$(lq_shot_path page1)")" "pixels changed after returning to page 1"

# Dragging the caption bar moves the window (no window manager: the program moves it).
read -r x0 y0 <<<"$(lq_window_pos "$LQ_MAIN_TITLE")"
lq_drag_control "$LQ_MAIN_TITLE" 窗口EX1 100 50
read -r x1 y1 <<<"$(lq_window_pos "$LQ_MAIN_TITLE")"
lq_expect_eq "$((x0 + 100)) $((y0 + 50))" "$x1 $y1" "window position after dragging the caption bar"

lq_click_control "$LQ_MAIN_TITLE" 窗口EX1.关闭
lq_wait_exit 10
lq_expect_eq 0 "$LQ_EXIT_CODE" "exit code"

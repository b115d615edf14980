# The background generator in the real GUI: open it from the main window, type an address,
# pick a layout, generate, and read the CSS from the X clipboard outside the process.

LQ_BG_TITLE="自定义背景工具"

lq_start

lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX__自定义背景
lq_wait_window "$LQ_BG_TITLE" >/dev/null || lq_fail "the background window did not open"
lq_sync
lq_mouse_away
lq_window_shot "$LQ_BG_TITLE" opened

# The address box: pressing into it selects all, so typing replaces.
address='https://img.test/shop/bg-1920.jpg'
lq_click_control "$LQ_BG_TITLE" 编辑框EX_地址
lq_type 'old text'
lq_click_control "$LQ_BG_TITLE" 编辑框EX_地址
lq_type "$address"

# Generate with the first layout (chosen when the window opens).
lq_click_control "$LQ_BG_TITLE" 按钮EX_生成代码
lq_expect_eq "body{background-image:url($address);background-repeat:no-repeat;background-position:center;background-attachment:fixed;}" \
  "$(lq_clipboard)" "clipboard after generating with layout 1"

# The layout list: open it and move two items down to "全屏平铺".
lq_click_control "$LQ_BG_TITLE" 组合框EX1
lq_key Down Down Return
lq_mouse_away
lq_window_shot "$LQ_BG_TITLE" layout3
lq_click_control "$LQ_BG_TITLE" 按钮EX_生成代码
lq_expect_eq "body{background:url($address) repeat center 0 ;}" "$(lq_clipboard)" "clipboard after generating with layout 3"

# 使用说明: the help box, closed with Return.
lq_click_control "$LQ_BG_TITLE" 按钮EX_使用说明
lq_wait_window "帮助说明 :" >/dev/null || lq_fail "no help box"
lq_screenshot help
lq_focus "帮助说明 :"
lq_key Return
lq_wait_window_gone "帮助说明 :" 5 || lq_fail "the help box did not close on Return"

lq_alive || lq_fail "the program died"

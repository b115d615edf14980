# The full-screen module generator in the real GUI: open it from the main window, choose
# "其他类型", type code and sizes, generate, and read the module code from the X clipboard
# while the message is up (the code is already there) and after it is closed.

LQ_FS_TITLE="全屏模块工具"

lq_start

lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX__全屏模块
lq_wait_window "$LQ_FS_TITLE" >/dev/null || lq_fail "the full-screen module window did not open"
lq_sync
lq_window_shot "$LQ_FS_TITLE" opened

# The code source list: open it and take the third item, "其他类型".
lq_click_control "$LQ_FS_TITLE" 组合框EX_代码来源
lq_window_shot "$LQ_FS_TITLE" source-list
lq_key Down Down Down Return
lq_window_shot "$LQ_FS_TITLE" source-chosen

# The code box: replace its hint text with the code.
lq_click_control "$LQ_FS_TITLE" 编辑框EX_代码
lq_key ctrl+a
lq_type '<div class="banner"><a href="http://shop.test/"><img src="http://img.test/a.jpg"></a></div>'

# The size boxes in the gaps of "模块大小 × px".
lq_click_control "$LQ_FS_TITLE" 编辑框EX_模块宽度
lq_key ctrl+a
lq_type 1920
lq_click_control "$LQ_FS_TITLE" 编辑框EX_模块高度
lq_key ctrl+a
lq_type 600
lq_window_shot "$LQ_FS_TITLE" filled

# 生成并复制代码. The edition stays C店基础版 (550 px), the gap 20: outer height 580,
# extension (1920 - 550) / 2 = 685.
lq_click_control "$LQ_FS_TITLE" 按钮EX_生成代码
lq_wait_window "提示 :" >/dev/null || lq_fail "no message after generating"
lq_screenshot message

expected="$LQ_RUN_DIR/expected.txt"
printf '%s' \
  '<div style="height:580px;border: none;">'$'\r\n' \
  '  <div class="J_TWidget footer-more-trigger sn-simple-logo"   style="border: none;z-index:99;margin:0;padding:0;left:auto;top:auto;right:auto;width:550px;height:600px;">'$'\r\n' \
  '  <div class="lumaro_kuang clearfix footer-more-trigger sn-simple-logo" style="z-index:99;width:1920px;height:600px;margin:0;padding:0;border: none;left:-685px;top:-0px;right:auto;overflow:hidden;">'$'\r\n' \
  '    <div class="lumaro_content" style="z-index:30;">'$'\r\n' \
  '       <div style="width:1920px;height:600px;display:block;">'$'\r\n' \
  '   <div class="banner"><a href="http://shop.test/"><img src="http://img.test/a.jpg"></a></div>  </div></div>'$'\r\n' \
  '<div class="footer-more-trigger sn-simple-logo" style="z-'$'\r\r\n' \
  'index:99;width:100%;height:auto;margin:0;padding:0px;border: '$'\r\r\n' \
  'none;top:auto;left:auto;right:auto;bottom:0px;">'$'\r\n' \
  '<div class="lumaro_nav" style="border: none;display:none"> </div></div>'$'\r\n' \
  '     </div>'$'\r\n' \
  '  </div>'$'\r\n' \
  '</div>' >"$expected"
lq_expect_eq 916 "$(wc -c <"$expected" | tr -d ' ')" "bytes of the expected code"

# The message says the code is already on the clipboard: it must be there now.
lq_expect_clipboard "$expected" "the code is on the clipboard while the message is up"

lq_focus "提示 :"
lq_key Return
lq_wait_window_gone "提示 :" 5 || lq_fail "the message did not close on Return"

lq_expect_clipboard "$expected" "the clipboard holds the whole module code"
lq_window_shot "$LQ_FS_TITLE" done
lq_alive || lq_fail "the program died"

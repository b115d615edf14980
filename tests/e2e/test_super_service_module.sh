# The super customer-service banner in the real GUI, no network: open it from the main
# window, paste a base address and a nickname, type an account, add the Wangwang
# element and generate; the clipboard holds the code while the message is up and after.

LQ_SS_TITLE="超级客服模块工具"

lq_no_network
lq_start

lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX__超级客服模块
lq_wait_window "$LQ_SS_TITLE" >/dev/null || lq_fail "the banner window did not open"
lq_sync
lq_window_shot "$LQ_SS_TITLE" opened

# The base picture's box: replace the stock address by pasting.
lq_click_control "$LQ_SS_TITLE" 编辑框EX_底图
lq_key ctrl+a
lq_set_clipboard "http://img.example.com/banner.jpg"
lq_key ctrl+v
# The nickname and the account.
lq_click_control "$LQ_SS_TITLE" 编辑框EX_昵称
lq_set_clipboard "客服小美"
lq_key ctrl+v
lq_click_control "$LQ_SS_TITLE" 编辑框EX_账号
lq_type lanque_shop
lq_click_control "$LQ_SS_TITLE" 按钮EX_添加
lq_window_shot "$LQ_SS_TITLE" added

lq_click_control "$LQ_SS_TITLE" 按钮EX_生成代码
lq_wait_window "提示 :" >/dev/null || lq_fail "no message after generating"
lq_screenshot message

# Style 2 (the preview chosen at load); the label stands where 标签EX_昵称 does: the
# code's top is its top less 27.
expected="$LQ_RUN_DIR/expected.txt"
printf '%s' \
  '<div data-title="本代码由澜雀装修助手生成"  style="height:105px;width:950px;background:url(http://img.example.com/banner.jpg);overflow:hidden;position:relative;">'$'\r\n' \
  '<div class="footer-more-trigger sn-simple-logo" style="width:62px;height:16px;padding:0px;border:none;display:block;top:78px;left:290px;z-index:26;"> <span style="font-size:12px;color:#000000;width:46px;height:16px;">&nbsp;客服小美</span> <a target="_blank" href="http://www.taobao.com/webww/ww.php?ver=3&touid=lanque_shop&siteid=cntaobao&status=2&charset=utf-8"> <img border="0" src="http://amos.alicdn.com/online.aw?v=2&uid=lanque_shop&site=cntaobao&s=2&charset=utf-8" alt="点这里给我发消息" /></a></div>'$'\r\n' \
  '</div>' >"$expected"
lq_expect_eq 678 "$(iconv -f UTF-8 -t GB18030 <"$expected" | wc -c | tr -d ' ')" "GBK bytes of the expected code"

lq_expect_clipboard "$expected" "the code is on the clipboard while the message is up"

lq_focus "提示 :"
lq_key Return
lq_wait_window_gone "提示 :" 5 || lq_fail "the message did not close on Return"

lq_expect_clipboard "$expected" "the clipboard holds the worked example"
lq_mouse_away
lq_window_shot "$LQ_SS_TITLE" done
lq_alive || lq_fail "the program died"

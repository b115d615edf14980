# The image-address replacer: opened from the main window's second page, a small
# sliced table and two addresses typed in, converted, and the clipboard read from
# outside; then the clear button empties both boxes and leaves the clipboard.

TITLE="换图址器"

lq_start
# 实用工具 shows page 2, with 换图址器.
lq_click_control "$LQ_MAIN_TITLE" 实用工具
lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_换图址器
lq_expect_window "$TITLE"
lq_mouse_away
lq_window_shot "$TITLE" opened

# The table box: typed line by line, Return between the lines.
lq_click_control "$TITLE" 编辑框EX1
lq_type '<table border="0">'
lq_key Return
lq_type '<tr><td><img src="images/a_01.gif" alt=""></td></tr>'
lq_key Return
lq_type '<tr><td><img src="images/a_02.gif" alt=""></td></tr>'
lq_key Return
lq_type '</table>'

# The address box: two uploaded addresses on two lines.
lq_click_control "$TITLE" 编辑框EX2
lq_type 'http://img.cn/i1/T1a.gif'
lq_key Return
lq_type 'http://img.cn/i2/T2b.gif'
lq_mouse_away
lq_window_shot "$TITLE" filled

# 转换并复制代码. The boxes hold "\r\n" breaks, which the clipboard keeps.
lq_click_control "$TITLE" 按钮EX2
expected=$'<table border="0">\r\n<tr><td><img src="http://img.cn/i1/T1a.gif" alt=""></td></tr>\r\n<tr><td><img src="http://img.cn/i2/T2b.gif" alt=""></td></tr>\r\n</table>'
lq_expect_eq "$expected" "$(lq_clipboard)" "clipboard after converting"
[ -z "$(lq_window_id "信息：")" ] || lq_fail "converting showed a message"

# 清空代码: the clipboard stays as it was.
lq_click_control "$TITLE" 按钮EX1
lq_mouse_away
lq_window_shot "$TITLE" cleared
lq_expect_eq "$expected" "$(lq_clipboard)" "clipboard after clearing"

# Both boxes are empty now: converting gives the empty text, and a table typed afresh
# comes back unchanged, as no address is left in the right box.
lq_click_control "$TITLE" 按钮EX2
lq_expect_eq "" "$(lq_clipboard)" "clipboard after converting the cleared boxes"
lq_click_control "$TITLE" 编辑框EX1
lq_type '<table ><img src="b.gif"></table>'
lq_click_control "$TITLE" 按钮EX2
lq_expect_eq '<table ><img src="b.gif"></table>' "$(lq_clipboard)" "clipboard of a table without addresses"
lq_alive || lq_fail "the program died"

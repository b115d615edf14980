# The image-address replacer: opened from the main window's second page, a small
# sliced table and two addresses typed in, converted, and the clipboard read from
# outside; then the clear button empties both boxes and leaves the clipboard.

TITLE="换图址器"

lq_start
# 实用工具 (140,30, 90x100) shows page 2; 换图址器 sits at page 30,30 = window 30,159, 80x80.
lq_click "$LQ_MAIN_TITLE" 185 80
lq_click "$LQ_MAIN_TITLE" 70 199
lq_expect_window "$TITLE"
lq_mouse_away
lq_window_shot "$TITLE" opened

# The table box (5,168 290x240): typed line by line, Return between the lines.
lq_click "$TITLE" 150 288
lq_type '<table border="0">'
lq_key Return
lq_type '<tr><td><img src="images/a_01.gif" alt=""></td></tr>'
lq_key Return
lq_type '<tr><td><img src="images/a_02.gif" alt=""></td></tr>'
lq_key Return
lq_type '</table>'

# The address box (305,168 290x240): two uploaded addresses on two lines.
lq_click "$TITLE" 450 288
lq_type 'http://img.cn/i1/T1a.gif'
lq_key Return
lq_type 'http://img.cn/i2/T2b.gif'
lq_mouse_away
lq_window_shot "$TITLE" filled

# 转换并复制代码 (390,410 120x32). The boxes hold "\r\n" breaks, which the clipboard keeps.
lq_click "$TITLE" 450 426
expected=$'<table border="0">\r\n<tr><td><img src="http://img.cn/i1/T1a.gif" alt=""></td></tr>\r\n<tr><td><img src="http://img.cn/i2/T2b.gif" alt=""></td></tr>\r\n</table>'
lq_expect_eq "$expected" "$(lq_clipboard)" "clipboard after converting"
[ -z "$(lq_window_id "信息：")" ] || lq_fail "converting showed a message"

# 清空代码 (120,410 80x32): the clipboard stays as it was.
lq_click "$TITLE" 160 426
lq_mouse_away
lq_window_shot "$TITLE" cleared
lq_expect_eq "$expected" "$(lq_clipboard)" "clipboard after clearing"

# Both boxes are empty now: converting gives the empty text, and a table typed afresh
# comes back unchanged, as no address is left in the right box.
lq_click "$TITLE" 450 426
lq_expect_eq "" "$(lq_clipboard)" "clipboard after converting the cleared boxes"
lq_click "$TITLE" 150 288
lq_type '<table ><img src="b.gif"></table>'
lq_click "$TITLE" 450 426
lq_expect_eq '<table ><img src="b.gif"></table>' "$(lq_clipboard)" "clipboard of a table without addresses"
lq_alive || lq_fail "the program died"

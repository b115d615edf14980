# The navigation style editor in the real GUI: a colour picker's dialog recolours the
# mock bar; "其他…" opens the font dialog, which changes nothing when cancelled and
# restyles the bar when confirmed; the bar height and the five options, with the CSS
# read byte for byte from the X clipboard and the mock's pixels read from screenshots;
# absurd font sizes; an emoji pasted into a colour box.

LQ_NAV_TITLE="导航栏自定义CSS样式工具"

# nav_pixel SHOT X Y: "#RRGGBB" of one pixel of a window screenshot.
nav_pixel() {
  printf '#%s' "$("$LQ_IM" "$(lq_shot_path "$1")" -format "%[hex:p{$2,$3}]" info: | cut -c1-6)"
}

# nav_expect_pixel SHOT X Y COLOUR WHAT
nav_expect_pixel() {
  lq_expect_eq "$4" "$(nav_pixel "$1" "$2" "$3")" "$5 (pixel $2,$3 of $1)"
}

# nav_rss: the program's resident memory in kB.
nav_rss() { awk '$1 == "VmRSS:" {print $2}' "/proc/$LQ_APP_PID/status"; }

# The code the generator must give, typed out. Set before calling: H (height), M
# (margin), SIZE, FONT, W (weight), BAR (the bar colour), HOVER (the bar's hover
# background), EXTRA (what follows "px;}" of line 49, lines joined by \n), BORDER and
# TAIL (what replaces the last placeholder). Lines marked <CR> end with "\r\r\n".
nav_expected() {
  sed -e 's/<CR>$/\r/' -e 's/$/\r/' >"$1" <<CSS
.skin-box-bd, 
.skin-box-bd .menu-list, 
.skin-box-bd .menu-list .menu, 
.skin-box-bd .menu-list .menu a.link span.title, 
.skin-box-bd .menu-list .menu a.link, 
.skin-box-bd .all-cats, 
.skin-box-bd .all-cats a.link, 
.skin-box-bd .all-cats a.link span.title{height:${H}px;line-height:${H}px;} 
.skin-box-bd .all-cats a.link span.title, 
.skin-box-bd .menu-list .menu a.link span.title{font-size:${SIZE}px;font-weight: ${W};}
.skin-box-bd .menu-list .menu a.link span.title {background: none;}
.skin-box-bd{background:${BAR};background-color:${BAR};font-family:${FONT}<CR>
;font-weight: ${W};} .all-cats .link{background:none;border-color: ${BAR};border: none;} .menu-list .menu{background-image:${BAR};} 
.skin-box-bd .menu-list .menu .link{background:${BAR};} 
.skin-box-bd .menu-list .menu-hover .link{background:${HOVER};}.all-cats a.link{background:#FF0000;} 
.skin-box-bd .menu-list .menu .link .title{color:#800080;border: none;} 
.skin-box-bd .all-cats-hover a.link{background:#008080;} 
.skin-box-bd .all-cats .link .title{color:#800000;} 
.skin-box-bd .all-cats-hover a.link span.title{color:#000080;} 
.skin-box-bd .menu-list .menu-selected .link{background:#FF8000;} 
.skin-box-bd .menu-list .menu-selected .link .title{color:#0060C0;}
.skin-box-bd .menu-list .menu{background-image:${BAR};background:${BAR};border-color: ${BAR};border: none;}
.skin-box-bd .menu-list {background: ${BAR};}
.skin-box-bd .all-cats .title {line-height: inherit;}
.skin-box-bd .all-cats .link .popup-icon {margin-left: 4px;margin-top:${M}px;} 
.skin-box-bd .all-cats-popup{background-color:#FF80C0;} 
.skin-box-bd .all-cats-popup .cats-tree .fst-cat{border-bottom:1px solid #808000;} 
.skin-box-bd .all-cats-popup .cats-tree .fst-cat .fst-cat-hd a.fst-cat-name{color:#00FFFF;}
.skin-box-bd .all-cats-popup .cats-tree .cat-hd-hover .fst-cat-hd a.fst-cat-name{color:#D8D800;} 
.skin-box-bd .all-cats-popup .cats-tree .cat-hd-hover .fst-cat-hd{background-color:#FF00FF;} 
.skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner{background-color:#FFA8FF;} 
.skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat-hd{border-bottom:1px solid #FF8000;}
.skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat .snd-cat-hd a.snd-cat-name{color:#800000;} 
.skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat .snd-cat-hd-hover a.snd-cat-name{color:#000080;} 
.skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner .fst-cat-bd .snd-cat .snd-cat-hd-hover{background-color:#008080;}.popup-content .cats-tree <CR>
.snd-pop-inner {background: #FFA8FF;} 
.skin-box-bd .popup-content .menu-popup-cats{background-color:#C0C0C0;} <CR>
.skin-box-bd .popup-content .menu-popup-cats .sub-cat a{color:#800080;} <CR>
.skin-box-bd .popup-content .menu-popup-cats .sub-cat-hover a, 
.skin-box-bd .popup-content .menu-popup-cats .sub-cat a:hover{color:#9000FF;} 
.skin-box-bd .popup-content .menu-popup-cats .sub-cat-hover{background-color:#008000;} 
.skin-box-bd .popup-content .menu-popup-cats .sub-cat{border-bottom:1px solid #0060C0;}
.skin-box-bd .menu-list .menu .link .popup-icon {margin-left: 4px;margin-top: ${M}px;} 
.skin-box-bd .menu-list .menu-hover .link .title{color:#9000FF;}
.skin-box-bd .menu-list .menu-selected .link {background: #FF8000;} 
.skin-box-bd .popup-content .cats-tree {background: #FF80C0;}
.skin-box-bd .popup-content .cats-tree .fst-cat {background:#FF80C0;}
.skin-box-bd .popup-content {background:url(#FF80C0);}  
.skin-box-bd .all-cats-popup .cats-tree .snd-pop .snd-pop-inner {height: 150px;}${EXTRA}
.skin-box-bd .menu-list .menu .link .popup-icon {background: none;}
.skin-box-bd .all-cats-popup {border: ${BORDER};} .cats-tree .snd-pop .snd-pop-inner{border: ${BORDER};}.popup-content .menu-popup-cats {border: ${BORDER};}
.skin-box-bd .popup-content {border: ${BORDER};} 
CSS
  printf '%s' "$TAIL" >>"$1"
}

# The window's defaults.
H=30 M=11 SIZE=10 FONT="" W=normal BAR="#FF5080" HOVER="#008000" EXTRA="" BORDER=none TAIL=""

# nav_generate NAME: generates on page 2 and compares the clipboard with nav_expected.
nav_generate() {
  local expected="$LQ_RUN_DIR/expected-$1.css" got="$LQ_RUN_DIR/clipboard-$1.css"
  nav_expected "$expected"
  lq_click "$LQ_NAV_TITLE" 664 432   # 下一页 (page 1), or nothing there on page 2
  lq_click "$LQ_NAV_TITLE" 580 432   # 生成并复制代码
  lq_clipboard >"$got"
  cmp -s "$expected" "$got" || lq_fail "$1: clipboard: $(diff "$expected" "$got" | head -10)"
  lq_log "ok: $1: the clipboard holds the expected $(wc -c <"$got" | tr -d ' ') bytes"
  lq_click "$LQ_NAV_TITLE" 674 432   # 上一页
}

# nav_choose_other: opens the font list and takes its last item, "其他…".
nav_choose_other() {
  lq_click "$LQ_NAV_TITLE" 150 299
  lq_key End Return
  lq_wait_window "字体" >/dev/null || lq_fail "the font dialog did not open"
  sleep 0.5
}

lq_start
# 导航CSS样式: page 1 tool button at page 486,30 (80x80); the page area starts at y=129.
lq_click "$LQ_MAIN_TITLE" 526 199
lq_wait_window "$LQ_NAV_TITLE" >/dev/null || lq_fail "the navigation style window did not open"
sleep 0.5
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" opened
nav_expect_pixel opened 5 35 "#FF0000" "所有分类 background"
nav_expect_pixel opened 155 33 "#FF5080" "首页 background"
nav_expect_pixel opened 395 33 "#FF8000" "类目2 background"
nav_expect_pixel opened 155 62 "#FFA8FF" "二级分类1 background"
nav_expect_pixel opened 395 62 "#C0C0C0" "子类目1 background"
# The 5-px dividers show a line of their text colour on the column's background.
for divider in "75 一级分割线1 #808000" "210 二级分割线1 #FF8000" "450 子类目分割线1 #0060C0"; do
  read -r x name colour <<<"$divider"
  line=""
  for y in 90 91 92 93 94; do
    [ "$(nav_pixel opened "$x" "$y")" = "$colour" ] && line=$y
  done
  [ -n "$line" ] || lq_fail "$name shows no line of $colour at x=$x"
  lq_log "ok: $name shows its $colour line at y=$line"
done
nav_generate defaults

# ---- (b) Picker 6 (670,255 40x24) through its "颜色" dialog: the bar turns #123456 ----
lq_click "$LQ_NAV_TITLE" 690 267
lq_wait_window "颜色" >/dev/null || lq_fail "the colour dialog did not open"
sleep 0.5
lq_screenshot colour-dialog
lq_type "#123456"
lq_key Return
lq_wait_window_gone "颜色" 5 || lq_fail "the colour dialog did not close"
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" picked
for x in 155 275 395 515 635; do
  nav_expect_pixel picked "$x" 33 "#123456" "bar label at x=$x"
done
nav_expect_pixel picked 5 35 "#FF0000" "所有分类 keeps its background"
BAR="#123456"

# The editable font list (99,287 60x24) open, then "其他…" and Escape in "字体".
lq_click "$LQ_NAV_TITLE" 150 299
lq_screenshot font-list
lq_key End Return
lq_wait_window "字体" >/dev/null || lq_fail "the font dialog did not open"
sleep 0.5
lq_screenshot font-dialog
lq_key Escape
lq_wait_window_gone "字体" 5 || lq_fail "the font dialog did not close on Escape"
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" font-cancelled
for x in 155 275 395 515 635; do
  nav_expect_pixel font-cancelled "$x" 33 "#123456" "bar label at x=$x after the cancel"
done
nav_generate after-cancel

# Confirmed unchanged: the stored face 宋体 (not installed here) and 11 points come back
# as stored; the bar takes the dialog's colour #FF00FF.
nav_choose_other
lq_key Return
lq_wait_window_gone "字体" 5 || lq_fail "the font dialog did not close on Return"
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" font-confirmed
nav_expect_pixel font-confirmed 155 33 "#FF00FF" "首页 background after the font dialog"
FONT="宋体" SIZE=11
nav_generate font-confirmed

# ---- (a) Height 45 and all five options ----
lq_click "$LQ_NAV_TITLE" 115 267
lq_key ctrl+a
lq_type 45
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" height-45
nav_expect_pixel height-45 155 72 "#FF00FF" "首页 now reaches y=75"
nav_expect_pixel height-45 155 78 "#FFA8FF" "二级分类1 starts at y=75"
nav_expect_pixel height-45 5 205 "#FF80C0" "一级分类4 moved down to 180..210"
lq_click "$LQ_NAV_TITLE" 110 397   # 字体加粗
lq_click "$LQ_NAV_TITLE" 45 432    # 去掉类目右侧小三角
lq_click "$LQ_NAV_TITLE" 240 432   # 隐藏所有分类菜单
lq_click "$LQ_NAV_TITLE" 434 432   # 加入鼠标经过特效
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" options
nav_expect_pixel options 5 35 "#FF00FF" "首页 moved into the all-categories place"
nav_expect_pixel options 5 100 "$(nav_pixel options 5 215)" "the drop-down column is hidden"
nav_expect_pixel options 245 80 "#C0C0C0" "子类目1 moved under 类目2 at x=240"
nav_expect_pixel options 745 35 "#FF00FF" "the spare fifth category fills the right end"
lq_click "$LQ_NAV_TITLE" 664 432   # 下一页
lq_click "$LQ_NAV_TITLE" 216 432   # 所有下拉菜单边框色
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" page2
lq_click "$LQ_NAV_TITLE" 674 432   # 上一页
H=45 M=18 W=bold BORDER="1px solid #8080FF" TAIL="div.all-cats.popup-container {display: none;}"
EXTRA="
.skin-box-bd .all-cats .link .popup-icon {background: none;}
.skin-box-bd .ks-popup-shown { margin-top:10px; opacity:0.95;transition: all 0.5s;-moz-transition: all 0.5s;-webkit-transition: all 0.5s;-o-transition: all 0.5s;}.skin-box-bd .popup-content .ks-popup-hidden{margin-top:-10px; opacity:0;}
.skin-box-bd .popup-content .ks-popup-shown{ margin-top:0; opacity:0.95;transition: all 0.5s;-moz-transition: all 0.5s;
-webkit-transition: all 0.5s;-o-transition: all 0.5s;}
.skin-box-bd .popup-content .cats-tree .cat-hd-hover a.cat-name:hover{padding-left:25px;transition: all 0.5s;-moz-transition: all 0.5s;-webkit-transition:all 0.5s;-o-transition: all 0.5s;}"
nav_generate all-options

# Unticking the hide option brings the columns back where they were.
lq_click "$LQ_NAV_TITLE" 240 432
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" shown-again
nav_expect_pixel shown-again 5 78 "#FF80C0" "一级分类1 back at 75"
nav_expect_pixel shown-again 155 78 "#FFA8FF" "二级分类1 back at x=150"
TAIL=""

# ---- Absurd font sizes: the window stays responsive ----
rss_before=$(nav_rss)
for size in 99999 0 -12; do
  lq_click "$LQ_NAV_TITLE" 115 331
  lq_key ctrl+a
  lq_type "$size"
  lq_mouse_away
  lq_window_shot "$LQ_NAV_TITLE" "size$size"
  # The help button answers at once.
  lq_click "$LQ_NAV_TITLE" 233 233
  lq_wait_window "使用说明 :" 5 >/dev/null || lq_fail "no help box after font size $size"
  lq_focus "使用说明 :"
  lq_key Return
  lq_wait_window_gone "使用说明 :" 5 || lq_fail "the help box did not close"
  lq_log "font size $size: resident memory $(nav_rss) kB"
done
rss_after=$(nav_rss)
lq_log "resident memory before the font sizes ${rss_before} kB, after ${rss_after} kB, growth $((rss_after - rss_before)) kB"
SIZE=-12

# ---- A typed face and an emoji pasted into the bar's hover colour (612,319) ----
lq_click "$LQ_NAV_TITLE" 115 299
lq_key ctrl+a
lq_type KaiTi
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" face-typed
FONT=KaiTi
lq_set_clipboard "😀"
lq_click "$LQ_NAV_TITLE" 640 331
lq_key ctrl+a ctrl+v
HOVER="😀"
nav_generate emoji

lq_alive || lq_fail "the program died"

# The navigation style editor in the real GUI: a colour picker's dialog recolours the
# mock bar; "其他…" opens the font dialog, which changes nothing when cancelled and
# restyles the bar when confirmed; the bar height and the five options, with the CSS
# read byte for byte from the X clipboard and the mock's pixels read from screenshots;
# absurd font sizes; an emoji pasted into a colour box.

LQ_NAV_TITLE="导航栏自定义CSS样式工具"

# nav_pixel SHOT CONTROL [CHANGE...] [POINT]: the colour of a point of a control (as
# lq_control_point takes it) in a window screenshot.
nav_pixel() {
  local shot=$1 at
  shift
  at=$(lq_control_point "$LQ_NAV_TITLE" "$@") || exit 1
  # shellcheck disable=SC2086
  lq_pixel "$shot" $at
}

# nav_expect_pixel SHOT COLOUR WHAT CONTROL [CHANGE...] [POINT]
nav_expect_pixel() {
  local shot=$1 colour=$2 what=$3
  shift 3
  lq_expect_eq "$colour" "$(nav_pixel "$shot" "$@")" "$what (at $* of $shot)"
}

# The mock bar's labels, left to right; the columns under 首页 and 类目2 drop down.
BAR_LABELS=(标签_首页 标签_类目1 标签_类目2 标签_类目3 标签_类目4)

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
  lq_click_control "$LQ_NAV_TITLE" 按钮EX_下一页
  lq_click_control "$LQ_NAV_TITLE" 按钮EX_生成代码
  lq_clipboard >"$got"
  cmp -s "$expected" "$got" || lq_fail "$1: clipboard: $(diff "$expected" "$got" | head -10)"
  lq_log "ok: $1: the clipboard holds the expected $(wc -c <"$got" | tr -d ' ') bytes"
  lq_click_control "$LQ_NAV_TITLE" 按钮EX_上一页
}

# The editable font list opens from its arrow, at its right end.
open_font_list() { lq_click_control "$LQ_NAV_TITLE" 组合框EX_字体选择 right; }

# nav_choose_other: opens the font list and takes its last item, "其他…".
nav_choose_other() {
  open_font_list
  lq_key End Return
  lq_wait_window "字体" >/dev/null || lq_fail "the font dialog did not open"
  lq_sync
}

lq_start
lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX__导航CSS样式
lq_wait_window "$LQ_NAV_TITLE" >/dev/null || lq_fail "the navigation style window did not open"
lq_sync
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" opened
# The labels' backgrounds, at their top-left corners, clear of their texts.
nav_expect_pixel opened "#FF0000" "所有分类 background" 标签_所有分类 top-left
nav_expect_pixel opened "#FF5080" "首页 background" 标签_首页 top-left
nav_expect_pixel opened "#FF8000" "类目2 background" 标签_类目2 top-left
nav_expect_pixel opened "#FFA8FF" "二级分类1 background" 标签_二级分类1 top-left
nav_expect_pixel opened "#C0C0C0" "子类目1 background" 标签_子类目1 top-left
# The 5-px dividers show a line of their text colour on the column's background.
for divider in "标签_一级分割线1 #808000" "标签_二级分割线1 #FF8000" "标签_子类目分割线1 #0060C0"; do
  read -r name colour <<<"$divider"
  read -r left top width height <<<"$(lq_control_rect "$LQ_NAV_TITLE" "$name")"
  x=$((left + width / 2))
  line=""
  for ((y = top; y < top + height; y++)); do
    [ "$(lq_pixel opened "$x" "$y")" = "$colour" ] && line=$y
  done
  [ -n "$line" ] || lq_fail "$name shows no line of $colour at x=$x"
  lq_log "ok: $name shows its $colour line at y=$line"
done
nav_generate defaults

# ---- (b) Picker 6 through its "颜色" dialog: the bar turns #123456 ----
lq_click_control "$LQ_NAV_TITLE" 颜色选择器6
lq_wait_window "颜色" >/dev/null || lq_fail "the colour dialog did not open"
lq_sync
lq_screenshot colour-dialog
lq_type "#123456"
lq_key Return
lq_wait_window_gone "颜色" 5 || lq_fail "the colour dialog did not close"
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" picked
for label in "${BAR_LABELS[@]}"; do
  nav_expect_pixel picked "#123456" "$label" "$label" top-left
done
nav_expect_pixel picked "#FF0000" "所有分类 keeps its background" 标签_所有分类 top-left
BAR="#123456"

# The font list open, then "其他…" and Escape in "字体".
open_font_list
lq_screenshot font-list
lq_key End Return
lq_wait_window "字体" >/dev/null || lq_fail "the font dialog did not open"
lq_sync
lq_screenshot font-dialog
lq_key Escape
lq_wait_window_gone "字体" 5 || lq_fail "the font dialog did not close on Escape"
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" font-cancelled
for label in "${BAR_LABELS[@]}"; do
  nav_expect_pixel font-cancelled "#123456" "$label after the cancel" "$label" top-left
done
nav_generate after-cancel

# Confirmed unchanged: the stored face 宋体 (not installed here) and 11 points come back
# as stored; the bar takes the dialog's colour #FF00FF.
nav_choose_other
lq_key Return
lq_wait_window_gone "字体" 5 || lq_fail "the font dialog did not close on Return"
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" font-confirmed
nav_expect_pixel font-confirmed "#FF00FF" "首页 background after the font dialog" 标签_首页 top-left
FONT="宋体" SIZE=11
nav_generate font-confirmed

# ---- (a) Height 45 and all five options ----
# The bar labels grow to the new height, and the drop-down rows under them move down by
# as much.
grown=$((45 - H))
lq_click_control "$LQ_NAV_TITLE" 编辑框EX_导航高度
lq_key ctrl+a
lq_type 45
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" height-45
nav_expect_pixel height-45 "#FF00FF" "首页 grown to 45" 标签_首页 height=45 bottom-left
nav_expect_pixel height-45 "#FFA8FF" "二级分类1 moved down" 标签_二级分类1 dy=$grown top-left
nav_expect_pixel height-45 "#FF80C0" "一级分类4 moved down" 标签_一级分类4 dy=$grown bottom-left
lq_click_control "$LQ_NAV_TITLE" 选择框EX_字体加粗
lq_click_control "$LQ_NAV_TITLE" 选择框EX_类目右侧小三角
lq_click_control "$LQ_NAV_TITLE" 选择框EX_隐藏所有分类
lq_click_control "$LQ_NAV_TITLE" 选择框EX_鼠标进入特效
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" options
# Without the all-categories column the bar and its drop-downs move left by its width.
read -r _ _ all_width _ <<<"$(lq_control_rect "$LQ_NAV_TITLE" 标签_所有分类)"
nav_expect_pixel options "#FF00FF" "首页 moved into the all-categories place" 标签_所有分类 top-left
# Where the column stood, the window's background shows, as below its last row.
read -r _ _ _ row_height <<<"$(lq_control_rect "$LQ_NAV_TITLE" 标签_一级分类4)"
nav_expect_pixel options "$(nav_pixel options 标签_一级分类4 dy=$((grown + row_height)) top-left)" \
  "the drop-down column is hidden" 标签_一级分类2 dy=$grown top-left
nav_expect_pixel options "#C0C0C0" "子类目1 moved under 类目2" 标签_子类目1 dx=-$all_width dy=$grown top-left
nav_expect_pixel options "#FF00FF" "the spare fifth category fills the right end" 标签_类目5 top-right
lq_click_control "$LQ_NAV_TITLE" 按钮EX_下一页
lq_click_control "$LQ_NAV_TITLE" 选择框EX_下拉菜单边框色
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" page2
lq_click_control "$LQ_NAV_TITLE" 按钮EX_上一页
H=45 M=18 W=bold BORDER="1px solid #8080FF" TAIL="div.all-cats.popup-container {display: none;}"
EXTRA="
.skin-box-bd .all-cats .link .popup-icon {background: none;}
.skin-box-bd .ks-popup-shown { margin-top:10px; opacity:0.95;transition: all 0.5s;-moz-transition: all 0.5s;-webkit-transition: all 0.5s;-o-transition: all 0.5s;}.skin-box-bd .popup-content .ks-popup-hidden{margin-top:-10px; opacity:0;}
.skin-box-bd .popup-content .ks-popup-shown{ margin-top:0; opacity:0.95;transition: all 0.5s;-moz-transition: all 0.5s;
-webkit-transition: all 0.5s;-o-transition: all 0.5s;}
.skin-box-bd .popup-content .cats-tree .cat-hd-hover a.cat-name:hover{padding-left:25px;transition: all 0.5s;-moz-transition: all 0.5s;-webkit-transition:all 0.5s;-o-transition: all 0.5s;}"
nav_generate all-options

# Unticking the hide option brings the columns back where they were.
lq_click_control "$LQ_NAV_TITLE" 选择框EX_隐藏所有分类
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" shown-again
nav_expect_pixel shown-again "#FF80C0" "一级分类1 back" 标签_一级分类1 dy=$grown top-left
nav_expect_pixel shown-again "#FFA8FF" "二级分类1 back" 标签_二级分类1 dy=$grown top-left
TAIL=""

# ---- Absurd font sizes: the window stays responsive ----
rss_before=$(nav_rss)
for size in 99999 0 -12; do
  lq_click_control "$LQ_NAV_TITLE" 编辑框EX_字体大小
  lq_key ctrl+a
  lq_type "$size"
  lq_mouse_away
  lq_window_shot "$LQ_NAV_TITLE" "size$size"
  # The help button answers at once.
  lq_click_control "$LQ_NAV_TITLE" 按钮EX_使用说明
  lq_wait_window "使用说明 :" 5 >/dev/null || lq_fail "no help box after font size $size"
  lq_focus "使用说明 :"
  lq_key Return
  lq_wait_window_gone "使用说明 :" 5 || lq_fail "the help box did not close"
  lq_log "font size $size: resident memory $(nav_rss) kB"
done
rss_after=$(nav_rss)
lq_log "resident memory before the font sizes ${rss_before} kB, after ${rss_after} kB, growth $((rss_after - rss_before)) kB"
SIZE=-12

# ---- A typed face and an emoji pasted into the bar's hover colour ----
lq_click_control "$LQ_NAV_TITLE" 组合框EX_字体选择
lq_key ctrl+a
lq_type KaiTi
lq_mouse_away
lq_window_shot "$LQ_NAV_TITLE" face-typed
FONT=KaiTi
lq_set_clipboard "😀"
lq_click_control "$LQ_NAV_TITLE" 编辑框EX_滑过类目栏背景色
lq_key ctrl+a ctrl+v
HOVER="😀"
nav_generate emoji

lq_alive || lq_fail "the program died"

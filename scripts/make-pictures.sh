#!/usr/bin/env bash
# Makes the program's pictures (window icon, tool and category buttons, banners) into
# resources/pictures/ with ImageMagick 6. The outputs are committed; run this again
# only after changing a picture here. Output is reproducible: no dates in the files.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/resources/pictures"
mkdir -p "$out"

# The real ImageMagick, not a stand-in that may come first on PATH.
IM="${IM_CONVERT:-}"
if [ -z "$IM" ]; then
  for c in /usr/bin/convert-im6.q16 /usr/bin/convert; do
    if [ -x "$c" ] && "$c" -version 2>/dev/null | grep -q ImageMagick; then IM="$c"; break; fi
  done
fi
[ -n "$IM" ] || { echo "make-pictures: ImageMagick's convert is missing (apt-get install imagemagick)" >&2; exit 1; }

FONT="${LQ_FONT:-/usr/share/fonts/truetype/wqy/wqy-microhei.ttc}"
[ -f "$FONT" ] || { echo "make-pictures: font $FONT is missing (apt-get install fonts-wqy-microhei)" >&2; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# PNG without time stamps or text chunks, so that the same input gives the same bytes.
png_opts=(-strip -define png:exclude-chunks=date,time,tEXt,zTXt,iTXt -define png:compression-level=9)

# The skin's colours.
CORAL='#FF7A59'
ORANGE='#FF9F5A'
DEEP='#E8603C'

# tile SIZE RADIUS TOP BOTTOM FILE: a rounded square with a vertical gradient.
tile() {
  local size=$1 r=$2 top=$3 bottom=$4 file=$5 m=$(( $1 - 1 ))
  "$IM" -size "${size}x${size}" "gradient:${top}-${bottom}" \
    \( -size "${size}x${size}" xc:none -fill white -draw "roundrectangle 0,0 $m,$m $r,$r" \) \
    -alpha set -compose DstIn -composite "$file"
}

# glyph TILE OUT MVG...: draws white strokes and fills on a tile.
glyph() {
  local tilefile=$1 file=$2; shift 2
  "$IM" "$tilefile" -stroke white -fill none -strokewidth 2.6 -draw "stroke-linecap round stroke-linejoin round $*" \
    "${png_opts[@]}" "PNG32:$file"
}

# ---- Tool buttons: 48x48 glyphs on coloured tiles ----
declare -A TOP BOTTOM
set_tile() { TOP[$1]=$2; BOTTOM[$1]=$3; }
set_tile coral  '#FF9A7A' '#FF6B47'
set_tile orange '#FFBE6E' '#FF9433'
set_tile rose   '#FF8FA8' '#F2557A'
set_tile teal   '#5ED3C3' '#1FA896'
set_tile sky    '#74BDFB' '#3D8FEA'
set_tile violet '#A98BF0' '#7A57D6'
set_tile amber  '#FFD36B' '#F5A623'
set_tile green  '#86D98A' '#43A95A'
set_tile slate  '#A7B3C2' '#7A8799'

for t in coral orange rose teal sky violet amber green slate; do
  tile 48 11 "${TOP[$t]}" "${BOTTOM[$t]}" "$tmp/tile_$t.png"
done

# Full-screen module: four corner brackets round a panel.
glyph "$tmp/tile_coral.png" "$out/tool_fullscreen.png" \
  "polyline 12,20 12,12 20,12 polyline 28,12 36,12 36,20 polyline 36,28 36,36 28,36 polyline 20,36 12,36 12,28" \
  "fill white stroke none roundrectangle 18,18 30,30 2,2"

# Carousel: a slide between two others, and page dots.
glyph "$tmp/tile_orange.png" "$out/tool_carousel.png" \
  "roundrectangle 16,12 32,30 2,2 line 11,15 11,27 line 37,15 37,27" \
  "fill white stroke none circle 19,36.5 19,38 circle 24,36.5 24,38.4 circle 29,36.5 29,38"

# Side module: a page with a bar at its side.
glyph "$tmp/tile_teal.png" "$out/tool_side.png" \
  "roundrectangle 11,12 37,36 3,3 line 15,18 23,18 line 15,24 23,24 line 15,30 21,30" \
  "fill white stroke none roundrectangle 28,15 34,33 1.5,1.5"

# Background: a landscape picture.
glyph "$tmp/tile_sky.png" "$out/tool_background.png" \
  "roundrectangle 10,12 38,36 3,3" \
  "fill white stroke none polygon 13,33 20,23 25,29 29,25 35,33 circle 31,18 31,20.6"

# Navigation style: a bar with a menu dropping from it.
glyph "$tmp/tile_violet.png" "$out/tool_navcss.png" \
  "fill white stroke none roundrectangle 10,12 38,20 2,2" \
  "stroke white fill none roundrectangle 14,24 28,37 2,2 line 18,29 24,29 line 18,33 24,33"

# Customer-service centre: a headset.
glyph "$tmp/tile_rose.png" "$out/tool_service_center.png" \
  "arc 12,11 36,35 185,355" \
  "fill white stroke none roundrectangle 10,23 16,33 2,2 roundrectangle 32,23 38,33 2,2" \
  "stroke white fill none path 'M 35,33 Q 35,38 27,38' fill white stroke none circle 26,38 26,39.8"

# Favourites: a star.
glyph "$tmp/tile_amber.png" "$out/tool_favorite.png" \
  "fill white stroke white stroke-width 1.5 polygon 24,10.5 27.5,19.3 37,19.9 29.7,26 32.1,35.3 24,30.2 15.9,35.3 18.3,26 11,19.9 20.5,19.3"

# Shop footer: a page with a band at the bottom.
glyph "$tmp/tile_green.png" "$out/tool_footer.png" \
  "roundrectangle 11,11 37,37 3,3 line 15,17 33,17 line 15,22 28,22" \
  "fill white stroke none roundrectangle 11,28 37,37 3,3"

# Super customer-service banner: a chat bubble.
glyph "$tmp/tile_coral.png" "$out/tool_super_service.png" \
  "roundrectangle 10,12 38,31 7,7 polyline 17,31 16,38 24,31" \
  "fill white stroke none circle 18,21.5 18,23.5 circle 24,21.5 24,23.5 circle 30,21.5 30,23.5"

# In development: a gear.
"$IM" "$tmp/tile_slate.png" -fill white -stroke none -draw "
  push graphic-context translate 24,24
  circle 0,0 0,9
  rotate 0 roundrectangle -2.6,-13 2.6,-6 1,1 rotate 45 roundrectangle -2.6,-13 2.6,-6 1,1
  rotate 45 roundrectangle -2.6,-13 2.6,-6 1,1 rotate 45 roundrectangle -2.6,-13 2.6,-6 1,1
  rotate 45 roundrectangle -2.6,-13 2.6,-6 1,1 rotate 45 roundrectangle -2.6,-13 2.6,-6 1,1
  rotate 45 roundrectangle -2.6,-13 2.6,-6 1,1 rotate 45 roundrectangle -2.6,-13 2.6,-6 1,1
  pop graphic-context" \
  -fill '#8D99AA' -draw "circle 24,24 24,27.5" "${png_opts[@]}" "PNG32:$out/tool_dev.png"

# Image-address replacer: two arrows swapping.
glyph "$tmp/tile_orange.png" "$out/tool_replacer.png" \
  "line 11,18 33,18 line 15,30 37,30" \
  "fill white stroke none polygon 32,13 39,18 32,23 polygon 16,25 9,30 16,35"

# Screen colour picker: a pipette.
"$IM" "$tmp/tile_teal.png" -fill white -stroke none -draw "
  push graphic-context translate 25,23 rotate 45
  roundrectangle -4.5,-16 4.5,-7 3.5,3.5
  roundrectangle -7,-7.5 7,-4 1.5,1.5
  pop graphic-context" \
  -fill none -stroke white -strokewidth 2.2 -draw "
  push graphic-context translate 25,23 rotate 45
  roundrectangle -2.6,-4 2.6,12 1,1
  pop graphic-context" \
  -fill white -stroke none -draw "circle 13.5,35.5 13.5,37.2" "${png_opts[@]}" "PNG32:$out/tool_color_picker.png"

# Wangwang: the first character of the chat service's name.
"$IM" "$tmp/tile_sky.png" -font "$FONT" -pointsize 26 -fill white -gravity center \
  -annotate +0+1 "旺" "${png_opts[@]}" "PNG32:$out/tool_wangwang.png"

# Page visits: rising bars.
glyph "$tmp/tile_violet.png" "$out/tool_traffic.png" \
  "fill white stroke none roundrectangle 12,28 17,37 1,1 roundrectangle 21,22 26,37 1,1 roundrectangle 30,15 35,37 1,1" \
  "stroke white fill none polyline 11,20 18,14 23,17 33,9 fill white stroke none polygon 29,8 36,7 35,13"

# ---- Category buttons: 64x64, the skin's accent ----
tile 64 15 '#FF9A7A' '#FF6B47' "$tmp/cat_coral.png"
tile 64 15 '#FFBE6E' '#FF9433' "$tmp/cat_orange.png"
tile 64 15 '#FF9A8E' '#EE5F6E' "$tmp/cat_rose.png"

# Decoration software: a painter's palette.
"$IM" "$tmp/cat_coral.png" -stroke none -fill white \
  -draw "path 'M 32,13 C 45,13 52,21 52,30 C 52,38 46,40 41,38 C 37,37 35,40 37,44 C 39,49 35,51 31,51 C 20,51 12,43 12,32 C 12,21 20,13 32,13 Z'" \
  -fill '#FF6B47' -draw "circle 22,27 22,30.5" -fill '#26A69A' -draw "circle 31,21 31,24.5" \
  -fill '#3D8FEA' -draw "circle 41,25 41,28.5" -fill '#F5A623' -draw "circle 21,38 21,41.5" \
  "${png_opts[@]}" "PNG32:$out/cat_decoration.png"

# Utilities: a tool box.
"$IM" "$tmp/cat_orange.png" -stroke white -fill none -strokewidth 3.5 \
  -draw "roundrectangle 24,16 40,28 3,3" -stroke none -fill white \
  -draw "roundrectangle 12,24 52,49 4,4" -fill '#FF9433' -draw "rectangle 12,33 52,35.5" \
  -draw "roundrectangle 28,30 36,39 1.5,1.5" "${png_opts[@]}" "PNG32:$out/cat_utilities.png"

# Design material: two pictures, one behind the other.
"$IM" "$tmp/cat_rose.png" -stroke white -fill none -strokewidth 3 \
  -draw "roundrectangle 20,13 51,38 3,3" -stroke none -fill white \
  -draw "roundrectangle 12,22 44,50 3,3" -fill '#EE5F6E' \
  -draw "polygon 16,46 24,35 30,42 34,38 40,46" -draw "circle 35,29 35,32" \
  "${png_opts[@]}" "PNG32:$out/cat_material.png"

# ---- Window icon: 32x32, 32-bit ----
tile 32 8 '#FF9A7A' '#FF6B47' "$tmp/icon_tile.png"
"$IM" "$tmp/icon_tile.png" -font "$FONT" -pointsize 21 -fill white -gravity center -annotate +0+0 "澜" \
  -strip -depth 8 -define bmp:format=bmp4 "PNG32:$tmp/icon.png"
"$IM" "$tmp/icon.png" -strip "$out/app_icon.ico"

# ---- Banners: the tool's name on the skin's gradient ----
# banner W H TITLE SUBTITLE GLYPH OUT
banner() {
  local w=$1 h=$2 title=$3 sub=$4 glyphfile=$5 file=$6
  local ts=$(( h * 30 / 100 )) ss=$(( h * 15 / 100 ))
  local gs=$(( h - 22 ))
  local tx=$(( gs + 30 ))
  "$IM" -size "${w}x${h}" "gradient:${CORAL}-${ORANGE}" -rotate -90 -resize "${w}x${h}!" \
    -fill 'rgba(255,255,255,0.13)' -draw "circle $(( w - 60 )),$(( h / 2 )) $(( w - 60 )),$(( h / 2 - h ))" \
    -fill 'rgba(255,255,255,0.10)' -draw "circle $(( w - 10 )),$(( h + 5 )) $(( w - 10 )),$(( h / 3 ))" \
    -fill 'rgba(255,255,255,0.16)' -draw "circle $(( w - 130 )),12 $(( w - 130 )),30" \
    \( "$glyphfile" -resize "${gs}x${gs}" \) -gravity west -geometry +18+0 -composite \
    -gravity northwest -font "$FONT" \
    -fill 'rgba(120,40,20,0.25)' -pointsize "$ts" -annotate "+$(( tx + 1 ))+$(( h / 2 - ts - 1 ))" "$title" \
    -fill white -pointsize "$ts" -annotate "+${tx}+$(( h / 2 - ts - 2 ))" "$title" \
    -fill 'rgba(255,255,255,0.92)' -pointsize "$ss" -annotate "+${tx}+$(( h / 2 + 6 ))" "$sub" \
    "${png_opts[@]}" "$file"
}
# The glyphs on the banners: white on a translucent white tile.
banner_glyph() {
  local src=$1 file=$2
  "$IM" -size 48x48 xc:none -fill 'rgba(255,255,255,0.22)' -draw "roundrectangle 0,0 47,47 11,11" \
    \( "$src" -fill white -colorize 100 \( "$src" -channel RGB -separate -evaluate-sequence min -threshold 92% \) \
       -alpha off -compose CopyOpacity -composite \) -compose Over -composite "$file"
}
banner_glyph "$out/tool_background.png" "$tmp/g_background.png"
banner_glyph "$out/tool_fullscreen.png" "$tmp/g_fullscreen.png"
banner_glyph "$out/tool_side.png" "$tmp/g_side.png"
banner_glyph "$out/tool_replacer.png" "$tmp/g_replacer.png"

banner 380 70 "自定义背景工具" "一张图片，铺满整个店铺背景" "$tmp/g_background.png" "$out/banner_background.png"
banner 500 80 "全屏模块工具" "宽屏大图 · 切片热点 · 一键生成全屏代码" "$tmp/g_fullscreen.png" "$out/banner_fullscreen.png"
banner 450 80 "侧边模块工具" "店铺两侧的装饰与悬浮链接" "$tmp/g_side.png" "$out/banner_side.png"
banner 600 70 "换图址器" "切片代码里的本地图片路径，一键换成图片空间地址" "$tmp/g_replacer.png" "$out/banner_replacer.png"

# The replacer's second picture: from the sliced code to the uploaded addresses.
"$IM" -size 265x60 xc:'#FFF4EF' -fill none -stroke '#F6D2C4' -draw "roundrectangle 0,0 264,59 8,8" \
  -stroke none -fill "$CORAL" -draw "roundrectangle 14,16 92,44 6,6" \
  -fill "$ORANGE" -draw "roundrectangle 173,16 251,44 6,6" \
  -stroke "$DEEP" -strokewidth 3 -draw "line 104,30 152,30" -stroke none -fill "$DEEP" \
  -draw "polygon 150,23 162,30 150,37" \
  -font "$FONT" -pointsize 13 -fill white -gravity northwest \
  -annotate +25+21 "切片代码" -annotate +184+21 "空间地址" \
  -fill "$DEEP" -pointsize 11 -annotate +112+10 "转换" \
  -strip -quality 88 -sampling-factor 4:2:0 "$out/replacer_picture.jpg"

# ---- The full-screen window's decoration: an animated GIF, 120x40 ----
frames=()
for i in 0 1 2 3; do
  f="$tmp/deco_$i.png"
  args=()
  for k in 0 1 2 3; do
    x=$(( 70 + k * 11 ))
    if [ "$k" -eq "$i" ]; then col="$DEEP"; else col='#FFC7B3'; fi
    args+=(-fill "$col" -draw "polygon $x,13 $(( x + 7 )),20 $x,27 $(( x + 3 )),27 $(( x + 10 )),20 $(( x + 3 )),13")
  done
  "$IM" -size 120x40 xc:'#FBF8F6' -font "$FONT" -pointsize 14 -fill "$CORAL" -gravity northwest \
    -annotate +8+11 "一键生成" "${args[@]}" "$f"
  frames+=("$f")
done
"$IM" -delay 25 -loop 0 "${frames[@]}" -strip -colors 32 -layers Optimize "$out/fullscreen_deco.gif"

# ---- Favourites link: the stock favourites button, a GIF put into code as a data address ----
# Few colours and flat shapes keep it small: every byte goes into the user's shop code.
"$IM" -size 120x40 xc:white -fill "$CORAL" -draw "roundrectangle 0,0 119,39 8,8" \
  -fill white -draw "path 'M 22,15 C 22,10 29,10 29,15 C 29,10 36,10 36,15 C 36,21 29,25 29,29 C 29,25 22,21 22,15 Z'" \
  -font "$FONT" -pointsize 15 -gravity northwest -annotate +44+10 "收藏本店" \
  +antialias -strip -colors 4 "$out/favorite_link_button.gif"

# ---- Shop footer: the mock footer's Wangwang icon, and the two GIFs of the footer's code
# (also shown in the mock): the favourites button (75x76) and the back-to-top link (75x75) ----
"$IM" -size 16x16 xc:none -fill '#3D8FEA' -draw "circle 8,7 8,1" -draw "polygon 4,11 3,15 8,12" \
  -fill white -draw "rectangle 4,6 5,7" -draw "rectangle 7,6 8,7" -draw "rectangle 10,6 11,7" \
  "${png_opts[@]}" "PNG32:$out/footer_wangwang.png"
"$IM" -size 75x76 xc:white -fill "$CORAL" -draw "roundrectangle 2,2 72,73 8,8" \
  -fill white -draw "path 'M 28,22 C 28,15 37,15 37,22 C 37,15 46,15 46,22 C 46,30 37,35 37,40 C 37,35 28,30 28,22 Z'" \
  -font "$FONT" -pointsize 14 -gravity northwest -annotate +10+48 "收藏本店" \
  +antialias -strip -colors 4 "$out/footer_favorite.gif"
"$IM" -size 75x75 xc:black -fill white -draw "polygon 37,14 53,32 43,32 43,44 31,44 31,32 21,32" \
  -font "$FONT" -pointsize 14 -gravity northwest -annotate +25+50 "TOP" \
  +antialias -strip -colors 2 "$out/footer_top.gif"

# ---- Customer-service centre: the mock module's pictures and the stock pictures ----
# The favourites picture (190x212 GIF) and the title picture (175x43 JPEG) are the
# layout's mock pictures and the stock pictures of "默认左图"; the two icons (17x16 and
# 25x16 GIF) stand before the mobile and QQ numbers in every generated module. All four
# go into generated code as data addresses, so they are kept small.
"$IM" -size 190x212 xc:'#FFF4EF' \
  -fill "$CORAL" -draw "roundrectangle 8,8 181,203 14,14" \
  -fill '#FFF4EF' -draw "roundrectangle 16,16 173,195 10,10" \
  -fill "$CORAL" -draw "path 'M 95,118 C 60,92 52,70 66,56 C 78,45 92,52 95,62 C 98,52 112,45 124,56 C 138,70 130,92 95,118 Z'" \
  -font "$FONT" -pointsize 26 -fill "$DEEP" -gravity north -annotate +0+132 "收藏本店" \
  -pointsize 13 -fill "$CORAL" -annotate +0+170 "关注我们 优惠早知道" \
  -strip -colors 8 +dither "GIF:$out/service_favorite.gif"

"$IM" -size 175x43 "gradient:${CORAL}-${ORANGE}" -rotate -90 -resize '175x43!' \
  -fill 'rgba(255,255,255,0.18)' -draw "circle 150,21 150,-6" \
  -font "$FONT" -pointsize 20 -fill white -gravity west -annotate +14+0 "客服中心" \
  -pointsize 11 -fill 'rgba(255,255,255,0.9)' -annotate +104+1 "在线服务" \
  -strip -quality 85 -sampling-factor 4:2:0 "$out/service_title.jpg"

# The chat button beside each mock nickname: a bubble and "和我联系", 77x19.
"$IM" -size 77x19 xc:white \
  -fill "$CORAL" -draw "roundrectangle 0,0 76,18 4,4" \
  -fill white -draw "roundrectangle 4,4 15,12 3,3" -draw "polygon 6,11 5,15 10,12" \
  -font "$FONT" -pointsize 12 -gravity west -annotate +20+0 "和我联系" \
  -strip -colors 8 +dither "GIF:$out/service_chat.gif"

# A mobile phone, 17x16.
"$IM" -size 17x16 xc:white -fill "$DEEP" -draw "roundrectangle 4,0 12,15 2,2" \
  -fill white -draw "rectangle 6,2 10,11" -fill "$DEEP" -draw "point 8,13" \
  -strip -colors 4 +dither "GIF:$out/service_phone.gif"

# A chat bubble with "QQ", 25x16.
"$IM" -size 25x16 xc:white -fill "$CORAL" -draw "roundrectangle 0,0 24,12 4,4" -draw "polygon 5,11 4,15 10,12" \
  -font "$FONT" -pointsize 10 -fill white -gravity north -annotate +0+0 "QQ" \
  -strip -colors 4 +dither "GIF:$out/service_qq.gif"

# ---- Carousel window: the default preview, handle sprites and previews, arrows ----
# Handle sprites, 20x40: the normal look in the top 20 rows, the active look in the 20
# rows below it (the generated code shifts the background by -20px for the active one).
# handle_look STYLE COLOUR OUT: one 20x20 look of a handle style.
handle_look() {
  local style=$1 col=$2 file=$3 shape
  case $style in
    1) shape="circle 10,10 10,15" ;;                                  # dot
    2) shape="rectangle 5,5 14,14" ;;                                 # square
    3) shape="roundrectangle 2,7 17,12 2.5,2.5" ;;                    # bar
    4) shape="stroke $col stroke-width 2 fill none circle 10,10 10,15" ;;  # ring
    5) shape="polygon 10,3 17,10 10,17 3,10" ;;                       # diamond
    6) shape="roundrectangle 3,3 16,16 4,4" ;;                        # rounded square
  esac
  "$IM" -size 20x20 xc:none -fill "$col" -stroke none -draw "$shape" "$file"
}
for s in 1 2 3 4 5 6; do
  handle_look "$s" '#C9C9C9' "$tmp/handle_${s}_normal.png"
  handle_look "$s" "$CORAL" "$tmp/handle_${s}_active.png"
  "$IM" "$tmp/handle_${s}_normal.png" "$tmp/handle_${s}_active.png" -background none -append \
    "${png_opts[@]}" -colors 16 "PNG8:$out/carousel_handle$s.png"
  # The window's 40x20 preview of the style: a normal and an active handle side by side.
  "$IM" "$tmp/handle_${s}_normal.png" "$tmp/handle_${s}_active.png" -background none +append \
    "${png_opts[@]}" -colors 16 "PNG8:$out/carousel_handle_preview$s.png"
done

# Arrows, 32x56, one left and one right per arrow type: a chevron on a dark rounded
# panel, a chevron on a white disc, a plain orange triangle.
arrow_left() {
  local type=$1 file=$2
  case $type in
    1) "$IM" -size 32x56 xc:none -fill 'rgba(0,0,0,0.45)' -draw "roundrectangle 0,0 31,55 5,5" \
         -stroke white -strokewidth 3.5 -fill none -draw "polyline 20,16 10,28 20,40" "$file" ;;
    2) "$IM" -size 32x56 xc:none -fill 'rgba(255,255,255,0.85)' -draw "circle 16,28 16,13" \
         -stroke "$DEEP" -strokewidth 3 -fill none -draw "polyline 19,21 12,28 19,35" "$file" ;;
    3) "$IM" -size 32x56 xc:none -fill "$CORAL" -draw "polygon 24,12 6,28 24,44" "$file" ;;
  esac
}
for t in 1 2 3; do
  arrow_left "$t" "$tmp/arrow_$t.png"
  "$IM" "$tmp/arrow_$t.png" "${png_opts[@]}" "PNG32:$out/carousel_arrow${t}_left.png"
  "$IM" "$tmp/arrow_$t.png" -flop "${png_opts[@]}" "PNG32:$out/carousel_arrow${t}_right.png"
done

# The default preview: a 750x200 animation of four sample banners (5, 3, 3 and 3 seconds),
# repeated without end, on one global palette.
# preview_banner N FROM TO TITLE SUBTITLE OUT
preview_banner() {
  local n=$1 from=$2 to=$3 title=$4 sub=$5 file=$6 dots=() i
  for i in 1 2 3 4; do
    local x=$(( 375 - 45 + (i - 1) * 30 ))
    if [ "$i" -eq "$n" ]; then dots+=(-fill white); else dots+=(-fill 'rgba(255,255,255,0.45)'); fi
    dots+=(-draw "roundrectangle $x,180 $(( x + 20 )),185 2,2")
  done
  "$IM" -size 200x750 "gradient:${from}-${to}" -rotate -90 \
    -fill 'rgba(255,255,255,0.12)' -draw "circle 640,100 640,-20" -draw "circle 90,210 90,120" \
    -font "$FONT" -fill white -gravity center -pointsize 44 -annotate +0-18 "$title" \
    -pointsize 20 -annotate +0+34 "$sub" -gravity northwest "${dots[@]}" "$file"
}
preview_banner 1 "$CORAL" "$ORANGE" "全屏轮播" "最多六张大图，自动循环切换" "$tmp/preview_1.png"
preview_banner 2 '#3D8FEA' '#74BDFB' "控制柄式" "六种控制柄样式任选" "$tmp/preview_2.png"
preview_banner 3 '#1FA896' '#5ED3C3' "左右箭头式" "预置箭头或自定义箭头" "$tmp/preview_3.png"
preview_banner 4 '#7A57D6' '#A98BF0' "缩略图式" "缩略图高度与边框色可调" "$tmp/preview_4.png"
"$IM" "$tmp"/preview_[1-4].png -append +dither -colors 256 -unique-colors "$tmp/preview_palette.gif"
"$IM" -delay 500 "$tmp/preview_1.png" -delay 300 "$tmp/preview_2.png" "$tmp/preview_3.png" "$tmp/preview_4.png" \
  -loop 0 +dither -remap "$tmp/preview_palette.gif" -strip "$out/carousel_preview.gif"

# ---- Super customer-service banner: the stock banner and avatars, the element previews ----
# The stock pictures go into the generated code as data addresses, so they stay small:
# the 950x105 banner a JPEG under 12 KB, the 13 avatars (1-7 female, 8-13 male) flat
# 62x62 PNGs of about 1.5 KB.
"$IM" -size 105x950 "gradient:#FFE9DF-#FFF8F2" -rotate -90 \
  -fill 'rgba(255,122,89,0.10)' -draw "circle 120,110 120,10" \
  -fill 'rgba(255,159,90,0.12)' -draw "circle 930,-10 930,60" \
  -fill 'rgba(255,122,89,0.08)' -draw "circle 600,120 600,70" \
  -fill "$CORAL" -draw "roundrectangle 22,22 30,83 3,3" \
  -font "$FONT" -gravity northwest \
  -fill "$DEEP" -pointsize 30 -annotate +42+18 "在线客服" \
  -fill '#8A5A4A' -pointsize 13 -annotate +44+60 "工作时间 9:00 - 23:00" \
  -fill '#B08878' -pointsize 11 -annotate +44+80 "SERVICE CENTER" \
  -strip -quality 82 -sampling-factor 4:2:0 "$out/super_service_banner.jpg"

"$IM" -size 62x62 xc:none -fill white -draw "circle 30.5,30.5 30.5,0.5" "$tmp/avatar_mask.png"
# avatar N f|m BACKGROUND HAIR CLOTHES SKIN: a round flat portrait.
avatar() {
  local n=$1 g=$2 back=$3 hair=$4 clothes=$5 skin=$6 draw
  if [ "$g" = f ]; then
    draw=(-fill "$hair" -draw "roundrectangle 15,14 47,52 13,13"
          -fill "$clothes" -draw "ellipse 31,64 22,16 0,360"
          -fill "$skin" -draw "rectangle 27,38 35,48" -draw "ellipse 31,29 11,13 0,360"
          -fill "$hair" -draw "ellipse 31,21 13,9 180,360" -draw "polygon 18,22 44,22 38,17 24,17"
          -draw "ellipse 21,27 3,8 0,360" -draw "ellipse 41,27 3,8 0,360")
  else
    draw=(-fill "$clothes" -draw "ellipse 31,64 22,16 0,360"
          -fill "$skin" -draw "rectangle 27,38 35,48" -draw "ellipse 31,29 11,13 0,360"
          -fill "$hair" -draw "ellipse 31,20 12,7 180,360" -draw "polygon 19,20 43,20 43,25 41,22 21,22 19,25")
  fi
  "$IM" -size 62x62 "xc:$back" "${draw[@]}" \
    -fill '#4A3228' -draw "circle 26.5,30.5 26.5,32" -draw "circle 35.5,30.5 35.5,32" \
    -stroke '#C0584A' -strokewidth 1.2 -fill none -draw "arc 27,33 35,38 20,160" -stroke none \
    +dither -colors 16 "$tmp/avatar_mask.png" -alpha set -compose DstIn -composite \
    "${png_opts[@]}" "PNG32:$out/super_service_avatar$(printf %02d "$n").png"
}
avatar 1 f '#FFD6CC' '#3B2A25' '#FF7A59' '#FBE0CF'
avatar 2 f '#FCE3B8' '#6B3E26' '#F2557A' '#F7D9C4'
avatar 3 f '#D9ECFF' '#2E2A2A' '#3D8FEA' '#FBE0CF'
avatar 4 f '#E4F5E0' '#8A5A3C' '#43A95A' '#F5D5BE'
avatar 5 f '#EEE2FF' '#1F1B1B' '#7A57D6' '#FBE3D3'
avatar 6 f '#FFE8F0' '#A0522D' '#E8603C' '#F7D9C4'
avatar 7 f '#FFF1C7' '#4B3621' '#F5A623' '#FBE0CF'
avatar 8 m '#D6E9FF' '#2B2B2B' '#3D8FEA' '#F5D5BE'
avatar 9 m '#DDF3EE' '#3B2A25' '#1FA896' '#F1CDB3'
avatar 10 m '#FFE3D6' '#222222' '#E8603C' '#F5D5BE'
avatar 11 m '#E9E4FF' '#5A3A28' '#7A57D6' '#F1CDB3'
avatar 12 m '#EAF0F5' '#1B1B1B' '#7A8799' '#F5D5BE'
avatar 13 m '#FFF0CC' '#4A3020' '#F5A623' '#F1CDB3'

# The Wangwang previews, blinking: the style-1 button (77x19) and the style-2 icon (16x16).
# chat X Y: a round chat bubble with two eyes in a 14 px square at X,Y.
chat() {
  local x=$1 y=$2
  printf 'circle %s,%s %s,%s polygon %s,%s %s,%s %s,%s fill white circle %s,%s %s,%s circle %s,%s %s,%s' \
    $((x + 7)) $((y + 7)) $((x + 7)) "$y" $((x + 2)) $((y + 11)) $((x + 1)) $((y + 14)) $((x + 6)) $((y + 12)) \
    $((x + 5)) $((y + 6)) $((x + 5)) $((y + 7)) $((x + 9)) $((y + 6)) $((x + 9)) $((y + 7))
}
button_frames=()
icon_frames=()
for i in 0 1; do
  if [ "$i" -eq 0 ]; then c="$CORAL"; else c='#FFB199'; fi
  "$IM" -size 77x19 xc:none -fill '#FFF4EF' -stroke "$CORAL" -draw 'roundrectangle 0,0 76,18 8,8' -stroke none \
    -fill "$c" -draw "$(chat 3 2)" \
    -font "$FONT" -pointsize 11 -fill "$DEEP" -gravity northwest -annotate +21+2 '和我联系' "$tmp/ww_button_$i.png"
  "$IM" -size 16x16 xc:none -fill "$c" -draw "$(chat 1 0)" "$tmp/ww_icon_$i.png"
  button_frames+=("$tmp/ww_button_$i.png")
  icon_frames+=("$tmp/ww_icon_$i.png")
done
"$IM" -delay 50 -loop 0 "${button_frames[@]}" -strip -colors 32 -layers Optimize "$out/super_service_wangwang1.gif"
"$IM" -delay 50 -loop 0 "${icon_frames[@]}" -strip -colors 16 -layers Optimize "$out/super_service_wangwang2.gif"

# The link hot-spot marker, 60x20: a translucent dashed box.
"$IM" -size 60x20 xc:'rgba(255,122,89,0.28)' -fill none -stroke "$DEEP" -strokewidth 1 \
  -draw "stroke-dasharray 3 2 rectangle 0,0 59,19" -stroke none \
  -font "$FONT" -pointsize 12 -fill "$DEEP" -gravity center -annotate +0+0 "链接" \
  "${png_opts[@]}" "PNG32:$out/super_service_link.png"

ls -l "$out"

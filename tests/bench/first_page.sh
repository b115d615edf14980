# The page-visit tool's first page: the time from a click on its button in the main
# window to the first page its browser shows, with the tool's first address saved in
# config.ini and one visit started as soon as the window is there (its total and rate
# pasted, then 开始). Run by scripts/bench-first-page.sh through tests/e2e/run_e2e.sh
# (lib.sh sourced); each run is a fresh program. The page asks the loopback server for /painted once its first
# frame is drawn (two animation frames after it starts), and that request's arrival
# counts as the page shown.
#   LQ_BENCH_RUNS: how many runs (default 5)

TITLE="爆刷流量工具"
runs="${LQ_BENCH_RUNS:-5}"

PAGES="$LQ_RUN_DIR/pages"
LOG="$LQ_RUN_DIR/requests.log"
mkdir -p "$PAGES"
printf '%s\n' '<!DOCTYPE html><html><body style="background:#E8F1FB"><h1>Page 1</h1><script>' \
  'requestAnimationFrame(() => requestAnimationFrame(() => fetch("/painted")));</script></body></html>' \
  >"$PAGES/p1.html"
ADDRESS="http://127.0.0.1:$(lq_serve "$PAGES" "$LOG")/p1.html"
printf '[刷流量工具]\r\n网址1=%s\r\n' "$ADDRESS" | iconv -f UTF-8 -t GBK >"$LQ_RUN_DIR/config.before"

now_ms() { echo $((${EPOCHREALTIME/[.,]/} / 1000)); }

# set_box CONTROL TEXT: replaces the text of one of the tool's edit boxes, pasted.
set_box() {
  lq_set_clipboard "$2"
  lq_click_control "$TITLE" "$1"
  lq_key ctrl+a ctrl+v
}

results="$LQ_RUN_DIR/results"
: >"$results"
for ((run = 1; run <= runs; run++)); do
  cp "$LQ_RUN_DIR/config.before" "$LQ_RUN_DIR/config.ini"
  : >"$LOG"
  lq_start
  lq_click_control "$LQ_MAIN_TITLE" 实用工具
  clicked=$(now_ms)
  lq_click_control "$LQ_MAIN_TITLE" 超级按钮EX_刷流量
  lq_wait_window "$TITLE" 60 >/dev/null || lq_fail "run $run: the page-visit tool did not open"
  opened=$(now_ms)
  # One visit at 6000 a minute: 10 ms after 开始.
  set_box 编辑框6 1
  set_box 编辑框7 6000
  lq_click_control "$TITLE" 按钮_开始
  started=$(now_ms)
  until grep -qx /painted "$LOG"; do
    [ $(($(now_ms) - clicked)) -lt 60000 ] || lq_fail "run $run: no page shown within 60 s"
    sleep 0.01
  done
  shown=$(now_ms)
  printf '%d %d %d\n' $((opened - clicked)) $((shown - clicked)) $((shown - started)) | tee -a "$results"
  lq_wait_window "信息：" 30 >/dev/null || lq_fail "run $run: no message after the visit"
  kill "$LQ_APP_PID"
  wait "$LQ_APP_PID" 2>/dev/null || true
done

median() {
  cut -d' ' -f"$1" "$results" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
lq_log "$runs runs, medians: window open $(median 1) ms after the click, first page shown $(median 2) ms after the click ($(median 3) ms after 开始)"

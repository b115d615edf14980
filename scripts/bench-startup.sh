#!/usr/bin/env bash
# Start-up benchmark: runs tests/bench/startup_bench N times (default 15) on its own
# Xvfb display and reports the median time from process start to the main window's
# first paint, and the median resident memory at that moment.
#   usage: scripts/bench-startup.sh [N]      (LQ_BUILD_DIR: build folder, default build)
set -euo pipefail

runs="${1:-15}"
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=bench-build.sh
source "$root/scripts/bench-build.sh"
lq_bench_build startup_bench lanque-browser
build="$lq_build"
bench="$build/bin/startup_bench"
[ -x "$bench" ] || { echo "bench-startup: $bench was not built" >&2; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/lq-bench.XXXXXX")"
# shellcheck source=xvfb.sh
source "$root/scripts/xvfb.sh"
cleanup() {
  lq_stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

lq_start_xvfb "$work/xvfb.log" || { echo "bench-startup: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb

# The program writes beside its executable: run a copy in the work folder, with the
# browser plugin beside it as beside the program.
cp "$bench" "$work/startup_bench"
[ -f "$build/bin/lanque-browser.so" ] && cp "$build/bin/lanque-browser.so" "$work/"

one_run() {
  ( export LQ_BENCH_T0="$EPOCHREALTIME"; exec "$work/startup_bench" ) 2>>"$work/bench.log"
}

one_run >/dev/null  # warm the file cache; not counted
: >"$work/results"
for i in $(seq 1 "$runs"); do
  line="$(one_run)"
  echo "$line" >>"$work/results"
  printf '  run %2d: %s\n' "$i" "$line"
done

median() {  # median of the values of key $1
  sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$work/results" | sort -n |
    awk '{v[NR]=$1} END {if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR+1)/2]; else printf "%.1f\n", (v[NR/2]+v[NR/2+1])/2}'
}
minmax() {
  sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$work/results" | sort -n | sed -n '1p;$p' | paste -sd' ' | awk '{print $1 " .. " $2}'
}

rss_kb="$(median rss_kb)"
echo "start-up, $runs runs on $DISPLAY:"
echo "  first paint of the main window: median $(median startup_ms) ms (range $(minmax startup_ms) ms)"
echo "  main() entered:                 median $(median main_ms) ms"
echo "  QApplication made:              median $(median app_ms) ms"
echo "  skin set (font, stylesheet):    median $(median skin_ms) ms"
echo "  resident memory at first paint: median $(awk -v k="$rss_kb" 'BEGIN {printf "%.1f", k / 1024}') MB"

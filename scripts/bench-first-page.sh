#!/usr/bin/env bash
# First-page benchmark of the page-visit tool: runs tests/bench/first_page.sh through
# tests/e2e/run_e2e.sh (the real program on its own Xvfb display) and prints, for each of
# N runs (default 7) and as medians, the milliseconds from a click on the tool's button
# to its window, and to the first page its browser shows.
#   usage: scripts/bench-first-page.sh [N]      (LQ_BUILD_DIR: build folder, default build)
set -euo pipefail

runs="${1:-7}"
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=bench-build.sh
source "$root/scripts/bench-build.sh"
lq_bench_build lanque-assistant lanque-browser e2e_file_server e2e_close_window e2e_control_rect e2e_ping_program
# The helpers the end-to-end scripts use, as ctest gives them.
set -a
# shellcheck disable=SC1091
source "$lq_build/e2e-environment"
set +a

log="$(mktemp "${TMPDIR:-/tmp}/lq-bench-first-page.XXXXXX")"
trap 'rm -f "$log"' EXIT
if ! LQ_BENCH_RUNS="$runs" bash "$root/tests/e2e/run_e2e.sh" "$root/tests/bench/first_page.sh" \
  "$lq_build/bin/lanque-assistant" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
echo "window opened, first page shown (ms after the click), first page (ms after 开始):"
grep -E '^[0-9]+ [0-9]+ [0-9]+$|medians' "$log"

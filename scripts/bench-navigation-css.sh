#!/usr/bin/env bash
# Navigation-CSS benchmark: the navigation style window's 生成代码 with a megabyte pasted
# into one colour box, on the headless test host. Prints the median of N runs (default 5).
#   usage: scripts/bench-navigation-css.sh [N]      (LQ_BUILD_DIR: build folder, default build)
set -euo pipefail

runs="${1:-5}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LQ_BUILD_DIR:-$root/build}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target navigation_css_bench -j"${LQ_JOBS:-$(nproc)}" >/dev/null
"$build/bin/navigation_css_bench" "$runs"

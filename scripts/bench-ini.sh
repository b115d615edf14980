#!/usr/bin/env bash
# Settings-file benchmark: the customer-service centre opening with 48 saved rows from a
# small config.ini and from one with a 20 MB section of another tool before its own,
# and its 保存设置 on the latter, on the headless test host. Prints the median of N
# runs of each (default 5).
#   usage: scripts/bench-ini.sh [N]      (LQ_BUILD_DIR: build folder, default build)
set -euo pipefail

runs="${1:-5}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LQ_BUILD_DIR:-$root/build}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target ini_bench -j"${LQ_JOBS:-$(nproc)}" >/dev/null
"$build/bin/ini_bench" "$runs"

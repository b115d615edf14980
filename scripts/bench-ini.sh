#!/usr/bin/env bash
# Settings-file benchmark: the customer-service centre opening with 48 saved rows from a
# small config.ini and from one with a 20 MB section of another tool before its own,
# and its 保存设置 on each, on the headless test host. Prints the median of N runs of
# each (default 5).
#   usage: scripts/bench-ini.sh [N]      (LQ_BUILD_DIR: build folder, default build)
set -euo pipefail

runs="${1:-5}"
# shellcheck source=bench-build.sh
source "$(dirname "$0")/bench-build.sh"
lq_bench_build ini_bench
"$lq_build/bin/ini_bench" "$runs"

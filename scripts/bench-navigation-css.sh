#!/usr/bin/env bash
# Navigation-CSS benchmark: the navigation style window's 生成代码 with a megabyte pasted
# into one colour box, on the headless test host. Prints the median of N runs (default 5).
#   usage: scripts/bench-navigation-css.sh [N]      (LQ_BUILD_DIR: build folder, default build)
set -euo pipefail

runs="${1:-5}"
# shellcheck source=bench-build.sh
source "$(dirname "$0")/bench-build.sh"
lq_bench_build navigation_css_bench
"$lq_build/bin/navigation_css_bench" "$runs"

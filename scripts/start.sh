#!/usr/bin/env bash
# Builds the program and starts it.
#   usage: scripts/start.sh            (LQ_BUILD_DIR: build folder, default build)
# Installs what is missing first (scripts/install-deps.sh). Without a display (no
# DISPLAY set) the program runs on a virtual Xvfb display; the script says how to
# take a screenshot of it. The program keeps its temporary images/ folder beside its
# executable, in <build>/bin.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LQ_BUILD_DIR:-$root/build}"

bash "$root/scripts/install-deps.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
# The executable's target also builds the browser plugin beside it.
cmake --build "$build" --target lanque-assistant -j"$(nproc)"
program="$build/bin/lanque-assistant"

# shellcheck source=xvfb.sh
source "$root/scripts/xvfb.sh"
xvfb_log=""
cleanup() {
  lq_stop_xvfb
  [ -z "$xvfb_log" ] || rm -f "$xvfb_log"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  xvfb_log="$(mktemp)"
  lq_start_xvfb "$xvfb_log" || { echo "start: no display, and Xvfb did not start:" >&2; cat "$xvfb_log" >&2; exit 1; }
  echo "start: no display found; the program runs on the virtual display $DISPLAY."
  echo "start: screenshot: DISPLAY=$DISPLAY import -window root shot.png"
fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="/tmp/runtime-$(id -u)"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi

cd "$(dirname "$program")"
rc=0
"$program" || rc=$?
exit "$rc"

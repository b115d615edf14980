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

xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  fdfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 1 200); do
    [ -s "$fdfile" ] && break
    sleep 0.05
  done
  [ -s "$fdfile" ] || { echo "start: no display, and Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$fdfile" | tr -d '[:space:]')"
  rm -f "$fdfile"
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

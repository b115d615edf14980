#!/usr/bin/env bash
# Runs one end-to-end test of the real GUI:  run_e2e.sh <test script> <binary>
#
# Makes a fresh run folder (the program writes images/ and config.ini beside its
# executable) with a copy of the binary and its browser plugin, starts Xvfb on a free
# display (scripts/xvfb.sh), runs the test script with lib.sh sourced, and always ends
# the program and Xvfb afterwards.
# Screenshots go to $LQ_SHOTS (default: build/e2e-shots). The test's exit code is
# this script's exit code; the run folder is kept when the test fails.
set -uo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 <test script> <binary>" >&2
  exit 2
fi
script="$(realpath "$1")"
binary="$(realpath "$2")"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

for tool in Xvfb xdotool xclip import; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (bash scripts/install-deps.sh)" >&2; exit 2; }
done
[ -x "$binary" ] || { echo "e2e: no program at $binary" >&2; exit 2; }

# The windows' layouts, where lq_control_rect finds the controls' places.
export LQ_LAYOUTS="$root/resources/layouts"
export LQ_SHOTS="${LQ_SHOTS:-$root/build/e2e-shots}"
mkdir -p "$LQ_SHOTS"
export LQ_TEST_NAME="$(basename "$script" .sh)"
rm -f "$LQ_SHOTS/$LQ_TEST_NAME-"*.png  # no stale pictures from an earlier run
run="$(mktemp -d "${TMPDIR:-/tmp}/lq-e2e-$LQ_TEST_NAME.XXXXXX")"
export LQ_RUN_DIR="$run"
export LQ_BIN="$run/$(basename "$binary")"
cp "$binary" "$LQ_BIN"
# The browser plugin goes beside the program, where the program looks for it.
plugin="$(dirname "$binary")/lanque-browser.so"
[ -f "$plugin" ] && cp "$plugin" "$run/"

# The program opens web pages through xdg-open: a stand-in records them instead of
# starting a browser.
mkdir -p "$run/fakebin"
cat > "$run/fakebin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >> "$run/opened-urls.txt"
EOF
chmod +x "$run/fakebin/xdg-open"
export PATH="$run/fakebin:$PATH"

export XDG_RUNTIME_DIR="$run/xdg-runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER

# shellcheck source=../../scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
cleanup() {
  # The program first (every instance the test started), then the display.
  if [ -f "$run/app.pids" ]; then
    while read -r pid; do
      kill "$pid" 2>/dev/null
    done < "$run/app.pids"
    sleep 0.2
    while read -r pid; do
      kill -9 "$pid" 2>/dev/null
    done < "$run/app.pids"
  fi
  lq_stop_xvfb
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if ! lq_start_xvfb "$run/xvfb.log"; then
  echo "e2e: Xvfb did not start:" >&2
  cat "$run/xvfb.log" >&2
  exit 2
fi

echo "e2e: $LQ_TEST_NAME on display $DISPLAY, run folder $run"
(
  cd "$run" || exit 2
  set -euo pipefail
  # shellcheck source=lib.sh
  source "$here/lib.sh"
  # shellcheck disable=SC1090
  source "$script"
)
rc=$?

if [ -s "$run/app.log" ]; then
  echo "---- program output ----"
  cat "$run/app.log"
fi
if [ "$rc" -eq 0 ]; then
  echo "e2e: $LQ_TEST_NAME passed"
  cleanup
  trap - EXIT
  rm -rf "$run"
else
  echo "e2e: $LQ_TEST_NAME FAILED (exit $rc); run folder kept: $run; screenshots in $LQ_SHOTS" >&2
fi
exit "$rc"

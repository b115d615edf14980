# Starts a virtual X display: Xvfb, one 1280x1024 screen of 24-bit colour, on a free
# display number. Sourced by scripts/start.sh, scripts/bench-startup.sh and
# tests/e2e/run_e2e.sh:
#
#   source scripts/xvfb.sh
#   lq_start_xvfb LOG || ...   # exports DISPLAY, sets LQ_XVFB_PID
#   ...
#   lq_stop_xvfb
#
# Call both directly, not in $(...): only the shell that started the server can wait
# for it to end.

LQ_XVFB_PID=""

# lq_start_xvfb LOG: starts the server, its error output going to LOG, and waits until it
# is ready. Xvfb picks the display number itself and writes it once it is ready. Servers
# that start at the same moment (tests run in parallel) may pick the same number: the
# loser ends at once ("server already running"), so it tries again. Returns 1 when no
# server started; LOG then says why.
lq_start_xvfb() {
  local log=$1 numberfile attempt i
  numberfile=$(mktemp "${TMPDIR:-/tmp}/lq-xvfb.XXXXXX") || return 1
  for attempt in 1 2 3 4 5; do
    : >"$numberfile"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberfile" 2>"$log" &
    LQ_XVFB_PID=$!
    for ((i = 0; i < 200; i++)); do
      [ -s "$numberfile" ] && break
      kill -0 "$LQ_XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    [ -s "$numberfile" ] && break
    # Ended, or still not ready after 10 s: this attempt is over.
    kill "$LQ_XVFB_PID" 2>/dev/null || true
    wait "$LQ_XVFB_PID" 2>/dev/null || true
    LQ_XVFB_PID=""
    if [ "$attempt" -lt 5 ]; then
      sleep "0.$((RANDOM % 5 + 1))"
    fi
  done
  if [ -z "$LQ_XVFB_PID" ]; then
    rm -f "$numberfile"
    return 1
  fi
  DISPLAY=":$(head -n1 "$numberfile" | tr -d '[:space:]')"
  export DISPLAY
  rm -f "$numberfile"
}

# lq_stop_xvfb: ends the server lq_start_xvfb started, if any, and waits for it.
lq_stop_xvfb() {
  if [ -n "$LQ_XVFB_PID" ]; then
    kill "$LQ_XVFB_PID" 2>/dev/null || true
    wait "$LQ_XVFB_PID" 2>/dev/null || true
    LQ_XVFB_PID=""
  fi
}

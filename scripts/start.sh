#!/usr/bin/env bash
# Installs what the project needs, builds it and starts the program. Without a display
# (a server or CI) the program runs on a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target lanque-assistant

if [ -z "${DISPLAY:-}" ]; then
  echo "start: no DISPLAY; running on a virtual display (Xvfb)" >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bin/lanque-assistant
fi
exec ./build/bin/lanque-assistant

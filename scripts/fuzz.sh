#!/usr/bin/env bash
# Builds one libFuzzer target with clang (AddressSanitizer, UndefinedBehaviorSanitizer)
# in a build folder of its own and runs it.
#
#   scripts/fuzz.sh image_size [seconds]   the picture-size probe
#   scripts/fuzz.sh ini [seconds]          the settings file (read, write, remove)
#
# Seconds default to 60. The growing corpus stays in build-fuzz/fuzz-corpus/<name>; a
# crashing input is saved under build-fuzz/fuzz-artifacts/ and the script exits non-zero.
set -euo pipefail

usage() {
  echo "usage: $0 image_size|ini [seconds]" >&2
  exit 2
}

name="${1:-}"
seconds="${2:-60}"
case "$name" in
  image_size) max_len=65536 ;;
  ini) max_len=4096 ;;
  *) usage ;;
esac
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  usage
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LQ_FUZZ_BUILD_DIR:-$root/build-fuzz}"

cmake -S "$root" -B "$build" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLQ_BUILD_FUZZERS=ON >/dev/null
cmake --build "$build" -j"${LQ_JOBS:-$(nproc)}" --target "fuzz_$name"

corpus="$build/fuzz-corpus/$name"
artifacts="$build/fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"

"$build/bin/fuzz_$name" \
  -max_total_time="$seconds" \
  -max_len="$max_len" \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -print_final_stats=1 \
  -artifact_prefix="$artifacts/" \
  "$corpus" "$root/tests/fuzz/seeds/$name"

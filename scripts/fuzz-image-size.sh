#!/usr/bin/env bash
# Builds the picture-size fuzzer with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in a build folder of its own and runs it.
#
#   scripts/fuzz-image-size.sh [seconds]      default 60
#
# The growing corpus stays in build-fuzz/fuzz-corpus/image_size; a crashing input is
# saved under build-fuzz/fuzz-artifacts/ and the script exits non-zero.
set -euo pipefail

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: $0 [seconds]" >&2
  exit 2
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${LQ_FUZZ_BUILD_DIR:-$root/build-fuzz}"

cmake -S "$root" -B "$build" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLQ_BUILD_FUZZERS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_image_size

corpus="$build/fuzz-corpus/image_size"
artifacts="$build/fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"

"$build/bin/fuzz_image_size" \
  -max_total_time="$seconds" \
  -max_len=65536 \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -print_final_stats=1 \
  -artifact_prefix="$artifacts/" \
  "$corpus" "$root/tests/fuzz/seeds/image_size"

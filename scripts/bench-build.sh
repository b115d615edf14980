# Sourced by the benchmark scripts: builds their targets in $LQ_BUILD_DIR (default build),
# configured as RelWithDebInfo first when it never was.
#   lq_bench_build TARGET...   builds them; sets lq_build to the build folder
lq_bench_build() {
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  lq_build="${LQ_BUILD_DIR:-$root/build}"
  if [ ! -f "$lq_build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$lq_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$lq_build" --target "$@" -j"${LQ_JOBS:-$(nproc)}" >/dev/null
}

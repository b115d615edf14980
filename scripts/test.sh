#!/usr/bin/env bash
# Installs what the project needs, checks that every C++ file is formatted, builds it
# and runs every test: the unit and window tests, the end-to-end tests of the real GUI
# under Xvfb, and the unit, window and Qt host tests again built with AddressSanitizer
# and UndefinedBehaviorSanitizer. Warnings are errors.
# Exits non-zero on any failure.
#   LQ_JOBS: parallel build and test jobs (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${LQ_JOBS:-$(nproc)}"

bash scripts/install-deps.sh
# Every C++ file keeps the project's format (.clang-format).
bash scripts/format.sh --check

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLQ_WERROR=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs")

# The headless suites run in seconds: run them once more under the sanitizers, the Qt
# host's (on Qt's offscreen platform) for its widgets' lifetimes: deleteLater, QPointer.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DLQ_WERROR=ON -DLQ_SANITIZE=ON
cmake --build build-asan -j"$jobs" --target platform_tests window_tests qt_host_tests
# A request for more memory than exists must reach the program's own out-of-memory
# handling instead of ending in the sanitizer's report.
export ASAN_OPTIONS="allocator_may_return_null=1:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-asan && ctest --output-on-failure --no-tests=error -j"$jobs" -L 'unit|windows|qt')

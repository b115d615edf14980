#!/usr/bin/env bash
# Formats every C++ file of the project with clang-format-14 and the root .clang-format.
#   scripts/format.sh           rewrites the files that are not formatted
#   scripts/format.sh --check   changes nothing; lists those files and exits non-zero
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format-14 >/dev/null || { echo "format: clang-format-14 is missing (bash scripts/install-deps.sh)" >&2; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')

if [ "${1:-}" = "--check" ]; then
  unformatted=()
  for f in "${files[@]}"; do
    clang-format-14 --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
  done
  if [ ${#unformatted[@]} -gt 0 ]; then
    echo "format: not formatted (run scripts/format.sh):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
  fi
  echo "format: all ${#files[@]} C++ files formatted"
else
  clang-format-14 -i "${files[@]}"
fi

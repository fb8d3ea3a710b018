#!/usr/bin/env bash
# Fails, naming each file, when our C++ is not as .clang-format lays it out.
# `bash scripts/check-format.sh --fix` rewrites those files instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files 'engine/*' 'game/*' 'app/*' 'bench/*' 'fuzz/*' 'tests/*' | grep -E '\.(cpp|h)$')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then bad+=("$f"); fi
done
if [ ${#bad[@]} -gt 0 ]; then
  printf 'check-format: not formatted (bash scripts/check-format.sh --fix): %s\n' "${bad[@]}" >&2
  exit 1
fi

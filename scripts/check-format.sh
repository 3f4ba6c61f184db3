#!/usr/bin/env bash
# Fails when a C++ file of ours differs from what .clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort)
[[ ${#files[@]} -eq 0 ]] && exit 0
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/ostrin-format.$$; then
  grep -E '^[^ ].*error:' /tmp/ostrin-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /'
  rm -f /tmp/ostrin-format.$$
  echo "Run: clang-format -i <file> (or scripts/format.sh)" >&2
  exit 1
fi
rm -f /tmp/ostrin-format.$$

#!/usr/bin/env bash
# Fails when a C++ file of the tree is not as clang-format (.clang-format at
# the root) writes it. To format them: scripts/check-format.sh --fix
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
cd "$ROOT"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/check-format.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/check-format.$$ | cut -d: -f1 | sort -u | sed 's/^/fora do formato: /'
  rm -f /tmp/check-format.$$
  echo "Formate com: scripts/check-format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/check-format.$$

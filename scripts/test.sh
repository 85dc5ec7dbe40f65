#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice: on
# SQLite files, then on a throwaway PostgreSQL cluster of its own (stopped
# and removed at the end, also when a test fails). Fails when either run fails.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/check-format.sh"
"$ROOT/scripts/build.sh"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
cd "$BUILD_DIR"

run_suite() {
  local started=$SECONDS status=0
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" --timeout 600 || status=$?
  echo "== $1: $((SECONDS - started)) s, $([ "$status" -eq 0 ] && echo passed || echo FAILED)"
  return "$status"
}

sqlite_status=0
run_suite "SQLite" || sqlite_status=$?

cluster="$(mktemp -d)"
cleanup() {
  "$ROOT/scripts/pg-cluster.sh" stop "$cluster" || true
  rm -rf "$cluster"
}
trap cleanup EXIT
eval "$("$ROOT/scripts/pg-cluster.sh" start "$cluster" --no-fsync)"
postgres_status=0
CONTABIL_TEST_ENGINE=postgres run_suite "PostgreSQL" || postgres_status=$?

[ "$sqlite_status" -eq 0 ] && [ "$postgres_status" -eq 0 ]

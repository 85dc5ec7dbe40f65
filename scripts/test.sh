#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite twice with
# a throwaway PostgreSQL cluster of its own (stopped and removed at the end,
# also when a test fails): first on SQLite files (the server backend's own
# tests use the cluster), then with every test database on the server.
# CONTABIL_TEST_SERVER_SUITE=0 leaves out the second run.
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

cluster="$(mktemp -d)"
cleanup() {
  "$ROOT/scripts/pg-cluster.sh" stop "$cluster" || true
  rm -rf "$cluster"
}
trap cleanup EXIT
eval "$("$ROOT/scripts/pg-cluster.sh" start "$cluster" --no-fsync)"

sqlite_status=0
run_suite "SQLite" || sqlite_status=$?

postgres_status=0
if [ "${CONTABIL_TEST_SERVER_SUITE:-1}" = 1 ]; then
  CONTABIL_TEST_ENGINE=postgres run_suite "PostgreSQL" || postgres_status=$?
fi

[ "$sqlite_status" -eq 0 ] && [ "$postgres_status" -eq 0 ]

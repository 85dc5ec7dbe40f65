#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo installation when it is
# missing (or redoes one that was interrupted) and starts the desktop program on it.
#   DEMO_HOME   the installation folder (default: ~/.local/share/contabil-demo)
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
DEMO_HOME="${DEMO_HOME:-$HOME/.local/share/contabil-demo}"
if [ -f "$DEMO_HOME/DemoIncompleta.txt" ]; then
  # An earlier demo was interrupted: write it again.
  "$BUILD_DIR/contabil-cli" --home "$DEMO_HOME" demo --force
elif [ ! -f "$DEMO_HOME/Empresa.db" ]; then
  "$BUILD_DIR/contabil-cli" --home "$DEMO_HOME" demo
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  # No desktop: run it on a virtual screen.
  exec xvfb-run -a "$BUILD_DIR/contabil" --home "$DEMO_HOME" "$@"
fi
exec "$BUILD_DIR/contabil" --home "$DEMO_HOME" "$@"

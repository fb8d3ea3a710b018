#!/usr/bin/env bash
# Builds the game and starts it. Arguments go to quadtrail (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target quadtrail -j "$(nproc)"
if [[ $# -eq 0 && -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${SDL_VIDEODRIVER:-}" ]]; then
  # No display to open a window on: the autopilot plays the game from launch instead, through
  # the menus and levels 1 to 20, paced to the clock.
  echo "run.sh: no display for the window: the headless autopilot plays the game from launch at real time" \
    "(through the menus, a line per level; Ctrl+C stops it)" >&2
  set -- --headless --real-time --autopilot
fi
exec build/release/app/quadtrail "$@"

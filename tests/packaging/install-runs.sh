#!/usr/bin/env bash
# Installs the build under a fresh prefix and plays a level headless from there, with a fresh data
# folder: the installed binary must find its installed assets, and the menu entry and icon be there.
# Started as a new user starts it on a machine with no display, it must say so and hand the game
# to the headless autopilot instead of an invisible window.
# Usage: install-runs.sh BUILD_DIR
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/usr" >/dev/null
for f in bin/quadtrail share/quadtrail/assets/quads.json share/quadtrail/assets/levels/level20.json \
         share/quadtrail/assets/fonts/DejaVuSans-Bold.ttf share/quadtrail/assets/fonts/DejaVu-copyright \
         share/applications/quadtrail.desktop share/icons/hicolor/scalable/apps/quadtrail.svg; do
  [ -e "$root/usr/$f" ] || { echo "install misses usr/$f"; exit 1; }
done
out=$("$root/usr/bin/quadtrail" --headless --autopilot --scene demo --frames 3600 --seed 3 --data-dir "$root/data" 2>&1)
if grep -q "\[error\]" <<<"$out" || ! grep -q "Autopilot collected a checkpoint" "$root/data/quadtrail.log"; then
  echo "the installed game did not play:"
  echo "$out" | tail -20
  tail -20 "$root/data/quadtrail.log"
  exit 1
fi
echo "installed game plays from $root/usr"

# No X11 or Wayland to reach and no driver asked for: SDL alone would pick its offscreen driver.
mkdir "$root/runtime"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$root/runtime" \
  "$root/usr/bin/quadtrail" --frames 120 --data-dir "$root/nodisplay" 2>&1)
if ! grep -q "^quadtrail: no display for a window (.*); instead the headless autopilot plays at real time" <<<"$out" \
   || grep -q "Window open" "$root/nodisplay/quadtrail.log" || ! grep -q "Menu pilot on." "$root/nodisplay/quadtrail.log"; then
  echo "the installed game with no display did not fall back to the headless autopilot:"
  echo "$out" | tail -20
  exit 1
fi
echo "installed game with no display runs the headless autopilot"

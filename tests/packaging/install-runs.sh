#!/usr/bin/env bash
# Installs the build under a fresh prefix and plays a level headless from there, with a fresh data
# folder: the installed binary must find its installed assets, and the menu entry and icon be there.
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
out=$("$root/usr/bin/quadtrail" --headless --autopilot --scene demo --frames 600 --seed 3 --data-dir "$root/data" 2>&1)
if grep -q "\[error\]" <<<"$out" || ! grep -q "Autopilot collected a checkpoint" <<<"$out"; then
  echo "the installed game did not play:"
  echo "$out" | tail -20
  exit 1
fi
echo "installed game plays from $root/usr"

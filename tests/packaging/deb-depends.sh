#!/usr/bin/env bash
# Builds the .deb from a build tree and checks that its dependencies name what the game needs at
# run time on a clean Debian (SDL2, OpenGL, GLEW, OpenAL Soft) and that it carries the UI font
# with its licence.
# Usage: deb-depends.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! log=$(cpack --config "$build/CPackConfig.cmake" -B "$out" 2>&1); then
  echo "cpack failed:"
  echo "$log" | tail -20
  exit 1
fi
deb=$(ls "$out"/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
missing=()
for want in libsdl2-2.0-0 libglew libopenal1 'libopengl0|libgl1'; do
  grep -Eq "(^|, )($want)" <<<"$depends" || missing+=("$want")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "$(basename "$deb") depends on: $depends"
  echo "missing: ${missing[*]}"
  exit 1
fi
contents=$(dpkg-deb -c "$deb")
for f in DejaVuSans-Bold.ttf DejaVu-copyright; do
  grep -q "/usr/share/quadtrail/assets/fonts/$f\$" <<<"$contents" || { echo "$(basename "$deb") lacks $f"; exit 1; }
done
echo "$(basename "$deb") depends on: $depends"

#!/usr/bin/env bash
# Builds the .deb from a build tree and checks that its dependencies name what the game needs at
# run time on a clean Debian: SDL2, OpenGL, GLEW, OpenAL Soft and the UI font.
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
for want in libsdl2-2.0-0 libglew libopenal1 'libopengl0|libgl1' fonts-dejavu-core; do
  grep -Eq "(^|, )($want)" <<<"$depends" || missing+=("$want")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "$(basename "$deb") depends on: $depends"
  echo "missing: ${missing[*]}"
  exit 1
fi
echo "$(basename "$deb") depends on: $depends"

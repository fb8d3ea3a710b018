#!/usr/bin/env bash
# The boundary check must reject game code that includes SDL, and must accept the same kind
# of include inside a backend folder.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/game/level" "$tree/engine/physics/bullet"
echo '#include <btBulletDynamicsCommon.h>' > "$tree/engine/physics/bullet/World.h"
"$here/check-includes.sh" "$tree" >/dev/null || { echo "a backend include was rejected"; exit 1; }
echo '#include <SDL2/SDL.h>' > "$tree/game/level/Leak.h"
if "$here/check-includes.sh" "$tree" >/dev/null; then
  echo "a game file including SDL passed the check"
  exit 1
fi
echo "boundary check rejects the leak"

#!/usr/bin/env bash
# The boundary check must reject each kind of leak planted alone in a clean tree, and must
# accept the same includes where they belong.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

plant() {  # FILE LINE: a clean tree with LINE written to FILE
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/game/level" "$tree/engine/physics/bullet" "$tree/engine/render"
  echo '#include <btBulletDynamicsCommon.h>' >"$tree/engine/physics/bullet/World.h"
  echo '#include "engine/physics/bullet/World.h"' >"$tree/engine/physics/bullet/World.cpp"
  echo '#include <nlohmann/json.hpp>' >"$tree/game/level/Parse.cpp"
  mkdir -p "$(dirname "$tree/$1")"
  echo "$2" >"$tree/$1"
}

failed=0
plant game/level/Clean.h '#include "engine/core/GameObject.h"'
"$here/check-includes.sh" "$tree" >/dev/null || { echo "a clean tree was rejected"; failed=1; }
while IFS='|' read -r file line; do
  plant "$file" "$line"
  if "$here/check-includes.sh" "$tree" >/dev/null; then
    echo "passed the check: $file: $line"
    failed=1
  fi
done <<'LEAKS'
game/level/Leak.h|#include <SDL2/SDL.h>
game/level/Leak.cpp|#include <btBulletDynamicsCommon.h>
game/level/Leak.cpp|#include "engine/physics/bullet/BulletWorld.h"
game/level/Leak.h|#include "engine/render/gl/GlRenderer.h"
game/level/Leak.cpp|#include "engine/host/sdl/WindowHost.h"
game/level/Leak.cpp|#include "engine/audio/openal/OpenAlBackend.h"
game/level/Leak.cpp|#include "engine/store/sqlite/SqliteStore.h"
game/content/Leak.h|#include <nlohmann/json.hpp>
engine/render/Leak.h|#include <GL/glew.h>
engine/render/Leak.h|#include "engine/render/gl/GlRenderer.h"
LEAKS
[ "$failed" -eq 0 ] && echo "boundary check rejects every planted leak"
exit "$failed"

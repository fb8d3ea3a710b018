#!/usr/bin/env bash
# Fails when game code, or a public engine header, includes a library that belongs behind an
# engine backend folder. Usage: check-includes.sh [ROOT] (default: the repository).
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|SDL2/|bullet/|btBullet|Bullet|LinearMath/|GL/|GLES|EGL/|AL/|sqlite3|imgui)'
backends='/(physics/bullet|render/gl|host/sdl|audio/openal|store/sqlite)/'

hits=$(
  { [ -d "$root/game" ] && grep -rnE "$pattern" "$root/game" --include='*.h' --include='*.hpp' --include='*.cpp';
    [ -d "$root/engine" ] && grep -rnE "$pattern" "$root/engine" --include='*.h' --include='*.hpp' | grep -vE "$backends"; } 2>/dev/null
)
if [ -n "$hits" ]; then
  echo "library headers outside the engine's backend folders:"
  echo "$hits"
  exit 1
fi
echo "include boundary holds"

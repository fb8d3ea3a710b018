#!/usr/bin/env bash
# Fails when game code, or a public engine header, reaches past the engine's interface: a library
# that belongs behind a backend folder, a backend folder's own header, or (in a game header) the
# JSON library, whose types would then spread through the game. Usage: check-includes.sh [ROOT]
# (default: the repository).
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'
libraries="${include}(SDL|SDL2/|bullet/|btBullet|Bullet|LinearMath/|GL/|GLES|EGL/|AL/|sqlite3|imgui)"
backendHeaders="${include}engine/(physics/bullet|render/gl|host/sdl|host/web|audio/openal|store/sqlite|compat/web)/"
json="${include}nlohmann/"
backends='/(physics/bullet|render/gl|host/sdl|host/web|audio/openal|store/sqlite|compat/web)/'

# FOLDER, PATTERN, then grep's --include globs: every matching line under ROOT/FOLDER.
find_in() {
  local folder=$1 pattern=$2
  shift 2
  [ -d "$root/$folder" ] || return 0
  grep -rnE "$pattern" "$root/$folder" "$@" 2>/dev/null
}

hits=$(
  find_in game "$libraries" --include='*.h' --include='*.hpp' --include='*.cpp'
  find_in game "$backendHeaders" --include='*.h' --include='*.hpp' --include='*.cpp'
  find_in game "$json" --include='*.h' --include='*.hpp'
  find_in engine "$libraries" --include='*.h' --include='*.hpp' | grep -vE "^[^:]*$backends"
  find_in engine "$backendHeaders" --include='*.h' --include='*.hpp' | grep -vE "^[^:]*$backends"
)
if [ -n "$hits" ]; then
  echo "includes past the engine's interface:"
  echo "$hits"
  exit 1
fi
echo "include boundary holds"

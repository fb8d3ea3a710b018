#!/usr/bin/env bash
# Prints the seconds of countdown the autopilot takes to win each level with each quad, headless:
# one line per level, one column per quad ("lost" when it does not win within the 300 s).
# Usage: scripts/autopilot-times.sh [LEVELS] [QUADS], e.g. scripts/autopilot-times.sh "1 2 3" "0"
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-$(seq 1 20)}
quads=${2:-0 1 2 3 4}
binary=build/release/app/quadtrail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run LEVEL QUAD: the frame the win comes in, at 60 frames a second, after the scene's first two.
run() {
  local level=$1 quad=$2 dir="$work/$1-$2"
  mkdir -p "$dir"
  printf 'profile set LevelNumber int %s\nprofile set player int %s\nscene load demo\nframes 2\nscene expect demo\nwithin 300 expect static Player.winlose 1\n' \
    "$level" "$quad" >"$dir/level.scn"
  if "$binary" --headless --autopilot --data-dir "$dir/data" --script "$dir/level.scn" >"$dir/out" 2>&1; then
    sed -n 's/^PASS .*, \([0-9]*\) frames$/\1/p' "$dir/out" | awk '{ printf "%.1f", ($1 - 3) / 60 }' >"$dir/time"
  else
    echo lost >"$dir/time"
  fi
}

for level in $levels; do
  for quad in $quads; do
    run "$level" "$quad" &
    while [ "$(jobs -r | wc -l)" -ge "${JOBS:-4}" ]; do sleep 0.2; done
  done
done
wait
printf 'level'
for quad in $quads; do printf '\tquad %s' "$quad"; done
printf '\n'
for level in $levels; do
  printf '%s' "$level"
  for quad in $quads; do printf '\t%s' "$(cat "$work/$level-$quad/time")"; done
  printf '\n'
done

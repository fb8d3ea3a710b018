#!/usr/bin/env bash
# Draws docs/screenshots/levels/: each level's start as the rider sees it (levelNN-start.png), five
# levels mid-trail with the autopilot driving (levelNN-trail.png), and the contact sheet README.md
# that shows them all. The window host draws them under SDL's offscreen driver.
# Usage: scripts/level-screenshots.sh [LEVELS], e.g. scripts/level-screenshots.sh "1 7" (default all)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/release --target quadtrail -j 3 >/dev/null
out=docs/screenshots/levels
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
levels=${1:-$(seq 1 20)}
# The levels shown mid-trail, one or two from each band, and how many seconds in.
declare -A trail=([3]=40 [8]=45 [12]=50 [15]=55 [19]=60)

# shot NAME LEVEL FRAMES [FLAGS]: level LEVEL with the first quad, frame FRAMES written as NAME.png.
shot() {
  local name=$1 level=$2 frames=$3 flags=${4:-}
  printf 'profile set LevelNumber int %s\nscene load demo\nframes 30\ntap Canvas/InstructionPanel/OkButton\nwait 400\n' \
    "$level" >"$work/$name.scn"
  # The script waits past FRAMES on purpose: the run ends at the capture.
  # shellcheck disable=SC2086
  SDL_VIDEODRIVER=offscreen build/release/app/quadtrail --data-dir "$work/$name" --seed 1 --window 960x432 \
    --frames "$frames" --ads auto-close=1 $flags --screenshot "$out/$name.png" --script "$work/$name.scn" \
    >/dev/null 2>&1 || true
  [ -s "$out/$name.png" ] || { echo "level-screenshots: $name was not written" >&2; exit 1; }
  echo "level-screenshots: $out/$name.png"
}

for level in $levels; do
  n=$(printf '%02d' "$level")
  shot "level$n-start" "$level" 90 &
  if [ -n "${trail[$level]:-}" ]; then shot "level$n-trail" "$level" $((30 + 60 * ${trail[$level]})) --autopilot & fi
  while [ "$(jobs -r | wc -l)" -ge 3 ]; do sleep 0.5; done
done
wait

# The contact sheet: every start, then the trail shots, as Markdown that GitHub-like viewers show.
{
  echo "# The twenty levels"
  echo
  echo "Drawn by \`scripts/level-screenshots.sh\`. Each start as the rider first sees it; levels 1–5 are"
  echo "meadow and farm trails, 6–10 forest and hills, 11–15 snow and ice, 16–20 mountain ridges."
  echo
  echo "| | | | |"
  echo "|---|---|---|---|"
  for row in 0 1 2 3 4; do
    line="|"
    for col in 1 2 3 4; do
      n=$(printf '%02d' $((row * 4 + col)))
      line="$line ![Level $((10#$n)) start](level$n-start.png)<br>Level $((10#$n)) |"
    done
    echo "$line"
  done
  echo
  echo "## Mid-trail"
  echo
  for level in $(printf '%s\n' "${!trail[@]}" | sort -n); do
    n=$(printf '%02d' "$level")
    echo "![Level $level, ${trail[$level]} s in](level$n-trail.png)"
    echo
    echo "Level $level, ${trail[$level]} s in with the autopilot."
    echo
  done
} >"$out/README.md"
echo "level-screenshots: $out/README.md"

#!/usr/bin/env bash
# The unattended run from launch: the menu pilot plays levels 1 to 20 through the menus by taps,
# reports each one and a summary, buys every quad on the way, and the game quits by itself.
# Usage: full-run.sh QUADTRAIL
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# A hang would be stopped by ctest's own timeout; the run takes about 15 s here.
if ! out=$("$game" --headless --autopilot --seed 1 --data-dir "$data" 2>"$data/stderr"); then
  echo "the run failed:"; tail -20 "$data/stderr"; exit 1
fi
echo "$out"
fail() { echo "$1"; exit 1; }
grep -q "\[error\]" "$data/stderr" && { grep "\[error\]" "$data/stderr" | head; fail "the run logged errors"; }
for level in $(seq 1 20); do
  grep -Eq "^Level +$level: quad [0-4], +[0-9.]+ s, [0-9]+ coins after$" <<<"$out" || fail "no won line for level $level"
done
grep -Eq "^Summary: levels 1 to 20 won in [0-9]+ plays \([0-9]+ lost\), [0-9.]+ s of game time, [0-9]+ coins, quads bought: 1 2 3 4$" <<<"$out" \
  || fail "no summary with every quad bought"
[ "$(tail -1 <<<"$out")" = "$(grep '^Summary:' <<<"$out")" ] || fail "the run went on after its summary"
grep -Eq "^Level 20: quad 4," <<<"$out" || fail "level 20 was not driven with the last quad"

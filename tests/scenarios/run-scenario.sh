#!/usr/bin/env bash
# Runs one scenario script headless in a fresh data folder, adding the arguments of its
# "#! ARGS" first line. Usage: run-scenario.sh QUADTRAIL SCRIPT
set -euo pipefail
bin=$1
script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

extra=()
first=$(head -n 1 "$script")
if [[ $first == '#!'* ]]; then
  # xargs splits the words the way a shell would, quotes included, without evaluating them.
  mapfile -d '' extra < <(printf '%s' "${first#\#!}" | xargs printf '%s\0')
fi
"$bin" --headless --data-dir "$data" --script "$script" "${extra[@]}"

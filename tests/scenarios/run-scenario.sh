#!/usr/bin/env bash
# Runs one scenario script headless in a fresh data folder; the binary adds the arguments of the
# script's "#! ARGS" first line itself. Usage: run-scenario.sh QUADTRAIL SCRIPT
set -euo pipefail
bin=$1
script=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$bin" --headless --data-dir "$data" --script "$script"

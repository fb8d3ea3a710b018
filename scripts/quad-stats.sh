#!/usr/bin/env bash
# Measures the garage's figures of every quad on the test track and writes assets/quad-stats.json:
# run it after a change to assets/quads.json or to the driving physics.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build/release --target quadtrail_driving_report -j "${JOBS:-4}" >/dev/null
build/release/bench/quadtrail_driving_report --stats assets/quad-stats.json
echo "quad-stats: assets/quad-stats.json"

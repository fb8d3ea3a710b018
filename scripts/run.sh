#!/usr/bin/env bash
# Builds the game and starts it. Arguments go to quadtrail (see README.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target quadtrail -j "$(nproc)"
exec build/release/app/quadtrail "$@"

#!/usr/bin/env bash
# Builds the game and starts it. Arguments go to quadtrail (see README.md). JOBS=N caps the
# build's parallel jobs (default: the core count).
# Only the build and runtime packages are installed: the tests' toolchain is scripts/test.sh's.
# With no display the binary itself says so and hands the game to the headless autopilot.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --run
jobs=${JOBS:-$(nproc)}
# A machine set up only to play has no GoogleTest or Google Benchmark: its build leaves the
# tests and benchmarks out (scripts/test.sh turns them back on).
if [ ! -f build/release/CMakeCache.txt ]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUADTRAIL_BUILD_TESTS=OFF \
    -DQUADTRAIL_BUILD_BENCH=OFF >/dev/null
fi
cmake --build build/release --target quadtrail -j "$jobs"
exec build/release/app/quadtrail "$@"

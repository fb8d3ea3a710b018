#!/usr/bin/env bash
# Checks the C++ layout, then builds and runs every test twice: a Release build, then an AddressSanitizer +
# UndefinedBehaviorSanitizer build; then each fuzzer for a few seconds; then the browser build's tests
# (scripts/web-test.sh: under Node and in headless Chromium). Installs what is missing first.
# JOBS=N caps the parallel build and test jobs (default: the core count).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh

jobs=${JOBS:-$(nproc)}
run_suite() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

# The tests and benchmarks are named on: a build that scripts/run.sh began leaves them out.
run_suite build/release -DCMAKE_BUILD_TYPE=Release -DQUADTRAIL_BUILD_TESTS=ON -DQUADTRAIL_BUILD_BENCH=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADTRAIL_SANITIZE=ON -DQUADTRAIL_BUILD_TESTS=ON \
  -DQUADTRAIL_BUILD_BENCH=OFF
FUZZ_BUILD_JOBS="$jobs" bash scripts/fuzz.sh 5
JOBS="$jobs" bash scripts/web-test.sh
echo "test.sh: release and sanitizer suites, the short fuzz and the browser build's tests passed"

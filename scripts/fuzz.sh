#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs each for SECONDS (default 5).
# A crash stops the script naming the input; keep it under fuzz/crashes/TARGET/ once mended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
jobs=${FUZZ_BUILD_JOBS:-$(nproc)}

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUADTRAIL_FUZZ=ON -DQUADTRAIL_BUILD_TESTS=OFF -DQUADTRAIL_BUILD_BENCH=OFF >/dev/null
targets=(level quads scenario ads command-line profile quad-stats)
cmake --build build/fuzz -j "$jobs" --target $(printf "fuzz_%s " "${targets[@]//-/_}")

work=build/fuzz/run
rm -rf "$work"
for target in "${targets[@]}"; do
  exe=build/fuzz/fuzz/fuzz_${target//-/_}
  mkdir -p "$work/$target/corpus" "$work/$target/artifacts" "$work/$target/tmp"
  seeds=(fuzz/corpus/"$target")
  [ -d fuzz/crashes/"$target" ] && seeds+=(fuzz/crashes/"$target")
  echo "fuzz.sh: $target for ${seconds}s"
  # New inputs go to the work folder: the kept corpus changes only by hand.
  if ! TMPDIR="$work/$target/tmp" "$exe" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" "${seeds[@]}" \
      >"$work/$target/log" 2>&1; then
    tail -n 40 "$work/$target/log"
    echo "fuzz.sh: $target failed; the input is in $work/$target/artifacts/" >&2
    exit 1
  fi
  grep -E "stat::number_of_executed_units" "$work/$target/log" || true
done
echo "fuzz.sh: every target ran ${seconds}s without a fault"

#!/usr/bin/env bash
# Installs the Debian packages the game needs. With no argument: everything the game, its tests
# and its benchmarks need (what scripts/test.sh uses); with --run: only what builds and runs the
# game (what scripts/run.sh uses), without the test toolchain (clang, sanitizer runtimes,
# GoogleTest, Google Benchmark, Xvfb).
# Idempotent: when everything is present it does nothing, so both README commands can call it.
set -euo pipefail

run_set=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libbullet-dev libopenal-dev libsqlite3-dev
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libglm-dev
  libglew-dev libimgui-dev libstb-dev libfreetype-dev fonts-dejavu-core
  libgl1-mesa-dri libegl1 libegl-mesa0
)
test_set=(
  dpkg-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth glslang-tools
  clang libclang-rt-14-dev clang-format
)

case "${1:-}" in
  "") packages=("${run_set[@]}" "${test_set[@]}") ;;
  --run) packages=("${run_set[@]}") ;;
  *) echo "usage: install-deps.sh [--run]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

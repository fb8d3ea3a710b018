#!/usr/bin/env bash
# Installs the Debian packages the game needs. With no argument: everything the game, its tests
# and its benchmarks need (what scripts/test.sh uses); with --run: only what builds and runs the
# game (what scripts/run.sh uses), without the test toolchain (clang, sanitizer runtimes,
# GoogleTest, Google Benchmark, Xvfb); with --web: only what builds the browser build and tests it
# in headless Chromium (scripts/web.sh), which the full set includes too.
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
# The browser build: Emscripten (its Node modules are Debian's too), the libraries' sources come
# from Debian's source packages (scripts/web-sources.sh; tcl builds SQLite's one-file form),
# GoogleTest's sources build the unit tests run under Node, and Chromium runs the page's test.
web_set=(
  cmake ninja-build emscripten dpkg-dev tcl xz-utils googletest
  nlohmann-json3-dev libspdlog-dev libfmt-dev libcli11-dev libglm-dev libstb-dev fonts-dejavu-core
  chromium
)

case "${1:-}" in
  "") packages=("${run_set[@]}" "${test_set[@]}" "${web_set[@]}") ;;
  --run) packages=("${run_set[@]}") ;;
  --web) packages=("${web_set[@]}") ;;
  *) echo "usage: install-deps.sh [--run|--web]" >&2; exit 2 ;;
esac

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

# The browser build compiles Bullet, SQLite and Dear ImGui from Debian's source packages, so the
# sources list needs deb-src entries: the machine's own deb entries, with their archives, as deb-src.
src_list=/etc/apt/sources.list.d/quadtrail-src
if [ "${1:-}" != "--run" ] && ! ls "$src_list".* >/dev/null 2>&1; then
  if [ -e /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list.sources" >/dev/null
  else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee "$src_list.list" >/dev/null
  fi
  echo "install-deps: added the archive's source packages (${src_list}.*)"
  $sudo apt-get update -q
fi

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
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

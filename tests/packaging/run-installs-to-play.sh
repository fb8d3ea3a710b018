#!/usr/bin/env bash
# scripts/run.sh on a bare machine, with apt-get, dpkg-query and cmake stood in for: it installs
# the build and runtime packages only (no test toolchain), builds with JOBS jobs, and hands its
# arguments to the game; install-deps.sh with no argument still installs everything.
# Usage: run-installs-to-play.sh SOURCE_DIR
set -euo pipefail
src=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/repo/scripts" "$root/repo/build/release/app" "$root/bin"
cp "$src/scripts/run.sh" "$src/scripts/install-deps.sh" "$root/repo/scripts/"
# Nothing is installed; what would be installed, built and run is written down instead.
cat >"$root/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
exit 1
STUB
cat >"$root/bin/apt-get" <<STUB
#!/usr/bin/env bash
[ "\$1" = install ] && printf '%s\n' "\$@" >"$root/installed"
exit 0
STUB
cat >"$root/bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
cat >"$root/bin/cmake" <<STUB
#!/usr/bin/env bash
echo "\$*" >>"$root/cmake"
STUB
cat >"$root/repo/build/release/app/quadtrail" <<STUB
#!/usr/bin/env bash
echo "\$*" >"$root/game"
STUB
chmod +x "$root/bin/"* "$root/repo/build/release/app/quadtrail"
export PATH="$root/bin:$PATH"

fail() { echo "$1"; exit 1; }
JOBS=3 bash "$root/repo/scripts/run.sh" --headless --autopilot >/dev/null
grep -qx libsdl2-dev "$root/installed" || fail "run.sh did not install SDL2"
for test_only in clang libclang-rt-14-dev clang-format libgtest-dev libgmock-dev libbenchmark-dev xvfb; do
  grep -qx "$test_only" "$root/installed" && fail "run.sh installed $test_only, which only the tests need"
done
grep -q -- "--build build/release --target quadtrail -j 3" "$root/cmake" || fail "run.sh ignored JOBS: $(cat "$root/cmake")"
grep -q -- "-DQUADTRAIL_BUILD_TESTS=OFF" "$root/cmake" || fail "run.sh's fresh build asks for the tests"
[ "$(cat "$root/game")" = "--headless --autopilot" ] || fail "run.sh passed \"$(cat "$root/game")\" to the game"

bash "$root/repo/scripts/install-deps.sh" >/dev/null
for all in libsdl2-dev clang libgtest-dev libbenchmark-dev xvfb; do
  grep -qx "$all" "$root/installed" || fail "install-deps.sh with no argument did not install $all"
done
echo "run.sh installs the packages to play, builds with JOBS jobs and passes its arguments on"

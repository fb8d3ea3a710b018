#!/usr/bin/env bash
# Unpacks the sources the browser build compiles to WebAssembly: Bullet, SQLite and Dear ImGui, from
# Debian's source packages of the versions the desktop build links, into DIR (default
# build/web-sources): DIR/bullet, DIR/imgui, and DIR/sqlite with SQLite's one-file form (sqlite3.c).
# Idempotent: a folder already unpacked is kept.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/web-sources}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

# unpack NAME PACKAGE: the source package's upstream tarball into DIR/NAME.
unpack() {
  local name=$1 package=$2
  [ -e "$dir/$name/.unpacked" ] && return 0
  local work="$dir/.download-$name"
  rm -rf "$work" "${dir:?}/$name"
  mkdir -p "$work"
  (cd "$work" && apt-get source --download-only -q "$package" >/dev/null)
  local tarball
  tarball=$(find "$work" -maxdepth 1 -name '*.orig.tar.*' | head -n 1)
  [ -n "$tarball" ] || { echo "web-sources: no upstream tarball in the source package $package" >&2; exit 1; }
  mkdir -p "$dir/$name"
  tar -xf "$tarball" -C "$dir/$name" --strip-components=1
  rm -rf "$work"
  touch "$dir/$name/.unpacked"
}

unpack bullet bullet
unpack imgui imgui
unpack sqlite sqlite3
if [ ! -e "$dir/sqlite/sqlite3.c" ]; then
  # SQLite's own make target writes the one-file form; its configure only looks at the host.
  mkdir -p "$dir/sqlite/.amalgamation"
  (cd "$dir/sqlite/.amalgamation" && ../configure -q >/dev/null && make -s sqlite3.c >/dev/null)
  cp "$dir/sqlite/.amalgamation/sqlite3.c" "$dir/sqlite/.amalgamation/sqlite3.h" "$dir/sqlite/"
fi
echo "web-sources: Bullet, Dear ImGui and SQLite are in $dir"

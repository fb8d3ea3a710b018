#!/usr/bin/env bash
# Builds the browser build into build/web/ (the page in build/web/site/) and serves it on
# http://HOST:PORT/ (default 127.0.0.1:8080; HOST=0.0.0.0 lets a phone on the same network open it).
# Installs what is missing first (scripts/install-deps.sh --web). --build-only: no server.
# JOBS=N caps the parallel build jobs (default: the core count).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --web
bash scripts/web-sources.sh
cmake --preset web >/dev/null
cmake --build build/web -j "${JOBS:-$(nproc)}"
[ "${1:-}" = "--build-only" ] && exit 0
host=${HOST:-127.0.0.1}
port=${PORT:-8080}
echo "web.sh: QuadTrail is at http://$host:$port/ (Ctrl-C stops the server)"
exec node tests/web/serve.mjs build/web/site "$host" "$port"

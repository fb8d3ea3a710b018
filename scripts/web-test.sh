#!/usr/bin/env bash
# The browser build's tests: builds it (scripts/web.sh --build-only), runs every scenario script
# and the stand-ins' unit tests under Node (ctest), then the page in headless Chromium
# (tests/web/page-test.mjs). SCREENSHOTS=DIR keeps the phone's menu and level pictures.
# JOBS=N caps the parallel build and test jobs (default: the core count).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
JOBS=$jobs bash scripts/web.sh --build-only
ctest --test-dir build/web --output-on-failure -j "$jobs"
(cd tests/web && npm ci --no-audit --no-fund --silent)
SITE=build/web/site node --test tests/web/page-test.mjs
echo "web-test.sh: the Node suite and the page test in Chromium passed"

#!/usr/bin/env bash
# The page in headless Chromium against a floor page with the same terminal that only writes
# the same text: the page's size, navigation to the first board, Enter to the next board.
# Run by hand from anywhere: bash bench/web.sh. Not part of the tests. Needs what .ci/web.sh
# needs (emscripten, nodejs, npm, chromium). Knobs: BENCH_LOADS (15), BENCH_WEB_GAMES (5).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset web > /dev/null
cmake --build --preset web > /dev/null
mkdir -p build-web/test-npm
cp web/test/package.json web/test/package-lock.json build-web/test-npm/
(cd build-web/test-npm && npm ci --no-audit --no-fund --loglevel=error > /dev/null)
NODE_PATH="$PWD/build-web/test-npm/node_modules" node bench/web.cjs build-web/ishioki.html \
  build-web/npm/node_modules/@xterm/xterm build-web/bench

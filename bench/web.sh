#!/usr/bin/env bash
# The page in headless Chromium against floor pages (no program behind them): on a desktop
# window (bench/web.cjs: the page's size, navigation to the first board, Enter to the next
# board), on a slow phone (bench/phone.cjs: open and tap to a board with the CPU slowed 6
# times, the main thread's tasks over 50 ms, layout shift, forced layouts, and a click to the
# transcript on a slow desktop), and Lighthouse's mobile report on the page served from
# 127.0.0.1 (bench/lighthouse.cjs), alone and as the served folder (build-web/site/). Run by hand from anywhere: bash bench/web.sh. Not part of
# the tests. Needs what .ci/web.sh needs (emscripten, nodejs, npm, chromium); npm fetches
# Lighthouse (bench/package-lock.json) the first time. Knobs: BENCH_LOADS (15),
# BENCH_WEB_GAMES (5), BENCH_PHONE_LOADS (7), BENCH_PHONE_ROUNDS (5).
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset web > /dev/null
cmake --build --preset web > /dev/null
cmake --build --preset web --target ishioki_page_test_packages > /dev/null
mkdir -p build-web/bench-npm
cp bench/package.json bench/package-lock.json build-web/bench-npm/
(cd build-web/bench-npm && npm ci --no-audit --no-fund --loglevel=error > /dev/null)
export NODE_PATH="$PWD/build-web/test-npm/node_modules:$PWD/build-web/bench-npm/node_modules"
node bench/web.cjs build-web/ishioki.html build-web/npm/node_modules/@xterm/xterm build-web/bench
node bench/phone.cjs build-web/ishioki.html build-web/npm/node_modules/@xterm/xterm build-web/bench
node bench/lighthouse.cjs build-web/ishioki.html build-web/bench
node bench/lighthouse.cjs build-web/site build-web/bench/site

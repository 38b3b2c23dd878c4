#!/usr/bin/env bash
# The WebAssembly build (build-web/): the Node entry through the Linux build's end-to-end,
# pseudo-terminal and tmux tests, then the page in a real headless Chromium. Installs
# nothing itself (see install-deps.sh); npm fetches the pinned packages of web/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --workflow --preset web

# The Linux build's tests of the program against `node build-web/ishioki.cjs` (the node
# preset): the same exact bytes and exit statuses through files and pipes, every statement
# on screen at once on a terminal, the board in line in tmux, where the Node entry writes
# UTF-8 with the fillers, the stream faults with the numbers Linux gives (the inputs of any
# size are the shared console layer's, and the native run covers them), and the locale rule
# for a terminal on a pseudo-terminal.
cmake --workflow --preset node

# The page in Debian's Chromium, headless, from file://, driven by puppeteer-core (pinned in
# web/test/package-lock.json; it downloads no browser). It leaves a screenshot of a game in
# build-web/page-*.png (the README's doc/ishioki-web-*.png are two of them).
mkdir -p build-web/test-npm
cp web/test/package.json web/test/package-lock.json build-web/test-npm/
(cd build-web/test-npm && npm ci --no-audit --no-fund --loglevel=error)
NODE_PATH="$PWD/build-web/test-npm/node_modules" \
  node web/test/page-test.cjs build-web/ishioki.html build-web

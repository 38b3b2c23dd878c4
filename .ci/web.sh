#!/usr/bin/env bash
# The WebAssembly build (build-web/): the Node entry through the Linux build's end-to-end,
# pseudo-terminal and tmux tests, then the page in Chromium, Firefox and WebKit. Installs
# nothing itself (see install-deps.sh); npm fetches the pinned packages of web/.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset web
cmake --build --preset web

# The Linux build's runners against `node build-web/ishioki.cjs`: the same exact bytes and
# exit statuses through files and pipes, every statement on screen at once on a terminal,
# and the board in line in tmux, where the Node entry writes UTF-8 with the fillers.
cmake --preset default > /dev/null
cmake --build --preset default --target ishioki_e2e_tests ishioki_pty_tests ishioki_terminal_tests
export ISHIOKI_COMMAND="node $PWD/build-web/ishioki.cjs" ISHIOKI_MODULE=ishioki
build/tests/ishioki_e2e_tests --gtest_brief=1
build/tests/ishioki_pty_tests --gtest_brief=1
build/tests/ishioki_terminal_tests --gtest_filter='TerminalTmuxTest.*' --gtest_brief=1

# The page's checks (ctest in build-web): the unit tests of its modules under node's test
# runner; the version and notices it shows (cmake/web-tests.cmake); the browser
# test in Debian's Chromium, headless, from file://; a whole game in Chromium, Firefox ESR and
# WebKitGTK's MiniBrowser (under Xvfb). puppeteer-core and axe-core are pinned in
# web/test/package-lock.json (no browser is downloaded). The tests leave screenshots in
# build-web/page-*.png and engine-*.png (the README's doc/ishioki-web-phone.png is
# page-phone-360.png and doc/ishioki-web-desktop.png page-desktop-terminal.png).
ctest --preset web

# The stream faults against the Node entry, with the numbers Linux gives (the inputs of any
# size are the shared console layer's, and the native run covers them), and the locale rule
# for a terminal on a pseudo-terminal.
cmake --build --preset default --target ishioki_fault_tests
build/tests/fault/ishioki_fault_tests --gtest_filter='-HugeInput.*' --gtest_brief=1
build/tests/ishioki_terminal_tests --gtest_brief=1 \
  --gtest_filter='TerminalPtyTest.Utf8*:TerminalPtyTest.ShiftJis*:TerminalPtyTest.Files*'

#!/usr/bin/env bash
# The WebAssembly build (build-web/): the page in Chromium, Firefox and WebKit, then the Node
# entry through the Linux build's end-to-end, pseudo-terminal and tmux tests. Installs
# nothing itself (see install-deps.sh); npm fetches the pinned packages of web/.
set -euo pipefail
cd "$(dirname "$0")/.."

# The page and its checks (ctest in build-web): the unit tests of its modules under node's
# test runner; the version and notices it shows (cmake/web-tests.cmake); the browser test in
# Debian's Chromium, headless, from file://; how the board looks and reads at six screens
# and its stones' contrast in light, dark and forced colours in each engine (look-test.cjs);
# a whole game, and a game kept over a reload with undo, new game, a double tap and slips in
# the terminal (play-test.cjs), and a game that outlives its tab, with its moves and the
# rules (return-test.cjs), in Chromium, Firefox ESR and WebKitGTK's MiniBrowser (under
# Xvfb); the served folder (build-web/site/) from a server on 127.0.0.1 in Chromium:
# installable, playing offline, and a new build's notice. puppeteer-core and axe-core are
# pinned in web/test/package-lock.json (no browser is downloaded). The tests leave
# screenshots in build-web/page-*.png, look-*.png, engine-*.png and return-*.png (doc/web.md's
# doc/ishioki-web-phone.png is page-phone-360.png, doc/ishioki-web-desktop.png
# page-desktop-terminal.png and doc/ishioki-web-rules.png return-chromium-rules.png).
cmake --workflow --preset web

# The Linux build's tests of the program against `node build-web/ishioki.cjs` (the node
# preset): the same exact bytes and exit statuses through files and pipes, every statement
# on screen at once on a terminal, the board in line in tmux, where the Node entry writes
# UTF-8 with the fillers, the stream faults with the numbers Linux gives (the inputs of any
# size are the shared console layer's, and the native run covers them), and the locale rule
# for a terminal on a pseudo-terminal.
cmake --workflow --preset node

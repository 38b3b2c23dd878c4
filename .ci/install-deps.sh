#!/usr/bin/env bash
# Installs with apt-get whatever a fresh Debian 12 machine lacks for the checks in .ci/run.
set -euo pipefail

# package : a file that shows it is installed
wanted=(
  "cmake:/usr/bin/cmake"
  "ninja-build:/usr/bin/ninja"
  "g++:/usr/bin/g++"
  "clang-format:/usr/bin/clang-format"
  "libgtest-dev:/usr/include/gtest/gtest.h"
  "g++-mingw-w64-x86-64-posix:/usr/bin/x86_64-w64-mingw32-g++-posix"
  "googletest:/usr/src/googletest/CMakeLists.txt"
  "wine64:/usr/lib/wine/wine64"
  "groff-base:/usr/bin/groff"  # renders the manual page in the install test
  "tmux:/usr/bin/tmux"  # the board seen in a real terminal emulator
  "python3-pyte:/usr/lib/python3/dist-packages/pyte/__init__.py"  # a terminal's screen, read
  "locales:/usr/share/i18n/charmaps/EUC-JP.gz"  # sources for Shift_JIS and EUC-JP test locales
  "clang:/usr/bin/clang++"  # the fuzzer's compiler
  "libclang-rt-14-dev:/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a"
  "valgrind:/usr/bin/valgrind"  # memcheck of end-to-end transcripts
  "git:/usr/bin/git"  # the release's source tarball (git archive)
  "dpkg-dev:/usr/bin/dpkg-buildpackage"  # the Debian package, built from debian/
  "debhelper:/usr/bin/dh"
  "devscripts:/usr/bin/hardening-check"  # the packaged program's hardening, read back
  "lintian:/usr/bin/lintian"
  "desktop-file-utils:/usr/bin/desktop-file-validate"  # the desktop entry, validated
  "appstream:/usr/bin/appstreamcli"  # the metainfo, validated
  "appstream-compose:/usr/libexec/appstreamcli-compose"  # ... and composed into a catalog
  "mmdebstrap:/usr/bin/mmdebstrap"  # a clean chroot for the autopkgtests
  "autopkgtest:/usr/bin/autopkgtest"
  "icoutils:/usr/bin/icotool"  # the Windows program's icon, read back
  "mandoc:/usr/bin/mandoc"  # the manual page linted in the install test
  "man-db:/usr/bin/man"  # man -w finds the installed package's page
  "zip:/usr/bin/zip"  # the release's Windows zip, packed without owners or extra times
  "unzip:/usr/bin/unzip"  # the Windows zip unpacked as a player would
  "faketime:/usr/bin/faketime"  # a second release, a year later by its clock
  "diffoscope-minimal:/usr/bin/diffoscope"  # what differs when two releases do
  "emscripten:/usr/bin/emcc"  # the WebAssembly build: the page and the Node entry
  "nodejs:/usr/bin/node"
  "npm:/usr/bin/npm"  # the page's terminal and the browser tests' driver, from web/
  "chromium:/usr/bin/chromium"  # the page played in a real browser
  "firefox-esr:/usr/bin/firefox-esr"  # the page played in Firefox, through WebDriver BiDi
  "webkit2gtk-driver:/usr/bin/WebKitWebDriver"  # ... and in WebKit (WebKitGTK's MiniBrowser)
  "libwebkit2gtk-4.1-0:/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
  "xvfb:/usr/bin/Xvfb"  # the X display MiniBrowser needs
  "locales:/usr/share/i18n/locales/ja_JP"  # the locale WebKit takes its languages from (localedef)
  "python3:/usr/bin/python3"  # the sources' checks (function size, the map in HACKING.md)
  # The page's own font, cut down from BIZ UDGothic by fontTools at build time (WOFF2: brotli)
  "fonts-morisawa-bizud-gothic:/usr/share/fonts/truetype/bizud-gothic/BIZUDGothic-Regular.ttf"
  "python3-fonttools:/usr/lib/python3/dist-packages/fontTools/subset/__init__.py"
  "python3-brotli:/usr/share/doc/python3-brotli/copyright"
  "fonts-dejavu-core:/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"  # a phone's Latin font alone
)

missing=()
for entry in "${wanted[@]}"; do
  [ -e "${entry#*:}" ] || missing+=("${entry%%:*}")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

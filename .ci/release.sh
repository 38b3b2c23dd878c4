#!/usr/bin/env bash
# The release as players get it: `cmake --workflow --preset release` writes dist/, and each
# artifact is checked the way it is used. The Debian package is linted, installed with
# dpkg, played and purged (so this runs as root, as CI does); the Windows zip is unpacked
# and played under Wine; the source tarball is built and fully tested in a fresh folder;
# the checksums are verified. Installs nothing itself (see install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "release check: $*" >&2
  exit 1
}
lap() {
  echo "release check: $1 took $((SECONDS - lap_start)) s"
  lap_start=$SECONDS
}
lap_start=$SECONDS

version=$(sed -n 's/^project(ishioki VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"
deb="dist/ishioki_${version}_amd64.deb"
zip="dist/ishioki-${version}-windows-x86_64.zip"
tarball="dist/ishioki-${version}.tar.gz"

work=$(mktemp -d)
installed=no
cleanup() {
  if [ "$installed" = yes ]; then dpkg --purge ishioki > /dev/null || true; fi
  if [ -n "${WINEPREFIX:-}" ]; then /usr/lib/wine/wineserver -k || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cmake --workflow --preset release
lap "cmake --workflow --preset release"

# The expected output of tests/install/one_game.txt, and the transcript runner, from the
# tests of the Linux build.
cmake --preset default > /dev/null
cmake --build --preset default --target ishioki_expected_game ishioki_e2e_tests
build/tests/ishioki_expected_game > "$work/one_game.expected"

# ---- Checksums: every artifact, and nothing else, listed and matching -----------------------
(cd dist && sha256sum -c SHA256SUMS)
listed=$(sed 's/^[0-9a-f]*  //' dist/SHA256SUMS | sort)
present=$(find dist -maxdepth 1 -type f ! -name SHA256SUMS -printf '%f\n' | sort)
[ "$listed" = "$present" ] || fail "SHA256SUMS lists \"$listed\", dist/ has \"$present\""
for artifact in "$deb" "$zip" "$tarball"; do
  [ -f "$artifact" ] || fail "no $artifact"
done
ls -l dist/

# ---- The Debian package ----------------------------------------------------------------------
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$deb is not version $version"
lintian --fail-on error,warning "$deb"

# A container image may keep dpkg from unpacking manual pages (path-exclude in
# /etc/dpkg/dpkg.cfg.d/); the page the package ships is unpacked all the same, since it is
# what is checked here.
dpkg --path-include=/usr/share/man/man6/ishioki.6.gz -i "$deb"
installed=yes

[ "$(command -v ishioki || true)" = /usr/games/ishioki ] ||
  echo "note: /usr/games is not on this PATH; a player's login shell on Debian has it"
[ "$(/usr/games/ishioki --version)" = "ishioki $version" ] ||
  fail "/usr/games/ishioki --version says \"$(/usr/games/ishioki --version)\""

# A whole game through pipes (cat on both sides, so that neither end is a file), byte for
# byte, then every transcript of the tests.
cat tests/install/one_game.txt | /usr/games/ishioki | cat > "$work/deb_game.out"
cmp "$work/deb_game.out" "$work/one_game.expected" || fail "the installed game's output differs"
ISHIOKI_COMMAND=/usr/games/ishioki build/tests/ishioki_e2e_tests --gtest_brief=1

[ "$(man -w ishioki)" = /usr/share/man/man6/ishioki.6.gz ] ||
  fail "man -w ishioki finds \"$(man -w ishioki 2>&1)\""
LC_ALL=C.UTF-8 MANWIDTH=80 man ishioki > "$work/man.txt" 2> "$work/man.err"
if [ -s "$work/man.err" ] || ! grep -qE "MIT +License" "$work/man.txt"; then
  fail "the manual page does not render cleanly with its license: $(cat "$work/man.err")"
fi

# Purged, the package leaves nothing behind: each of its files is gone, and each of its
# directories too unless something else still lives there.
dpkg -L ishioki > "$work/deb.list"
dpkg --purge ishioki
installed=no
if dpkg-query -W ishioki > /dev/null 2>&1; then fail "dpkg still knows ishioki after --purge"; fi
while read -r path; do
  if [ -d "$path" ]; then
    [ -n "$(ls -A "$path")" ] || dpkg -S "$path" > /dev/null 2>&1 ||
      fail "purge left the empty directory $path"
  elif [ -e "$path" ] || [ -L "$path" ]; then
    fail "purge left $path"
  fi
done < "$work/deb.list"
lap "the Debian package"

# ---- The web page: it names the license ------------------------------------------------------
page="dist/ishioki-${version}.html"
[ -f "$page" ] || fail "no $page"
grep -q "MIT License" "$page" || fail "$page does not name the license"

# ---- The Windows zip -------------------------------------------------------------------------
folder="ishioki-${version}-windows-x86_64"
[ "$(unzip -Z1 "$zip" | sort)" = "$(printf '%s\n' "$folder/LICENSE.txt" "$folder/README.txt" \
  "$folder/ishioki.exe")" ] || fail "$zip holds: $(unzip -Z1 "$zip")"
unzip -q "$zip" -d "$work/zip"
unpacked="$work/zip/$folder"
for text in README.txt LICENSE.txt; do
  if LC_ALL=C grep -q $'[^\r]$\|^$' "$unpacked/$text" ||
    [ "$(tail -c 1 "$unpacked/$text" | od -An -tx1)" != " 0a" ]; then
    fail "$text has a line that does not end in CR LF"
  fi
done
tr -d '\r' < "$unpacked/LICENSE.txt" | cmp - LICENSE || fail "LICENSE.txt is not LICENSE"

# A fresh prefix, its server kept running so that each start after the first is quick.
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p
/usr/lib/wine/wine64 wineboot -i 2> /dev/null
[ "$(/usr/lib/wine/wine64 "$unpacked/ishioki.exe" --version | tr -d '\r')" = "ishioki $version" ] ||
  fail "ishioki.exe --version is not \"ishioki $version\""
# The same game through pipes.
cat tests/install/one_game.txt | /usr/lib/wine/wine64 "$unpacked/ishioki.exe" | cat > "$work/zip_game.out"
cmp "$work/zip_game.out" "$work/one_game.expected" || fail "ishioki.exe's output differs"
lap "the Windows zip"

# ---- The source tarball: only sources, and the README's test command passes in it -----------
tar -tzf "$tarball" > "$work/tarball.list"
if grep -v "^ishioki-${version}/" "$work/tarball.list" ||
  grep -E "^ishioki-${version}/(build[^/]*|dist)/" "$work/tarball.list"; then
  fail "$tarball holds more than the sources in ishioki-${version}/"
fi
grep -qx "ishioki-${version}/LICENSE" "$work/tarball.list" || fail "$tarball has no LICENSE"
tar -xzf "$tarball" -C "$work"
(cd "$work/ishioki-${version}" && cmake --workflow --preset test)
lap "the source tarball's build and tests"

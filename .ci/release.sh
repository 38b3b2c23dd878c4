#!/usr/bin/env bash
# The release as players and distributions get it: `cmake --workflow --preset release` writes
# dist/, and each artifact is checked the way it is used. The source tarball is unpacked and
# built by dpkg-buildpackage as `nobody` with no SHELL, every test run, the result linted,
# its metainfo validated and composed into a software centre's catalog and its hardening
# read; its autopkgtests are run by autopkgtest in a clean chroot that mmdebstrap makes (so
# with only their own dependencies: no nodejs); the release's Debian package is installed
# with dpkg, played and purged (so this runs as root, as CI does); the Windows zip is
# unpacked and played under Wine, its notices, the program's version resource and its icon
# read; the checksums are verified. Then the release is made again and compared byte for byte with the first: from a
# fresh clone with core.autocrlf=true beside stale build folders, at another path under
# another umask, time zone, locale and clock; from the unpacked source tarball imported into
# a new git repository; and from the unpacked tarball with no git on the PATH. Last, the
# page's version and notices. Installs nothing itself (see install-deps.sh).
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

commit=$(git rev-parse HEAD)
version=$(sed -n 's/^project(ishioki VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt's project()"
# The Debian package's version: upstream's own revision, below a distribution's first.
deb_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
case "$deb_version" in
  "$version"-0~upstream[0-9]*) ;;
  *) fail "debian/changelog's version $deb_version is not $version-0~upstream<n>" ;;
esac
deb="dist/ishioki_${deb_version}_amd64.deb"
zip="dist/ishioki-${version}-windows-x86_64.zip"
tarball="dist/ishioki-${version}.tar.gz"
web_zip="dist/ishioki-${version}-web.zip"

work=$(mktemp -d)
chmod 755 "$work"  # nobody builds the Debian package in here
installed=no
chroot_made=""
cleanup() {
  if [ -n "$chroot_made" ]; then kill "$chroot_made" 2> /dev/null || true; wait "$chroot_made" || true; fi
  if [ "$installed" = yes ]; then dpkg --purge ishioki > /dev/null || true; fi
  if [ -n "${WINEPREFIX:-}" ]; then /usr/lib/wine/wineserver -k || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The chroot the autopkgtests run in, made meanwhile: the host's release, bare but for apt
# (and apt-utils, with which autopkgtest hands the package to apt), from deb.debian.org with
# its updates and security suites; its package lists kept for autopkgtest. Made, and later
# used, in a mount namespace of its own, so that nothing it mounts outlives it or is seen by
# the rm of the cleanup.
chroot="$work/chroot"
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
unshare --mount --propagation private mmdebstrap --variant=apt --include=apt-utils \
  --skip=cleanup/apt/lists "$suite" "$chroot" > "$work/mmdebstrap.log" 2>&1 &
chroot_made=$!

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
for artifact in "$deb" "$zip" "$tarball" "$web_zip"; do
  [ -f "$artifact" ] || fail "no $artifact"
done
ls -l dist/
[ "$(stat -c %a dist)" = 755 ] || fail "dist/ is not 0755"
odd=$(find dist -type f ! -perm 0644)
[ -z "$odd" ] || fail "not 0644 in dist/: $odd"

# ---- The Debian package, built from the tarball as a distribution builds it ----------------
# By an unprivileged user whose login shell is nologin, with SHELL unset, in a folder it owns,
# with the tarball as its .orig.tar.gz: the source package and the binary one, a plain
# dpkg-buildpackage with no option but unsigned; every test runs, and passes. Its .deb is
# the release's to the byte: Debian's own route rebuilds the release.
debian_build="$work/debian-build"
mkdir "$debian_build"
tar -xzf "$tarball" -C "$debian_build"
cp "$tarball" "$debian_build/ishioki_${version}.orig.tar.gz"
chown -R nobody:nogroup "$debian_build"
(
  cd "$debian_build/ishioki-${version}"
  env -u SHELL -u SOURCE_DATE_EPOCH HOME=/nonexistent \
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
    dpkg-buildpackage -us -uc > "$work/dpkg-buildpackage.log" 2>&1 ||
    { tail -n 80 "$work/dpkg-buildpackage.log"; exit 1; }
) || fail "dpkg-buildpackage as nobody failed on the unpacked tarball"
grep -E "tests passed|tests failed" "$work/dpkg-buildpackage.log"
grep -q "^100% tests passed" "$work/dpkg-buildpackage.log" || fail "not every test ran and passed"
# Each hardening flag once on every compiler and linker command line, though both
# dpkg-buildflags and the build's own hardening ask for most of them.
grep -F '/usr/bin/c++ ' "$work/dpkg-buildpackage.log" > "$work/command-lines" ||
  fail "no compiler command line in the build's log"
for flag in -fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2 \
  -Wl,-z,relro -Wl,-z,now; do
  awk -v flag="$flag" '{ n = 0; for (i = 1; i <= NF; i++) n += $i == flag; if (n > 1) bad = 1 }
    END { exit bad }' "$work/command-lines" || fail "$flag is given twice on a command line"
done
if ! cmp "$debian_build/ishioki_${deb_version}_amd64.deb" "$deb"; then
  diffoscope --text - "$debian_build/ishioki_${deb_version}_amd64.deb" "$deb" | head -n 200 || true
  fail "a plain dpkg-buildpackage of the tarball does not give the release's $deb"
fi
# The source package (.dsc) and the binary one, both in the .changes; and the release's.
lintian -I --pedantic --fail-on error,warning "$debian_build/ishioki_${deb_version}_amd64.changes"
lintian -I --pedantic --fail-on error,warning "$deb"
# The desktop entry and the metainfo, as the package installs them.
dpkg-deb -x "$deb" "$work/deb-files"
said=$(desktop-file-validate "$work/deb-files/usr/share/applications/"*.desktop 2>&1) &&
  [ -z "$said" ] || fail "desktop-file-validate on the package's desktop entry: $said"
# The metainfo validated, and composed into a software centre's catalog as a distribution's
# archive does: nothing said of it but two notes that stay while the project has no domain of
# its own and Debian 12's AppStream (0.16) is older than the <developer> of AppStream 1.0.
appstream_notes() {
  sed 's/\x1b\[[0-9;]*m//g' | grep -E '^ *[EWIP]: ' |
    grep -vE '^ *I: (invalid\.ishioki\.ishioki:[0-9]+: )?(asv-)?(cid-maybe-not-rdns|unknown-tag)( |$)' ||
    true
}
metainfo=("$work/deb-files/usr/share/metainfo/"*.metainfo.xml)
said=$(appstreamcli validate --pedantic --no-net "${metainfo[@]}" 2>&1) ||
  fail "appstreamcli validate finds the package's metainfo wanting: $said"
[ -z "$(appstream_notes <<< "$said")" ] || fail "appstreamcli validate says: $said"
said=$(appstreamcli compose --no-net --print-report=short --origin=ishioki \
  --result-root="$work/catalog" "$work/deb-files" 2>&1) || fail "appstreamcli compose failed: $said"
[ -z "$(appstream_notes <<< "$said")" ] || fail "appstreamcli compose says: $said"
zcat "$work/catalog/usr/share/swcatalog/xml/ishioki.xml.gz" > "$work/catalog.xml"
for line in '<component type="console-application">' '<name xml:lang="ja">石置き</name>' \
  '<icon type="cached" width="64" height="64">invalid.ishioki.ishioki.png</icon>' \
  '<icon type="cached" width="128" height="128">invalid.ishioki.ishioki.png</icon>' \
  '<color type="primary" scheme_preference="dark">'; do
  grep -qF "$line" "$work/catalog.xml" || fail "the composed catalog lacks $line"
done
[ -s "$work/catalog/usr/share/swcatalog/icons/ishioki/64x64/invalid.ishioki.ishioki.png" ] ||
  fail "the composed catalog holds no icon of 64 pixels"
lap "the Debian package built from the tarball as nobody, its tests and lintian"

[ "$(dpkg-deb -f "$deb" Version)" = "$deb_version" ] || fail "$deb is not version $deb_version"
dpkg-deb -c "$deb"
# Hardened: PIE, stack protector, RELRO and BIND_NOW. (_FORTIFY_SOURCE is on, but the
# program has no call that it checks: hardening-check finds "only unprotected functions".)
hardening-check "$work/deb-files/usr/games/ishioki" | tee "$work/hardening" || true
for line in "Position Independent Executable: yes" "Stack protected: yes" \
  "Read-only relocations: yes" "Immediate binding: yes"; do
  grep -qF "$line" "$work/hardening" || fail "hardening-check does not say \"$line\""
done

# A plain configure, as a distribution other than Debian runs one, takes the builder's
# CPPFLAGS, CXXFLAGS and LDFLAGS, and the hardening adds to them.
CPPFLAGS=-DFROM_CPPFLAGS CXXFLAGS="-O2 -DFROM_CXXFLAGS" LDFLAGS=-Wl,--as-needed \
  cmake -S . -B "$work/plain" -G Ninja -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
  -DISHIOKI_HARDENING=ON > /dev/null
for flag in -DFROM_CPPFLAGS -DFROM_CXXFLAGS -fstack-protector-strong; do
  grep -q -- "$flag" "$work/plain/compile_commands.json" || fail "a plain configure drops $flag"
done
grep -q -- "--as-needed.*-z,now" "$work/plain/build.ninja" || fail "a plain configure drops LDFLAGS"

# A plain configure with no option reaches no network: on a machine with none, and npm's
# cache empty, as a distribution's build machine has them, the tests that need npm's
# packages are skipped, saying why, and none fails.
mkdir "$work/empty-npm-cache"
unshare --net env npm_config_cache="$work/empty-npm-cache" sh -c \
  'cmake -S . -B "$1" -G Ninja > /dev/null && ctest --test-dir "$1" -L page -V' sh \
  "$work/offline" > "$work/offline.log" 2>&1 ||
  { tail -n 40 "$work/offline.log"; fail "the page's tests fail with no network and no option"; }
grep -F "skipped: " "$work/offline.log"
# ... in one line each, without npm's own error, and with no log of npm's left behind.
! grep -E "ENOTCACHED|request to" "$work/offline.log" || fail "npm's error is in the offline log"
[ -z "$(find "$work/empty-npm-cache" -path '*_logs*' -type f)" ] || fail "npm wrote a log file"
for test in page_unit_packages page.units; do
  grep -qE "^\s+[0-9]+ - $test \(Skipped\)" "$work/offline.log" ||
    fail "$test is not skipped with no network and no option: $(tail -n 20 "$work/offline.log")"
done

# A container image may keep dpkg from unpacking manual pages (path-exclude in
# /etc/dpkg/dpkg.cfg.d/); the page the package ships is unpacked all the same, since it is
# what is checked here.
dpkg --path-include=/usr/share/man/man6/ishioki.6.gz -i "$deb"
installed=yes

# The package's own tests (debian/tests), run by autopkgtest as Debian's CI runs them: from
# the source package, in the clean chroot, where apt installs the package and each test's
# dependencies alone (the build dependencies for piped-game: no nodejs), and any output on
# standard error fails a test that does not allow it.
wait "$chroot_made" || { tail -n 30 "$work/mmdebstrap.log"; fail "mmdebstrap could not make the chroot"; }
chroot_made=""
if ! unshare --mount --propagation private sh -c 'mount -t proc proc "$1/proc" &&
  mount --rbind /dev "$1/dev" && shift && exec autopkgtest "$@"' sh "$chroot" \
  --output-dir "$work/autopkgtest" "$deb" "$debian_build/ishioki_${deb_version}.dsc" -- chroot "$chroot" \
  > "$work/autopkgtest.log" 2>&1; then
  tail -n 60 "$work/autopkgtest.log"
  fail "autopkgtest failed in a clean chroot (its log: autopkgtest.log)"
fi
cat "$work/autopkgtest/summary"
if grep -qE '^(nodejs|npm)\s' "$work/autopkgtest/piped-game-packages"; then
  fail "piped-game ran with nodejs: it no longer shows a test machine without it"
fi

[ "$(command -v ishioki || true)" = /usr/games/ishioki ] ||
  echo "note: /usr/games is not on this PATH; a player's login shell on Debian has it"
[ "$(/usr/games/ishioki --version)" = "ishioki $version" ] ||
  fail "/usr/games/ishioki --version says \"$(/usr/games/ishioki --version)\""

# Every transcript of the tests.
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

# ---- The Windows zip -------------------------------------------------------------------------
folder="ishioki-${version}-windows-x86_64"
unzip -l "$zip"
[ "$(unzip -Z1 "$zip")" = "$(printf '%s\n' "$folder/LICENSE.txt" "$folder/README.txt" \
  "$folder/THIRD-PARTY-NOTICES.txt" "$folder/ishioki.exe")" ] || fail "$zip holds: $(unzip -Z1 "$zip")"
unzip -q "$zip" -d "$work/zip"
unpacked="$work/zip/$folder"
# README.txt and LICENSE.txt are ASCII, which every code page and Notepad show; the notices
# UTF-16LE with its byte order mark (their names have letters that code page 932 lacks), read
# here in UTF-8.
for text in README.txt LICENSE.txt; do
  LC_ALL=C grep -qP '[^\x00-\x7f]' "$unpacked/$text" && fail "$text is not ASCII"
  cp "$unpacked/$text" "$work/$text.utf-8"
done
[ "$(head -c 2 "$unpacked/THIRD-PARTY-NOTICES.txt" | od -An -tx1)" = " ff fe" ] ||
  fail "THIRD-PARTY-NOTICES.txt does not start with UTF-16LE's byte order mark"
iconv -f UTF-16 -t UTF-8 "$unpacked/THIRD-PARTY-NOTICES.txt" > "$work/THIRD-PARTY-NOTICES.txt.utf-8" ||
  fail "THIRD-PARTY-NOTICES.txt is not UTF-16"
# Each line of the quoted copyright file with a letter beyond ASCII is there letter for letter.
LC_ALL=C grep -P '[^\x00-\x7f]' /usr/share/doc/mingw-w64-x86-64-dev/copyright |
  while IFS= read -r line; do
    grep -qF -- "$line" "$work/THIRD-PARTY-NOTICES.txt.utf-8" ||
      fail "THIRD-PARTY-NOTICES.txt does not quote \"$line\" letter for letter"
  done
for text in README.txt LICENSE.txt THIRD-PARTY-NOTICES.txt; do
  if LC_ALL=C grep -q $'[^\r]$\|^$' "$work/$text.utf-8" ||
    [ "$(tail -c 1 "$work/$text.utf-8" | od -An -tx1)" != " 0a" ]; then
    fail "$text has a line that does not end in CR LF"
  fi
done
tr -d '\r' < "$unpacked/LICENSE.txt" | cmp - LICENSE || fail "LICENSE.txt is not LICENSE"
# The notices of each library linked into the program, with its license.
for words in "MinGW-w64 runtime" "winpthreads" "mingw-w64-libraries/winpthreads/*" \
  "License: ZPL-2.1" "libstdc++" "libgcc" "GCC RUNTIME LIBRARY EXCEPTION" \
  "/usr/share/doc/mingw-w64-x86-64-dev/copyright" "/usr/share/doc/gcc-mingw-w64-base/copyright"; do
  grep -qF "$words" "$work/THIRD-PARTY-NOTICES.txt.utf-8" ||
    fail "THIRD-PARTY-NOTICES.txt lacks \"$words\""
done

# What the program says of itself in Explorer: its version resource and its icon.
x86_64-w64-mingw32-windres -i "$unpacked/ishioki.exe" -J coff -O rc > "$work/exe.rc"
grep -E 'VALUE "[A-Za-z]+",' "$work/exe.rc"
for value in "\"FileVersion\", \"$version\"" "\"ProductVersion\", \"$version\"" \
  '"ProductName", "ishioki"' '"OriginalFilename", "ishioki.exe"' \
  "\"LegalCopyright\", \"$(grep -m1 '^Copyright ' LICENSE)"; do
  grep -qF "VALUE $value" "$work/exe.rc" || fail "ishioki.exe's version resource lacks $value"
done
grep -q '^/\* Type: group icon' "$work/exe.rc" || fail "ishioki.exe has no icon"
# The icon at each size Windows asks for, up to Explorer's extra-large 256 pixels, stored as
# a PNG (the drawing's own 256-pixel PNG) as Windows expects at that size.
wrestool -x -t 14 "$unpacked/ishioki.exe" > "$work/exe.ico"
icotool -l "$work/exe.ico"
sizes=$(icotool -l "$work/exe.ico" | sed -n 's/.* --width=\([0-9]*\) --height=\1 .*/\1/p' | xargs)
[ "$sizes" = "16 24 32 48 64 256" ] || fail "ishioki.exe's icon has the sizes \"$sizes\""
wrestool -x --raw -t 3 -n 6 "$unpacked/ishioki.exe" | cmp - packaging/icons/256x256/ishioki.png ||
  fail "ishioki.exe's 256-pixel icon is not the PNG of packaging/icons/256x256"

# A fresh prefix, its server kept running so that each start after the first is quick.
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p
/usr/lib/wine/wine64 wineboot -i 2> /dev/null
said=$(/usr/lib/wine/wine64 "$unpacked/ishioki.exe" --version 2> "$work/version.err" | tr -d '\r') ||
  true
[ "$said" = "ishioki $version" ] ||
  fail "ishioki.exe --version said \"$said\", not \"ishioki $version\"; its standard error: $(cat "$work/version.err")"
# The same game through pipes.
cat tests/install/one_game.txt | /usr/lib/wine/wine64 "$unpacked/ishioki.exe" | cat > "$work/zip_game.out"
cmp "$work/zip_game.out" "$work/one_game.expected" || fail "ishioki.exe's output differs"
lap "the Windows zip"

# ---- The source tarball: only sources, with the texts that name upstream ------------------
tar -tzf "$tarball" > "$work/tarball.list"
if grep -v "^ishioki-${version}/" "$work/tarball.list" ||
  grep -E "^ishioki-${version}/(build[^/]*|dist)/" "$work/tarball.list"; then
  fail "$tarball holds more than the sources in ishioki-${version}/"
fi
for text in LICENSE AUTHORS NEWS debian/control; do
  grep -qx "ishioki-${version}/$text" "$work/tarball.list" || fail "$tarball has no $text"
done
# It names its commit and time, for a release made from it.
[ "$(tar -xOzf "$tarball" "ishioki-${version}/packaging/source-commit")" = "$commit" ] ||
  fail "$tarball does not name the commit $commit in packaging/source-commit"
[ "$(tar -xOzf "$tarball" "ishioki-${version}/packaging/source-date-epoch")" = \
  "$(git log -1 --format=%ct "$commit")" ] ||
  fail "$tarball does not carry the commit's time in packaging/source-date-epoch"
# Owned by root, writable by the owner alone, whatever umask made the release.
tar -tvzf "$tarball" | awk '$1 !~ /^[-d]rw[-x]r-[-x]r-[-x]$/ || $2 != "root/root"' > "$work/odd_modes"
[ ! -s "$work/odd_modes" ] || fail "$tarball has entries of other modes or owners: $(head "$work/odd_modes")"

# ---- Reproducible: the same commit, released again elsewhere, gives the same bytes ---------
# Compares the artifacts and SHA256SUMS of dist/ with those of another release: cmp first,
# diffoscope on any that differ.
same_release() {
  local other=$1 what=$2 name differ=no
  for name in $(sed 's/^[0-9a-f]*  //' "$other/SHA256SUMS") SHA256SUMS; do
    if ! cmp "dist/$name" "$other/$name"; then
      differ=yes
      if command -v diffoscope > /dev/null; then
        diffoscope --text - "dist/$name" "$other/$name" | head -n 200 || true
      fi
    fi
  done
  if [ "$differ" = yes ]; then
    fail "the release $what differs from dist/"
  fi
  echo "release check: the release $what equals dist/"
}

# Runs the release in a folder, its log kept, in the background.
release_in() {
  local dir=$1 log=$2
  shift 2
  (cd "$dir" && "$@" cmake --workflow --preset release > "$log" 2>&1 ||
    { tail -n 50 "$log"; exit 1; }) &
}

# A fresh clone whose git writes CR LF line ends (core.autocrlf=true), at another path,
# beside a build-web configured for Debug and a build-release-windows configured with other
# flags, released under umask 002 in another time zone and locale, with the clock more than
# a year on (faketime, when installed). npm takes the page's terminal from its cache where
# it can: a clock a year on may fail the registry's certificate.
clone="$work/another/path/to/ishioki"
git -c core.autocrlf=true clone -q --no-hardlinks . "$clone"
git -C "$clone" config core.autocrlf true
git -C "$clone" checkout -q "$commit"
(
  cd "$clone"
  cmake --preset web -DCMAKE_BUILD_TYPE=Debug > /dev/null
  cmake --preset release-windows -DCMAKE_CXX_FLAGS=-O0 > /dev/null
)
later=()
if command -v faketime > /dev/null; then later=(faketime -f +400d); fi
release_in "$clone" "$work/clone.log" bash -c 'umask 002 && exec "$@"' umask-002 \
  env TZ=America/St_Johns LC_ALL=C npm_config_prefer_offline=true "${later[@]}"
clone_release=$!

# The unpacked source tarball imported into a new git repository, as packaging repositories
# do, committed now: the tarball's own time still rules.
imported="$work/imported/ishioki-${version}"
mkdir -p "$work/imported"
tar -xzf "$tarball" -C "$work/imported"
(
  cd "$imported"
  git init -q
  git add -A
  git -c user.name=packager -c user.email=packager@example.org commit -q -m "Import ishioki ${version}"
)
release_in "$imported" "$work/imported.log"
imported_release=$!

# The unpacked source tarball with no git on the PATH.
bare="$work/no-git/ishioki-${version}"
mkdir -p "$work/no-git" "$work/path-without-git"
tar -xzf "$tarball" -C "$work/no-git"
for dir in /usr/local/bin /usr/bin /bin; do
  for program in "$dir"/*; do
    name=${program##*/}
    if [ "$name" != git ] && [ ! -e "$work/path-without-git/$name" ]; then
      ln -s "$program" "$work/path-without-git/$name"
    fi
  done
done
release_in "$bare" "$work/no-git.log" env PATH="$work/path-without-git"
bare_release=$!

wait "$clone_release" || fail "the release of a fresh clone with core.autocrlf=true failed"
same_release "$clone/dist" "of a fresh clone (core.autocrlf=true, stale build folders, umask 002, another path, time and zone)"
wait "$imported_release" || fail "the release of the tarball imported into git failed"
same_release "$imported/dist" "from the tarball imported into a new git repository"
wait "$bare_release" || fail "the release of the tarball with no git on the PATH failed"
same_release "$bare/dist" "from the unpacked tarball with no git on the PATH"
lap "three more releases, compared"

# ---- The web page: its version and the notices of what it bundles, inside it ---------------
page="dist/ishioki-${version}.html"
[ -f "$page" ] || fail "no $page"
grep -q "MIT License" "$page" || fail "$page does not name the license"
node .ci/page-notices.cjs "$page" "$version"

# The served page's folder: the files a web server needs, in one folder, each 0644; its page
# shows its version and the notices.
web_folder="ishioki-${version}-web"
unzip -Z1 "$web_zip" > "$work/web-zip.list"
printf '%s\n' icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png index.html \
  ishioki.wasm manifest.webmanifest service-worker.js | sed "s|^|$web_folder/|" |
  cmp - "$work/web-zip.list" || fail "$web_zip holds: $(cat "$work/web-zip.list")"
zipinfo "$web_zip" | awk '/^[-d]/ && $1 != "-rw-r--r--"' > "$work/odd_modes"
[ ! -s "$work/odd_modes" ] || fail "$web_zip has entries of other modes: $(cat "$work/odd_modes")"
unzip -q "$web_zip" -d "$work/web"
node .ci/page-notices.cjs "$work/web/$web_folder/index.html" "$version"

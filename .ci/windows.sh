#!/usr/bin/env bash
# The native Windows program: cross-built with MinGW-w64, then its own tests and the Linux
# build's tests of the program run under Wine (the windows and wine presets). Installs nothing itself (see install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

# A fresh prefix, started once: its first start takes several seconds. The server is kept
# running until the end so that every later start is quick. The test presets run under
# the same prefix.
export WINEPREFIX="$PWD/build-windows/wineprefix" WINEDEBUG=-all
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver -p
trap '/usr/lib/wine/wineserver -k || true' EXIT
/usr/lib/wine/wine64 wineboot -i 2>/dev/null

# Built, then its own tests under Wine.
cmake --workflow --preset windows

# Statically linked: the program may import nothing but the system's own DLLs.
imports=$(x86_64-w64-mingw32-objdump -p build-windows/ishioki.exe | sed -n 's/^\s*DLL Name: //p')
for dll in $imports; do
  case "${dll,,}" in
    kernel32.dll | msvcrt.dll) ;;
    *) echo "ishioki.exe imports $dll, which Windows does not ship" >&2; exit 1 ;;
  esac
done

# The Linux build's tests of the program, run against ishioki.exe: the same exact bytes and
# exit statuses in the transcripts (only the module's name is the .exe's), the stream faults
# with the numbers Windows (here Wine) gives, and a game in tmux with a UTF-8 locale through
# Wine's console, whose code page is then not 932: the text goes out in UTF-16 with its
# fillers, and the board must line up on screen exactly as the Linux build's does.
cmake --workflow --preset wine

# The report names the module in code page 932, with "?" for a character it lacks: the
# program copied to 石置きé.exe reports "石置き?.exe".
named="build-windows/$(printf '\xe7\x9f\xb3\xe7\xbd\xae\xe3\x81\x8d\xc3\xa9').exe"
cp build-windows/ishioki.exe "$named"
status=0
printf 'abc\r\n' | /usr/lib/wine/wine64 "$named" > build-windows/named.out || status=$?
if [ "$status" != 1 ] ||
  ! LC_ALL=C grep -qF "$(printf ' \x90\xce\x92\x75\x82\xab?.exe ')" build-windows/named.out; then
  echo "the report does not name the module 石置き?.exe (exit status $status)" >&2
  exit 1
fi

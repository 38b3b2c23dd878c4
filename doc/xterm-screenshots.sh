#!/usr/bin/env bash
# Makes doc/ishioki-xterm-cjk-width.png and doc/ishioki-xterm.png: three moves of a game in
# xterm with the font BIZ UDGothic, once drawing the characters of ambiguous width two
# columns wide (-cjk_width) and once one column wide, each under its own Xvfb. The program
# asks each xterm how it draws them; the moves are typed with xdotool, the window captured
# with xwd and turned into PNG by ImageMagick. Then the game is finished with "58" and "y",
# and the script fails unless it ended with status 0.
#
# Needs xvfb, xterm, xdotool, x11-apps, imagemagick and fonts-morisawa-bizud-gothic.
# Usage: bash doc/xterm-screenshots.sh [program]   (default build/ishioki)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/ishioki}")
scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# One capture: $1 is the PNG to write, the rest are xterm's options.
capture() {
  local png=$1
  shift
  # A display of its own: Xvfb writes the number it found free.
  Xvfb -displayfd 3 -screen 0 800x720x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$scratch/display")"
  rm -f "$scratch/status"
  LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm xterm "$@" -fa "BIZ UDGothic" -fs 12 \
    -geometry 60x40+0+0 -e sh -c "'$program'; echo \$? >'$scratch/status'" &
  local xterm_pid=$!
  local window=
  for _ in $(seq 50); do
    window=$(xdotool search --pid "$xterm_pid" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
  done
  sleep 1
  # No window manager gives the focus: it is given here, and the keys typed through XTEST.
  xdotool windowfocus "$window" 2>/dev/null
  for move in 23 45 11; do
    xdotool type --delay 30 "$move"$'\n' 2>/dev/null
    sleep 0.5
  done
  sleep 0.5
  xwd -silent -id "$window" -out "$scratch/window.xwd"
  convert "$scratch/window.xwd" "$png"
  xdotool type --delay 30 $'58\n' 2>/dev/null
  sleep 0.5
  xdotool type --delay 30 $'y\n' 2>/dev/null
  wait "$xterm_pid" || true
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  if [ "$(cat "$scratch/status" 2>/dev/null)" != 0 ]; then
    echo "xterm-screenshots: the game in xterm $* did not end with status 0" >&2
    exit 1
  fi
  echo "wrote $png"
}

capture doc/ishioki-xterm-cjk-width.png -cjk_width
capture doc/ishioki-xterm.png

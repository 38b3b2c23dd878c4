// Keys typed before the program started: the terminal showed them where its cursor stood,
// where the board would start after them. Once the terminal has said where the cursor is,
// they are wiped, and show again at the first prompt, as if typed there.
#pragma once

#include <optional>
#include <string>

#include "terminal/line_editor.h"
#include "terminal/position_reports.h"

struct Wipe {
  std::string moves;     // what to write: up to where the keys started, the rest erased
  CursorPosition start;  // where the cursor is then
};

// The wipe of keys whose echo ended as `echo` says, with the cursor now at `cursor`; nothing
// when the echo does not tell where it started (a tab, or a line longer than the screen that
// wrapped) or showed nothing. The first line of keys that took several is taken to have
// started a line, as keys typed after a shell's command line do.
std::optional<Wipe> WipeOfTypedAhead(const EchoEnd& echo, CursorPosition cursor);

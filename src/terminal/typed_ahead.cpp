// The wipe of keys typed before the program started (see typed_ahead.h).
#include "terminal/typed_ahead.h"

std::optional<Wipe> WipeOfTypedAhead(const EchoEnd& echo, CursorPosition cursor) {
  if (!echo.exact || (echo.line_feeds == 0 && echo.column == 0)) return std::nullopt;
  // The last line of the echo ends where the cursor is: unless it wrapped, it started that
  // many columns to the left, and with a line feed before it at the start of its line.
  int start = cursor.column - echo.column;
  bool fits = echo.line_feeds == 0 ? start >= 1 : start == 1;
  if (!fits || cursor.row <= echo.line_feeds) return std::nullopt;
  Wipe wipe;
  wipe.start = {cursor.row - echo.line_feeds, echo.line_feeds == 0 ? start : 1};
  if (echo.line_feeds > 0) wipe.moves = "\x1b[" + std::to_string(echo.line_feeds) + "A";
  wipe.moves += "\x1b[" + std::to_string(wipe.start.column) + "G\x1b[J";
  return wipe;
}

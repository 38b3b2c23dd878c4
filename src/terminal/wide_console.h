// A Windows console that does not show text by code page 932 (Windows): the program's
// Shift_JIS is written to it in UTF-16 instead, each whole character converted by the
// system, and a character that such a console shows one column wide where a code page 932
// console shows it two is widened with the filler of terminal_text.h, so that the board's
// columns still line up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "terminal/terminal_text.h"

class WideConsole {
 public:
  // A piece of kMaxPiece bytes becomes at most kMaxWide UTF-16 units: every character of
  // code page 932 is one unit, two with its filler, and the lead byte held from the piece
  // before may come first.
  static constexpr std::size_t kMaxWide = 2 * (kMaxPiece + 1);

  // Writes the UTF-16 of a piece of Shift_JIS text to `out` and gives the number of units.
  // A lead byte at the end of the piece waits for its trail byte in the next one.
  std::size_t Convert(const std::uint8_t* data, std::size_t size, wchar_t* out);
  // The text has ended: a lead byte still waiting is written as U+FFFD.
  std::size_t Finish(wchar_t* out);

 private:
  ShiftJisSplitter splitter_;
};

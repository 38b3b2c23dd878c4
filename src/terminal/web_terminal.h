// The page's terminal (and a terminal under Node) for the WebAssembly build: it shows UTF-8,
// so the program's Shift_JIS is converted on its way there, each whole character decoded by
// the host as code page 932 decodes it, and widened with the filler of terminal_text.h where
// the terminal shows it narrower than a Shift_JIS console would, so that the board's columns
// still line up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "terminal/terminal_text.h"

class WebTerminal {
 public:
  // A piece of kMaxPiece bytes becomes at most kMaxUtf8 bytes: no character grows beyond
  // three bytes, nor beyond six with its filler, and the lead byte held from the piece
  // before may come first.
  static constexpr std::size_t kMaxUtf8 = 6 * (kMaxPiece + 1);

  // Writes the UTF-8 of a piece of Shift_JIS text to `out` and gives its size. A lead byte
  // at the end of the piece waits for its trail byte in the next one.
  std::size_t Convert(const std::uint8_t* data, std::size_t size, char* out);
  // The text has ended: a lead byte still waiting is written as U+FFFD.
  std::size_t Finish(char* out);

 private:
  ShiftJisSplitter splitter_;
};

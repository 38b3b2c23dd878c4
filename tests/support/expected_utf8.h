// What a UTF-8 terminal shows of the game: the text of expected_output.h in UTF-8, with the
// filler after every character that such a terminal shows one column wide ("─" where a frame
// line goes on, a blank elsewhere). Needs no GoogleTest.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>

#include "support/expected_output.h"

namespace expected {

inline std::string Utf8Glyph(char square) {
  switch (square) {
    case 'B': return "● ";
    case 'W': return "○ ";
    case 'x': return "・";
    default: return "　";
  }
}

inline std::string Utf8Board(const Picture& rows) {
  std::string out =
      "　　　-1  -2  -3  -4  -5  -6  -7  -8  \r\n"
      "　　┌───┬───┬───┬───┬───┬───┬───┬───┐ \r\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out += std::string("  ") + static_cast<char>('1' + r) + "-│ ";
    for (char square : rows[r]) out += Utf8Glyph(square) + "│ ";
    out += "\r\n";
    out += r < 4 ? "　　├───┼───┼───┼───┼───┼───┼───┼───┤ \r\n"
                 : "　　└───┴───┴───┴───┴───┴───┴───┴───┘ \r\n";
  }
  return out;
}

inline std::string Utf8Turn(int move) {
  return std::string(" ") + static_cast<char>('0' + move) +
         (move % 2 == 1 ? "手目：● " : "手目：○ ") + "の番です\r\n";
}

inline const std::string Utf8MovePrompt = "どこに置きますか [11～58] ? ";

// The whole game on a UTF-8 terminal that does not echo: the program leaves the cursor
// after the finish prompt, and so starts a new line before it ends.
inline std::string Utf8SampleGame() {
  std::string out = Utf8Board(EmptyBoard);
  for (int move = 1; move <= 4; ++move) {
    out += Utf8Turn(move) + Utf8MovePrompt +
           Utf8Board(SamplePictures[static_cast<std::size_t>(move - 1)]);
  }
  return out + "終了しますか [y(Yes) / y以外(No)] ? \r\n";
}

// ---- A terminal that draws the characters of ambiguous width two columns wide ------------
// The same text without any filler.

inline std::string Utf8WideGlyph(char square) {
  switch (square) {
    case 'B': return "●";
    case 'W': return "○";
    case 'x': return "・";
    default: return "　";
  }
}

inline std::string Utf8WideBoard(const Picture& rows) {
  std::string out =
      "　　　-1  -2  -3  -4  -5  -6  -7  -8  \r\n"
      "　　┌─┬─┬─┬─┬─┬─┬─┬─┐\r\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out += std::string("  ") + static_cast<char>('1' + r) + "-│";
    for (char square : rows[r]) out += Utf8WideGlyph(square) + "│";
    out += "\r\n";
    out += r < 4 ? "　　├─┼─┼─┼─┼─┼─┼─┼─┤\r\n" : "　　└─┴─┴─┴─┴─┴─┴─┴─┘\r\n";
  }
  return out;
}

inline std::string Utf8WideSampleGame() {
  std::string out = Utf8WideBoard(EmptyBoard);
  for (int move = 1; move <= 4; ++move) {
    out += std::string(" ") + static_cast<char>('0' + move) +
           (move % 2 == 1 ? "手目：●の番です\r\n" : "手目：○の番です\r\n") + Utf8MovePrompt +
           Utf8WideBoard(SamplePictures[static_cast<std::size_t>(move - 1)]);
  }
  return out + "終了しますか [y(Yes) / y以外(No)] ? \r\n";
}

// ---- Terminals in other encodings ---------------------------------------------------------
// The text of a UTF-8 terminal, fillers and all, converted whole by iconv.
inline std::string Converted(const std::string& utf8, const char* codeset) {
  std::string out(utf8.size() * 2, '\0');
  iconv_t cd = iconv_open(codeset, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string("(no conversion to ") + codeset + ")";
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* at = out.data();
  std::size_t out_left = out.size();
  bool whole = iconv(cd, &in, &in_left, &at, &out_left) != static_cast<std::size_t>(-1);
  iconv_close(cd);
  if (!whole) return std::string("(not ") + codeset + ": " + utf8 + ")";
  out.resize(out.size() - out_left);
  return out;
}

// A Shift_JIS terminal said to draw them one column wide: the exact bytes of the program's
// text, each filler after its character.
inline std::string ShiftJisOf(const std::string& utf8) {
  return Converted(utf8, "CP932");
}

// An EUC-JP terminal, where the wave of the prompt is A1 C1, as EUC-JP terminals have it.
inline std::string EucJpOf(const std::string& utf8) {
  return Converted(utf8, "EUC-JP-MS");
}

inline std::string Utf8Report(const std::string& module, const std::string& message) {
  return "EInOutErrorがモジュール " + module + " の " + AnyAddress + " で発生しました。\n" +
         message + ".\r\n";
}

}  // namespace expected

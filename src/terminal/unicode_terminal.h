// A terminal that shows Unicode, where the platform decodes each whole Shift_JIS character as
// code page 932 does: the program's text is converted on its way there and widened with the
// filler of terminal_text.h where the terminal shows a character narrower than a Shift_JIS
// console would, so that the board's columns still line up. Each platform's file defines the
// decoding, the widths and the encoding of its own:
//   WideConsole  (Windows) a console not on code page 932, written in UTF-16
//                (wide_console-win32.cpp);
//   WebTerminal  (WebAssembly) the page's terminal and a terminal under Node, written in
//                UTF-8 (web_terminal-web.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "terminal/terminal_text.h"

template <typename Unit>
class UnicodeTerminal : public CharacterConversion<UnicodeTerminal<Unit>, Unit> {
 public:
  // Every character of code page 932 lies in the Basic Multilingual Plane: at most three
  // bytes of UTF-8, one unit of UTF-16.
  static constexpr std::size_t UnitsPerCharacter = sizeof(Unit) == 1 ? 3 : 1;
  // A piece of MaxPiece bytes becomes at most MaxUnits units: each character and its
  // filler, and the lead byte held from the piece before may come first.
  static constexpr std::size_t MaxUnits = 2 * UnitsPerCharacter * (MaxPiece + 1);

 private:
  friend class CharacterConversion<UnicodeTerminal<Unit>, Unit>;
  char32_t Decode(const std::uint8_t* bytes, std::size_t size);
  int Columns(char32_t character);
  std::size_t Encode(char32_t character, Unit* out);
};

using WideConsole = UnicodeTerminal<wchar_t>;
using WebTerminal = UnicodeTerminal<char>;

template <>
char32_t WideConsole::Decode(const std::uint8_t* bytes, std::size_t size);
template <>
int WideConsole::Columns(char32_t character);
template <>
std::size_t WideConsole::Encode(char32_t character, wchar_t* out);

template <>
char32_t WebTerminal::Decode(const std::uint8_t* bytes, std::size_t size);
template <>
int WebTerminal::Columns(char32_t character);
template <>
std::size_t WebTerminal::Encode(char32_t character, char* out);

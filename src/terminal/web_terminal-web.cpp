// The page's terminal and a terminal under Node: UTF-8, each character decoded by the host,
// and the widths of the C library.
#include <wchar.h>

#include "terminal/unicode_terminal.h"

extern "C" {
// The Unicode code point of one Shift_JIS character as code page 932 has it (the host's
// TextDecoder for "shift_jis"), or U+FFFD. `trail` is ignored when `size` is 1.
char32_t ishioki_decode_shift_jis(unsigned lead, unsigned trail, unsigned size);
}

template <>
char32_t WebTerminal::Decode(const std::uint8_t* bytes, std::size_t size) {
  if (size == 1 && bytes[0] < 0x80) return bytes[0];
  return ishioki_decode_shift_jis(bytes[0], size == 2 ? bytes[1] : 0u, static_cast<unsigned>(size));
}

// The widths are the C library's, which are those of the terminal (xterm.js, and UTF-8
// terminals under Node): the box-drawing characters, ● and ○ one column, kana, kanji and
// "　" two.
template <>
int WebTerminal::Columns(char32_t character) {
  return wcwidth(static_cast<wchar_t>(character));
}

// Every character of code page 932 lies in the Basic Multilingual Plane: three bytes at most.
template <>
std::size_t WebTerminal::Encode(char32_t character, char* out) {
  if (character < 0x80) {
    out[0] = static_cast<char>(character);
    return 1;
  }
  if (character < 0x800) {
    out[0] = static_cast<char>(0xC0 | character >> 6);
    out[1] = static_cast<char>(0x80 | (character & 0x3F));
    return 2;
  }
  if (character > 0xFFFF) character = Replacement;
  out[0] = static_cast<char>(0xE0 | character >> 12);
  out[1] = static_cast<char>(0x80 | (character >> 6 & 0x3F));
  out[2] = static_cast<char>(0x80 | (character & 0x3F));
  return 3;
}

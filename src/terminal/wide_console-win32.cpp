// A console that does not show text by code page 932: UTF-16, each character converted by
// the system, and the widths such a console shows.
#include <windows.h>

#include "terminal/unicode_terminal.h"

template <>
char32_t WideConsole::Decode(const std::uint8_t* bytes, std::size_t size) {
  wchar_t wide[2];
  int units = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes),
                                  static_cast<int>(size), wide, 2);
  return units == 1 ? static_cast<char32_t>(wide[0]) : Replacement;
}

// How wide a console that is not on code page 932 shows a two-byte character of that code
// page. Windows has no wcwidth to ask; current Windows consoles show the East Asian wide
// and fullwidth characters two columns wide and all others, the ambiguous-width ones
// included, one column wide. Of what code page 932 holds, everything below U+2E80 is of
// the narrow kind (Latin-1 signs, Greek, Cyrillic, dashes and quotes, arrows, mathematical
// signs, circled numbers, box drawing, geometric shapes such as ● and ○, stars), and so are
// the user-defined characters of the private use area and U+FFFD; from U+2E80 on (kana,
// kanji, the ideographic space, ・ and the fullwidth forms) all of it is wide.
template <>
int WideConsole::Columns(char32_t character) {
  bool narrow = character < 0x2E80 || (character >= 0xE000 && character <= 0xF8FF) ||
                character == Replacement;
  return narrow ? 1 : 2;
}

// Every character of code page 932 is one UTF-16 unit.
template <>
std::size_t WideConsole::Encode(char32_t character, wchar_t* out) {
  out[0] = static_cast<wchar_t>(character);
  return 1;
}

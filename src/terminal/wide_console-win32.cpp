#include <windows.h>

#include "terminal/wide_console.h"

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// How wide a console that is not on code page 932 shows a two-byte character of that code
// page. Windows has no wcwidth to ask; current Windows consoles show the East Asian wide
// and fullwidth characters two columns wide and all others, the ambiguous-width ones
// included, one column wide. Of what code page 932 holds, everything below U+2E80 is of
// the narrow kind (Latin-1 signs, Greek, Cyrillic, dashes and quotes, arrows, mathematical
// signs, circled numbers, box drawing, geometric shapes such as ● and ○, stars), and so are
// the user-defined characters of the private use area and U+FFFD; from U+2E80 on (kana,
// kanji, the ideographic space, ・ and the fullwidth forms) all of it is wide.
int ConsoleColumns(char32_t character) {
  bool narrow = character < 0x2E80 || (character >= 0xE000 && character <= 0xF8FF) ||
                character == kReplacement;
  return narrow ? 1 : 2;
}

// Writes one whole character and its filler at `out`, and gives the number of units.
std::size_t ConvertCharacter(const std::uint8_t* bytes, std::size_t size, wchar_t* out) {
  wchar_t wide[2];
  int units = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, reinterpret_cast<const char*>(bytes),
                                  static_cast<int>(size), wide, 2);
  char32_t character = units == 1 ? static_cast<char32_t>(wide[0]) : kReplacement;
  out[0] = static_cast<wchar_t>(character);
  if (size != 2) return 1;
  char32_t filler = FillerAfter(character, ConsoleColumns(character));
  if (filler == kNoFiller) return 1;
  out[1] = static_cast<wchar_t>(filler);
  return 2;
}

}  // namespace

std::size_t WideConsole::Convert(const std::uint8_t* data, std::size_t size, wchar_t* out) {
  std::size_t written = 0;
  splitter_.Split(data, size, [&](const std::uint8_t* bytes, std::size_t length) {
    written += ConvertCharacter(bytes, length, out + written);
  });
  return written;
}

std::size_t WideConsole::Finish(wchar_t* out) {
  std::size_t written = 0;
  splitter_.Finish([&](const std::uint8_t*, std::size_t) {
    out[written++] = static_cast<wchar_t>(kReplacement);
  });
  return written;
}

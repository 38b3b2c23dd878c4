#include <wchar.h>

#include "terminal/web_terminal.h"

extern "C" {
// The Unicode code point of one Shift_JIS character as code page 932 has it (the host's
// TextDecoder for "shift_jis"), or U+FFFD. `trail` is ignored when `size` is 1.
char32_t ishioki_decode_shift_jis(unsigned lead, unsigned trail, unsigned size);
}

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// Every character of code page 932 lies in the Basic Multilingual Plane: three bytes at most.
std::size_t EncodeUtf8(char32_t character, char* out) {
  if (character < 0x80) {
    out[0] = static_cast<char>(character);
    return 1;
  }
  if (character < 0x800) {
    out[0] = static_cast<char>(0xC0 | character >> 6);
    out[1] = static_cast<char>(0x80 | (character & 0x3F));
    return 2;
  }
  if (character > 0xFFFF) character = kReplacement;
  out[0] = static_cast<char>(0xE0 | character >> 12);
  out[1] = static_cast<char>(0x80 | (character >> 6 & 0x3F));
  out[2] = static_cast<char>(0x80 | (character & 0x3F));
  return 3;
}

char32_t Decode(const std::uint8_t* bytes, std::size_t size) {
  if (size == 1 && bytes[0] < 0x80) return bytes[0];
  return ishioki_decode_shift_jis(bytes[0], size == 2 ? bytes[1] : 0u, static_cast<unsigned>(size));
}

// Writes one character and its filler at `out`, and gives the size written. The widths are
// the C library's, which are those of the terminal (xterm.js, and UTF-8 terminals under
// Node): the box-drawing characters, ● and ○ one column, kana, kanji and "　" two.
std::size_t ConvertCharacter(const std::uint8_t* bytes, std::size_t size, char* out) {
  char32_t character = Decode(bytes, size);
  std::size_t written = EncodeUtf8(character, out);
  if (size == 2) {
    char32_t filler = FillerAfter(character, wcwidth(static_cast<wchar_t>(character)));
    if (filler != kNoFiller) written += EncodeUtf8(filler, out + written);
  }
  return written;
}

}  // namespace

std::size_t WebTerminal::Convert(const std::uint8_t* data, std::size_t size, char* out) {
  std::size_t written = 0;
  splitter_.Split(data, size, [&](const std::uint8_t* bytes, std::size_t length) {
    written += ConvertCharacter(bytes, length, out + written);
  });
  return written;
}

std::size_t WebTerminal::Finish(char* out) {
  std::size_t written = 0;
  splitter_.Finish(
      [&](const std::uint8_t*, std::size_t) { written += EncodeUtf8(kReplacement, out); });
  return written;
}

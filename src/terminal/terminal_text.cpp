// Whole Shift_JIS characters for a converting terminal, and the filler that widens a
// character the terminal shows narrower than a Shift_JIS console does.
#include "terminal/terminal_text.h"

#include "texts.h"

bool IsLeadByte(std::uint8_t byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool IsTrailByte(std::uint8_t byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

namespace {

constexpr char32_t Horizontal = U'\u2500';  // ─

// The light box-drawing characters that the board's frame lines are made of and whose line
// reaches their right edge: ─ ┌ ┬ ├ ┼ └ ┴.
bool HasArmToTheRight(char32_t character) {
  switch (character) {
    case Horizontal:
    case U'\u250C':
    case U'\u252C':
    case U'\u251C':
    case U'\u253C':
    case U'\u2514':
    case U'\u2534': return true;
    default: return false;
  }
}

}  // namespace

char32_t FillerAfter(char32_t character, int width) {
  if (width != 1) return NoFiller;
  return HasArmToTheRight(character) ? Horizontal : U' ';
}

std::string_view ShiftJisOfFiller(char32_t filler) {
  return filler == Horizontal ? texts::FillerLine : " ";
}

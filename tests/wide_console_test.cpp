// Shift_JIS to UTF-16 for a Windows console that is not on code page 932: whole characters,
// and a filler after each two-byte character that such a console shows one column wide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expected_output.h"
#include "terminal/unicode_terminal.h"

namespace {

using expected::Hex;

// The UTF-16 of text that arrives in `pieces`, then what Finish writes.
std::wstring Converted(const std::vector<std::string>& pieces, bool ambiguous_wide = false) {
  WideConsole console;
  if (ambiguous_wide) console.DrawAmbiguousWide();
  std::wstring out;
  wchar_t wide[WideConsole::MaxUnits];
  for (const std::string& piece : pieces) {
    auto* bytes = reinterpret_cast<const std::uint8_t*>(piece.data());
    out.append(wide, console.Convert(bytes, piece.size(), wide));
  }
  out.append(wide, console.Finish(wide));
  return out;
}

struct CharacterCase {
  const char* shift_jis;
  std::wstring wide;
};

TEST(WideConsoleTest, WidensExactlyTheCharactersShownOneColumnWide) {
  const CharacterCase cases[] = {
      // The board's narrow characters: a line that goes on to the right goes on through the
      // filler, all others are followed by a blank.
      {"84 9F", L"──"},
      {"84 A1", L"┌─"},
      {"84 A9", L"┼─"},
      {"84 A2", L"┐ "},
      {"84 A7", L"┤ "},
      {"84 A0", L"│ "},
      {"81 9C", L"● "},
      {"81 9B", L"○ "},
      // Other narrow ones: Greek, a circled number, a pair the code page lacks.
      {"83 BF", L"α "},
      {"87 40", L"① "},
      {"85 40", L"\uFFFD "},
      // Already two columns wide: the ideographic space, ・, kana, fullwidth forms.
      {"81 40", L"\u3000"},
      {"81 45", L"・"},
      {"82 A0", L"あ"},
      {"81 60", L"～"},
      {"82 60", L"Ａ"},
      // Single bytes are never widened: ASCII, halfwidth katakana, a lead byte that finds
      // no trail byte.
      {"41 0D 0A", L"A\r\n"},
      {"B1", L"ｱ"},
      {"81 0D", L"\uFFFD\r"},
  };
  for (const CharacterCase& c : cases) {
    EXPECT_EQ(Converted({Hex(c.shift_jis)}), c.wide) << c.shift_jis;
  }
}

// On screen every frame line, separator and row line is equally wide, and the junctions
// stand over the bars.
TEST(WideConsoleTest, KeepsTheBoardsColumnsInLine) {
  EXPECT_EQ(Converted({expected::TopFrame()}),
            L"\u3000\u3000┌───┬───┬───┬───┬───┬───┬───┬───┐ \r\n");
  EXPECT_EQ(Converted({expected::BottomFrame()}),
            L"\u3000\u3000└───┴───┴───┴───┴───┴───┴───┴───┘ \r\n");
  std::string row = "  2-" + Hex("84 A0 81 40 84 A0 81 45 84 A0 81 9C 84 A0 81 9B 84 A0") + "\r\n";
  EXPECT_EQ(Converted({row}), L"  2-│ \u3000│ ・│ ● │ ○ │ \r\n");
}

// Where the player says the console draws them two columns wide, nothing is widened.
TEST(WideConsoleTest, NoFillersWhereAmbiguousCharactersAreTwoColumnsWide) {
  std::string row = "  2-" + Hex("84 A0 81 40 84 A0 81 45 84 A0 81 9C 84 A0 83 BF 84 A0") + "\r\n";
  EXPECT_EQ(Converted({expected::TopFrame(), row}, true),
            L"\u3000\u3000┌─┬─┬─┬─┬─┬─┬─┬─┐\r\n  2-│\u3000│・│●│α│\r\n");
}

// A character split between two hand-overs of the output buffer is converted whole; one cut
// short at the very end is U+FFFD.
TEST(WideConsoleTest, CarriesASplitCharacterOver) {
  EXPECT_EQ(Converted({Hex("20 84"), Hex("A0 81"), Hex("9C")}), L" │ ● ");
  EXPECT_EQ(Converted({Hex("84"), ""}), L"\uFFFD");
}

}  // namespace

// Cutting Shift_JIS text into characters across hand-overs, and the filler rule.
#include "terminal/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expected_output.h"

namespace {

using expected::Hex;

// The characters handed out for text that arrives in `pieces`, each as its bytes, then "|"
// and what Finish hands out.
std::vector<std::string> Characters(const std::vector<std::string>& pieces) {
  ShiftJisSplitter splitter;
  std::vector<std::string> out;
  auto collect = [&](const std::uint8_t* bytes, std::size_t size) {
    out.emplace_back(reinterpret_cast<const char*>(bytes), size);
  };
  for (const std::string& piece : pieces) {
    splitter.Split(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size(), collect);
  }
  out.emplace_back("|");
  splitter.Finish(collect);
  return out;
}

struct SplitCase {
  const char* name;
  std::vector<std::string> pieces;
  std::vector<std::string> characters;
};

TEST(ShiftJisSplitterTest, CutsTextIntoWholeCharacters) {
  const SplitCase cases[] = {
      {"ASCII and a two-byte character",
       {"A" + Hex("81 40") + "\r\n"},
       {"A", Hex("81 40"), "\r", "\n", "|"}},
      {"a character split between two hand-overs",
       {Hex("81 40 84"), Hex("9F 84 A6")},
       {Hex("81 40"), Hex("84 9F"), Hex("84 A6"), "|"}},
      {"a lead byte alone in its piece", {Hex("84"), Hex("A0"), ""}, {Hex("84 A0"), "|"}},
      {"a byte in the lead range can trail", {Hex("81 81 40")}, {Hex("81 81"), "@", "|"}},
      {"a lead byte before a line end stands alone",
       {Hex("81 0D 0A")},
       {Hex("81"), "\r", "\n", "|"}},
      {"half-width katakana is one byte",
       {Hex("B1 DF A1")},
       {Hex("B1"), Hex("DF"), Hex("A1"), "|"}},
      {"a lead byte at the very end waits for Finish", {"x" + Hex("82")}, {"x", "|", Hex("82")}},
      {"nothing held, nothing finished", {"", "ab"}, {"a", "b", "|"}},
      // 檗 is 9F 40, the last lead byte of the first range.
      {"lead bytes at either end of their two ranges",
       {Hex("80 40 81 40 9F 40 A0 40 DF 40 E0 40 FC 40 FD 40")},
       {Hex("80"), "@", Hex("81 40"), Hex("9F 40"), Hex("A0"), "@", Hex("DF"), "@", Hex("E0 40"),
        Hex("FC 40"), Hex("FD"), "@", "|"}},
      {"trail bytes at either end of their two ranges",
       {Hex("88 3F 88 40 88 7E 88 7F 88 80 88 FC 88 FD")},
       {Hex("88"), "?", Hex("88 40"), Hex("88 7E"), Hex("88"), Hex("7F"), Hex("88 80"),
        Hex("88 FC"), Hex("88"), Hex("FD"), "|"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(Characters(c.pieces), c.characters) << c.name;
  }
}

// Which characters get "─" and which a blank is seen where it matters, on whole boards
// converted for a UTF-8 terminal and for a wide console; here only the width rule: nothing
// but a character shown one column wide is widened.
TEST(FillerAfterTest, OnlyACharacterShownOneColumnWideIsWidened) {
  for (char32_t character : {U'\u2500', U'\u25CF', U'\u3000', U'\uE000'}) {
    EXPECT_NE(FillerAfter(character, 1), NoFiller) << static_cast<unsigned>(character);
    for (int width : {2, 0, -1}) {
      EXPECT_EQ(FillerAfter(character, width), NoFiller)
          << static_cast<unsigned>(character) << " width " << width;
    }
  }
}

}  // namespace

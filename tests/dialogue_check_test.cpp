// The dialogue checker is the oracle of the fuzzer and the property test: it has to read a
// real dialogue back correctly and to reject outputs with the faults it is there to catch.
#include "support/dialogue_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "play/game.h"
#include "support/memory_streams.h"

namespace {

std::string Output(const std::string& input) {
  MemoryStreams streams(input);
  RunGames(streams);
  return streams.output();
}

constexpr std::size_t BoardSize = 480;
const std::string BlackStone = "\x81\x9C";
const std::string WhiteStone = "\x81\x9B";
const std::string MiddleDot = "\x81\x45";

// The offset of the glyph of `square` in the board drawing that begins at `board`: two lines
// of 40 bytes, then two lines (row and separator) per row, then the row label.
std::size_t GlyphOffset(std::size_t board, int square) {
  std::size_t row = static_cast<std::size_t>(square / 10);
  std::size_t column = static_cast<std::size_t>(square % 10);
  return board + 80 + (row - 1) * 80 + 6 + (column - 1) * 4;
}

TEST(DialogueCheck, ReadsTheGameOffTheBoards) {
  dialogue::Transcript t;
  ASSERT_EQ(dialogue::Parse(Output("25\n25\n36\n12\n58\nn\n11\ny\n"), &t), "");
  ASSERT_EQ(t.games.size(), 2u);
  EXPECT_EQ(t.games[0], (std::vector<int>{25, 36, 12, 58}));
  EXPECT_EQ(t.games[1], (std::vector<int>{11}));
  EXPECT_EQ(t.boards, 7);
  EXPECT_EQ(t.refusals, 1);
  EXPECT_EQ(t.finish_prompts, 1);
  ASSERT_TRUE(t.report.has_value());
  EXPECT_EQ(t.report->kind, "EInOutError");
  EXPECT_EQ(t.report->status, 106);
  EXPECT_EQ(t.last, dialogue::Element::MovePrompt);
}

TEST(DialogueCheck, RejectsOutputsWithFaults) {
  // One game to its finish prompt, and one that ends with a report.
  const std::string game = Output("25\n36\n12\n58\ny\n");
  const std::string reported = Output("25\nabc\n");
  const std::string caption = game.substr(0, 40);
  const std::size_t second_board = game.find(caption, 1);
  const std::size_t third_board = game.find(caption, second_board + 1);
  ASSERT_NE(third_board, std::string::npos);
  const std::size_t address = reported.find("\x20\x82\xC5\x94\xAD") - 8;

  struct Case {
    const char* fault;
    std::string output;
  };
  auto with = [](std::string text, std::size_t at, const std::string& bytes) {
    return text.replace(at, bytes.size(), bytes);
  };
  const std::string finish_prompt = game.substr(game.size() - 36);
  const Case cases[] = {
      {"the first stone drawn as the other player's",
       with(game, GlyphOffset(second_board, 25), WhiteStone)},
      {"a second stone beside the first", with(game, GlyphOffset(second_board, 26), BlackStone)},
      {"a neighbour of the stone left unblocked",
       with(game, GlyphOffset(second_board, 24), "\x81\x40")},
      {"a square blocked for no reason", with(game, GlyphOffset(second_board, 11), MiddleDot)},
      {"a stone on the first board", with(game, GlyphOffset(0, 11), BlackStone)},
      {"one byte of the caption missing", std::string(game).erase(3, 1)},
      {"a move that changes nothing",
       with(game, third_board, game.substr(second_board, BoardSize))},
      {"a board cut short", game.substr(0, BoardSize - 1)},
      {"a sixth board in a game",
       game.substr(0, game.size() - 36) + game.substr(0, BoardSize) + finish_prompt},
      {"the report's address in lower case", with(reported, address, "0000abcd")},
      {"the report without its full stop", reported.substr(0, reported.size() - 3) + "\r\n"},
      {"something after the report", reported + "x"},
  };
  for (const Case& c : cases) {
    dialogue::Transcript t;
    EXPECT_NE(dialogue::Parse(c.output, &t), "") << c.fault;
  }
}

}  // namespace

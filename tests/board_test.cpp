// The board: which squares a stone blocks, and the framed board's exact bytes.
#include "board/board.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "console/console.h"
#include "support/memory_streams.h"
#include "support/same_output.h"

namespace {

std::vector<int> CellsHolding(Cell code) {
  std::vector<int> cells;
  for (int pos = 0; pos < BoardCells; ++pos) {
    if (Board[pos] == code) cells.push_back(pos);
  }
  return cells;
}

TEST(ResetBoard, LeavesExactlyThePlayableSquaresEmptyWhateverCameBefore) {
  for (Cell& cell : Board) cell = White;
  ResetBoard();

  std::vector<int> playable;
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 8; ++column) playable.push_back(row * 10 + column);
  }
  EXPECT_EQ(CellsHolding(Empty), playable);
  EXPECT_EQ(CellsHolding(Blocked).size(), 30u);
}

struct Placement {
  Position stone;
  std::vector<int> blocked;      // cells that must hold Blocked afterwards
  std::vector<int> still_empty;  // squares that must stay Empty
  std::size_t empty_left;        // Empty squares on the whole board afterwards
};

// Names the case by its stone, so that test names stay the same from build to build.
void PrintTo(const Placement& p, std::ostream* out) {
  *out << "stone on " << int{p.stone};
}

class PlaceStoneTest : public testing::TestWithParam<Placement> {};

TEST_P(PlaceStoneTest, BlocksTheFourNeighboursAndNothingElse) {
  const Placement& p = GetParam();
  ResetBoard();
  PlaceStone(p.stone, White);

  EXPECT_EQ(Board[p.stone], White);
  for (int pos : p.blocked) EXPECT_EQ(Board[pos], Blocked) << "cell " << pos;
  for (int pos : p.still_empty) EXPECT_EQ(Board[pos], Empty) << "cell " << pos;
  EXPECT_EQ(CellsHolding(Empty).size(), p.empty_left);
}

INSTANTIATE_TEST_SUITE_P(
    CornersRowEndsAndMiddle, PlaceStoneTest,
    testing::Values(
        // At the frame the blocks fall on frame cells, and never wrap into the next row.
        Placement{11, {1, 10, 12, 21}, {22}, 37}, Placement{18, {8, 17, 19, 28}, {21, 27}, 37},
        Placement{21, {11, 20, 22, 31}, {18, 12, 32}, 36},
        Placement{58, {48, 57, 59, 68}, {47, 41}, 37},
        // Diagonal squares stay free.
        Placement{23, {13, 22, 24, 33}, {12, 14, 32, 34}, 35}),
    [](const testing::TestParamInfo<Placement>& case_info) {
      return "StoneOn" + std::to_string(case_info.param.stone);
    });

TEST(PlaceStone, ASquareBetweenTwoStonesStaysBlockedAndBothStonesStay) {
  ResetBoard();
  PlaceStone(23, Black);
  PlaceStone(25, White);
  EXPECT_EQ(Board[23], Black);
  EXPECT_EQ(Board[25], White);
  EXPECT_EQ(Board[24], Blocked);
  EXPECT_EQ(CellsHolding(Empty).size(), 40u - 2u - 7u);
}

// ---- Drawing -------------------------------------------------------------------------------

std::string DrawnBytes(int times = 1) {
  MemoryStreams streams("");
  BindConsole(&streams);
  for (int i = 0; i < times; ++i) DrawBoard();
  FlushOutput();
  return streams.output();
}

TEST(DrawBoard, EmptyBoardIsTwelveLinesOf38BytesAndLineEnds) {
  ResetBoard();
  std::string drawn = DrawnBytes();

  EXPECT_EQ(drawn.size(), 480u);
  EXPECT_TRUE(expected::SameOutput(drawn, expected::Board(expected::EmptyBoard)));
  // Row 1 exactly as tabled.
  std::string row1 = expected::Hex("20 20 31 2D 84 A0") +
                     expected::Repeat(expected::Hex("81 40 84 A0"), 8) + expected::Hex("0D 0A");
  EXPECT_EQ(drawn.substr(80, 40), row1);
  EXPECT_EQ(drawn.substr(0, 6), expected::Hex("81 40 81 40 81 40"));
  EXPECT_EQ(drawn.substr(6, 34), "-1  -2  -3  -4  -5  -6  -7  -8  \r\n");
}

TEST(DrawBoard, ShowsStonesAndBlockedSquares) {
  ResetBoard();
  PlaceStone(23, Black);
  PlaceStone(45, White);
  EXPECT_TRUE(expected::SameOutput(
      DrawnBytes(), expected::Board({"..x.....", ".xBx....", "..x.x...", "...xWx..", "....x..."})));
}

TEST(DrawBoard, DrawingChangesNothing) {
  ResetBoard();
  PlaceStone(58, Black);
  std::string once = DrawnBytes();
  EXPECT_EQ(DrawnBytes(2), once + once);
}

TEST(DrawBoard, OnACharacterDeviceEveryStatementIsHandedOverAsItEnds) {
  ResetBoard();
  MemoryStreams console("", /*is_char_device=*/true);
  BindConsole(&console);
  DrawBoard();

  // Caption and top frame; per row its label, then each glyph and each bar on its own, the
  // line end, and the separator or the bottom frame.
  std::vector<std::size_t> expected_writes = {40, 40};
  for (int row = 1; row <= 5; ++row) {
    expected_writes.push_back(6);
    for (int column = 1; column <= 8; ++column) {
      expected_writes.push_back(2);
      expected_writes.push_back(2);
    }
    expected_writes.push_back(2);
    expected_writes.push_back(40);
  }
  EXPECT_EQ(console.writes(), expected_writes);
  EXPECT_EQ(console.output().size(), 480u);
}

}  // namespace

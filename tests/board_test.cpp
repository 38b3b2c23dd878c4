// The board: which squares a stone blocks, and the framed board's exact bytes.
#include "board/board.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "console/console.h"
#include "support/memory_streams.h"
#include "support/same_output.h"

namespace {

std::vector<int> CellsHolding(const TBoard& board, Cell code) {
  std::vector<int> cells;
  for (int pos = 0; pos < BoardCells; ++pos) {
    if (board[pos] == code) cells.push_back(pos);
  }
  return cells;
}

TEST(ResetBoard, LeavesExactlyThePlayableSquaresEmptyWhateverCameBefore) {
  TBoard board;
  for (Cell& cell : board) cell = White;
  ResetBoard(board);

  std::vector<int> playable;
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 8; ++column) playable.push_back(row * 10 + column);
  }
  EXPECT_EQ(CellsHolding(board, Empty), playable);
  EXPECT_EQ(CellsHolding(board, Blocked).size(), 30u);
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
  TBoard board;
  ResetBoard(board);
  PlaceStone(board, p.stone, White);

  EXPECT_EQ(board[p.stone], White);
  for (int pos : p.blocked) EXPECT_EQ(board[pos], Blocked) << "cell " << pos;
  for (int pos : p.still_empty) EXPECT_EQ(board[pos], Empty) << "cell " << pos;
  EXPECT_EQ(CellsHolding(board, Empty).size(), p.empty_left);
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
  TBoard board;
  ResetBoard(board);
  PlaceStone(board, 23, Black);
  PlaceStone(board, 25, White);
  EXPECT_EQ(board[23], Black);
  EXPECT_EQ(board[25], White);
  EXPECT_EQ(board[24], Blocked);
  EXPECT_EQ(CellsHolding(board, Empty).size(), 40u - 2u - 7u);
}

// ---- Drawing -------------------------------------------------------------------------------

std::string DrawnBytes(const TBoard& board, int times = 1) {
  MemoryStreams streams("");
  Console console(streams);
  for (int i = 0; i < times; ++i) DrawBoard(console, board, CellGlyphs);
  console.FlushOutput();
  return streams.output();
}

TEST(DrawBoard, EmptyBoardIsTwelveLinesOf38BytesAndLineEnds) {
  TBoard board;
  ResetBoard(board);
  std::string drawn = DrawnBytes(board);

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
  TBoard board;
  ResetBoard(board);
  PlaceStone(board, 23, Black);
  PlaceStone(board, 45, White);
  EXPECT_TRUE(expected::SameOutput(
      DrawnBytes(board),
      expected::Board({"..x.....", ".xBx....", "..x.x...", "...xWx..", "....x..."})));
}

TEST(DrawBoard, DrawingChangesNothing) {
  TBoard board;
  ResetBoard(board);
  PlaceStone(board, 58, Black);
  std::string once = DrawnBytes(board);
  EXPECT_EQ(DrawnBytes(board, 2), once + once);
}

TEST(DrawBoard, OnACharacterDeviceEveryStatementIsHandedOverAsItEnds) {
  TBoard board;
  ResetBoard(board);
  MemoryStreams device("", /*is_char_device=*/true);
  Console console(device);
  DrawBoard(console, board, CellGlyphs);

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
  EXPECT_EQ(device.writes(), expected_writes);
  EXPECT_EQ(device.output().size(), 480u);
}

}  // namespace

// The board's rules and drawing: resetting it, placing a stone with the squares it blocks,
// and writing the framed board through the console.
#include "board/board.h"

#include "console/console.h"
#include "texts.h"

const GlyphTable CellGlyphs = {texts::GlyphEmpty, texts::GlyphBlack, texts::GlyphWhite,
                               texts::GlyphBlocked};

// Slot 0 is never used: only Black and White take turns.
const Cell NextPlayer[3] = {Empty, White, Black};

namespace {

// Writes the glyph of the cell at `pos`, as one statement.
void DrawCell(Console& console, const TBoard& board, Position pos, const GlyphTable& glyphs) {
  console.WriteText(glyphs[board[pos]]);
  console.EndStatement();
}

// A line of the frame, as one statement.
void DrawLine(Console& console, std::string_view line) {
  console.WriteText(line);
  console.WriteLineEnd();
  console.EndStatement();
}

}  // namespace

void ResetBoard(TBoard& board) {
  for (Cell& cell : board) cell = Blocked;
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 8; ++column) board[row * 10 + column] = Empty;
  }
}

// No bounds are needed: the neighbours of a playable square lie within 1 to 68, and those
// beside columns 1 and 8 are frame cells, so blocking never wraps into another row.
void PlaceStone(TBoard& board, Position pos, Cell player) {
  board[pos] = player;
  board[pos - 10] = Blocked;
  board[pos - 1] = Blocked;
  board[pos + 1] = Blocked;
  board[pos + 10] = Blocked;
}

void DrawBoard(Console& console, const TBoard& board, const GlyphTable& glyphs) {
  DrawLine(console, texts::Caption);
  DrawLine(console, texts::TopFrame);
  for (int row = 1; row <= 5; ++row) {
    console.WriteInt(row, 3);
    console.WriteText(texts::RowLabelBar);
    console.EndStatement();
    for (int column = 1; column <= 8; ++column) {
      DrawCell(console, board, static_cast<Position>(row * 10 + column), glyphs);
      console.WriteText(texts::Bar);
      console.EndStatement();
    }
    console.WriteLineEnd();
    console.EndStatement();
    if (row < 5) DrawLine(console, texts::Separator);
  }
  DrawLine(console, texts::BottomFrame);
}

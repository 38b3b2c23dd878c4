// The board's state and drawing: resetting it, placing a stone with the squares it blocks,
// and writing the framed board through the console.
#include "board/board.h"

#include "console/console.h"
#include "texts.h"

TBoard Board;

const std::string_view CellGlyphs[4] = {texts::GlyphEmpty, texts::GlyphBlack, texts::GlyphWhite,
                                        texts::GlyphBlocked};

// Slot 0 is never used: only Black and White take turns.
const Cell NextPlayer[3] = {Empty, White, Black};

void ResetBoard() {
  for (Cell& cell : Board) cell = Blocked;
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 8; ++column) Board[row * 10 + column] = Empty;
  }
}

// No bounds are needed: the neighbours of a playable square lie within 1 to 68, and those
// beside columns 1 and 8 are frame cells, so blocking never wraps into another row.
void PlaceStone(Position pos, Cell player) {
  Board[pos] = player;
  Board[pos - 10] = Blocked;
  Board[pos - 1] = Blocked;
  Board[pos + 1] = Blocked;
  Board[pos + 10] = Blocked;
}

void DrawCell(Position pos) {
  WriteText(CellGlyphs[Board[pos]]);
  EndStatement();
}

void DrawBoard() {
  WriteText(texts::Caption);
  WriteLineEnd();
  EndStatement();
  WriteText(texts::TopFrame);
  WriteLineEnd();
  EndStatement();
  for (int row = 1; row <= 5; ++row) {
    WriteInt(row, 3);
    WriteText(texts::RowLabelBar);
    EndStatement();
    for (int column = 1; column <= 8; ++column) {
      DrawCell(static_cast<Position>(row * 10 + column));
      WriteText(texts::Bar);
      EndStatement();
    }
    WriteLineEnd();
    EndStatement();
    if (row < 5) {
      WriteText(texts::Separator);
      WriteLineEnd();
      EndStatement();
    }
  }
  WriteText(texts::BottomFrame);
  WriteLineEnd();
  EndStatement();
}

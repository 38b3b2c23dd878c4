// The game's one board: its cells, the placement rule, the glyph and turn tables, and the
// drawing of the framed board.
#pragma once

#include <cstdint>
#include <string_view>

// A cell named as row * 10 + column: rows 0 to 6 and columns 0 to 9. Rows 1 to 5 and
// columns 1 to 8 are the playable squares; the rest is the frame.
using Position = std::uint8_t;

// A cell's code. A player is named by the code of its stones, Black or White.
using Cell = std::uint8_t;
inline constexpr Cell Empty = 0;
inline constexpr Cell Black = 1;  // moves first
inline constexpr Cell White = 2;
inline constexpr Cell Blocked = 3;  // a frame cell, or a square next to a stone

inline constexpr int BoardCells = 70;
using TBoard = Cell[BoardCells];

// The one board. Only ResetBoard and PlaceStone write it.
extern TBoard Board;

// The glyph of each cell code, one double-width Shift_JIS character each.
extern const std::string_view CellGlyphs[4];

// Whose turn follows whose; indexed by Black or White only.
extern const Cell NextPlayer[3];

// Turns Board into a fresh board: the 40 playable squares Empty, the frame Blocked.
void ResetBoard();

// Puts a stone of `player` on `pos` and blocks its four orthogonal neighbours. The caller
// has checked that `pos` is a free playable square.
void PlaceStone(Position pos, Cell player);

// Writes the glyph of the cell at `pos`, as one statement.
void DrawCell(Position pos);

// Writes the framed board with its caption and row labels: twelve lines.
void DrawBoard();

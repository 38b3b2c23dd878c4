// A game's board: its cells, the placement rule, the glyph and turn tables, and the drawing
// of the framed board.
#pragma once

#include <cstdint>
#include <string_view>

class Console;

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

// The glyph of each cell code, one double-width Shift_JIS character each.
using GlyphTable = std::string_view[4];
extern const GlyphTable CellGlyphs;

// Whose turn follows whose; indexed by Black or White only.
extern const Cell NextPlayer[3];

// Turns `board` into a fresh board: the 40 playable squares Empty, the frame Blocked.
void ResetBoard(TBoard& board);

// Puts a stone of `player` on `pos` and blocks its four orthogonal neighbours. The caller
// has checked that `pos` is a free playable square.
void PlaceStone(TBoard& board, Position pos, Cell player);

// Writes the framed board with its caption and row labels, each cell in its glyph: twelve
// lines.
void DrawBoard(Console& console, const TBoard& board, const GlyphTable& glyphs);

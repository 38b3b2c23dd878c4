// The games: played one after another over the console until the players finish.
#pragma once

#include "board/board.h"
#include "console/system.h"

// What the games take from the command line, filled in by the entry point. A new setting is
// a field here, which the game reads from its settings.
struct GameSettings {
  const GlyphTable* cell_glyphs = &CellGlyphs;  // the board's and the turn's glyphs
};

// Plays games until the answer to the finish prompt is "y", or until the input ends before
// an answer, inside the console runtime over `streams`; gives the exit status (see
// RunConsoleProgram). What the entry point runs, and the tests in-process.
int RunGames(SystemStreams& streams, const GameSettings& settings = {});

// Asking the player where the next stone goes.
#pragma once

#include "board/board.h"
#include "console/console.h"

// Prompts until the player names a free playable square of `board`, and returns it. A token
// that is not a number, the end of input before a number, or a console failure ends the
// program.
Position ReadMove(Console& console, const TBoard& board);

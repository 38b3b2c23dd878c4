// Asking the player where the next stone goes.
#pragma once

#include "board/board.h"

// Prompts until the player names a free playable square, and returns it. A token that is
// not a number, the end of input before a number, or a console failure ends the program.
Position ReadMove();

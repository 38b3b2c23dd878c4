// The game loop and the replay loop around it.
#pragma once

#include <cstdint>

#include "board/board.h"
#include "console/console.h"

inline constexpr int MovesPerGame = 4;

extern std::int32_t MoveCount;  // 0 before the first move of a game, then 1 to 4
extern Cell CurrentPlayer;      // whose turn it is
extern LineText Answer;         // the line typed at the finish prompt

// Plays one game of four moves on a fresh board.
void PlayGame();

// Plays games until the answer to the finish prompt is "y", or until the input ends
// before an answer.
void PlayUntilFinished();

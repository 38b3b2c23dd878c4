// A game of four moves, and the games played one after another until the players finish.
#include "play/game.h"

#include "play/move_entry.h"
#include "texts.h"

std::int32_t MoveCount;
Cell CurrentPlayer;
LineText Answer;

void PlayGame() {
  ResetBoard();
  DrawBoard();
  MoveCount = 0;
  CurrentPlayer = White;  // so that the first step makes Black move first
  do {
    ++MoveCount;
    CurrentPlayer = NextPlayer[CurrentPlayer];

    WriteInt(MoveCount, 2);
    WriteText(texts::MoveNumberSuffix);
    EndStatement();
    WriteText(CellGlyphs[CurrentPlayer]);
    WriteText(texts::TurnSuffix);
    WriteLineEnd();
    EndStatement();

    Position pos = ReadMove();
    PlaceStone(pos, CurrentPlayer);
    DrawBoard();
  } while (MoveCount != MovesPerGame);
}

void PlayUntilFinished() {
  do {
    PlayGame();
    WriteText(texts::FinishPrompt);
    EndStatement();

    Answer = ReadText();
    SkipLine();
    TestStatus();
    // Nobody is left to answer once the input has ended: finish as after "y".
    if (Answer.ended_first) return;
  } while (!Answer.Equals('y'));
}

// A game of four moves, and the games played one after another until the players finish.
#include "play/game.h"

#include <cstdint>

#include "console/console.h"
#include "console/runtime.h"
#include "play/move_entry.h"
#include "texts.h"

namespace {

constexpr int MovesPerGame = 4;

// The games of one run: the board, the move count, the player to move and the answer to the
// finish prompt, over the console the runtime made.
class Game {
 public:
  Game(Console& console, const GameSettings& settings) : console_(console), settings_(settings) {}

  void PlayUntilFinished();

 private:
  // Plays one game of four moves on a fresh board.
  void PlayGame();
  // " 1手目：●の番です"
  void AnnounceTurn();

  Console& console_;
  const GameSettings& settings_;
  TBoard board_ = {};
  std::int32_t move_count_ = 0;  // 0 before a game's first move, then 1 to 4
  Cell current_player_ = White;  // whose turn it is
  LineText answer_;              // the line typed at the finish prompt
};

void Game::AnnounceTurn() {
  console_.WriteInt(move_count_, 2);
  console_.WriteText(texts::MoveNumberSuffix);
  console_.EndStatement();
  console_.WriteText((*settings_.cell_glyphs)[current_player_]);
  console_.WriteText(texts::TurnSuffix);
  console_.WriteLineEnd();
  console_.EndStatement();
}

void Game::PlayGame() {
  const GlyphTable& glyphs = *settings_.cell_glyphs;
  ResetBoard(board_);
  DrawBoard(console_, board_, glyphs);
  move_count_ = 0;
  current_player_ = White;  // so that the first step makes Black move first
  do {
    ++move_count_;
    current_player_ = NextPlayer[current_player_];
    AnnounceTurn();

    Position pos = ReadMove(console_, board_);
    PlaceStone(board_, pos, current_player_);
    DrawBoard(console_, board_, glyphs);
  } while (move_count_ != MovesPerGame);
}

void Game::PlayUntilFinished() {
  do {
    PlayGame();
    console_.WriteText(texts::FinishPrompt);
    console_.EndStatement();

    answer_ = console_.ReadText();
    console_.SkipLine();
    console_.TestStatus();
    // Nobody is left to answer once the input has ended: finish as after "y".
    if (answer_.ended_first) return;
  } while (!answer_.Equals('y'));
}

}  // namespace

int RunGames(SystemStreams& streams, const GameSettings& settings) {
  return RunConsoleProgram(
      streams, [&settings](Console& console) { Game(console, settings).PlayUntilFinished(); });
}

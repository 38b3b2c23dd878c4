// The move prompt: asks until the number typed names a free square, refusing any other.
#include "play/move_entry.h"

#include "console/console.h"
#include "texts.h"

namespace {

// Every number outside 11 to 58 is refused, however many bits it has: 267 is not 11.
bool IsLegal(const TBoard& board, std::int32_t candidate) {
  return candidate >= 11 && candidate <= 58 && board[candidate] == Empty;
}

}  // namespace

Position ReadMove(Console& console, const TBoard& board) {
  for (;;) {
    console.WriteText(texts::MovePrompt);
    console.EndStatement();

    NumberRead number = console.ReadNumber();
    console.SkipLine();
    // Once the input has ended nobody can answer the prompt: asking again would go on for
    // ever, so the program ends as after reading past the end of a file. A read that failed
    // on the way has said why already: its error number stays.
    if (!number.found && console.InputEnded() && !console.CurrentStatus().failed())
      console.SetStatus(StatusReadPastEnd);
    console.TestStatus();

    if (IsLegal(board, number.value)) return static_cast<Position>(number.value);
    console.WriteText(texts::Refusal);
    console.WriteLineEnd();
    console.EndStatement();
  }
}

// ishioki: two players take turns placing stones on a 5 x 8 board.
#include "console/runtime.h"
#include "console/system.h"
#include "play/game.h"

int main() {
  PrepareProcess();
  return RunConsoleProgram(StandardStreams(), PlayUntilFinished);
}

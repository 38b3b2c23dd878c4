// ishioki: two players take turns placing stones on a 5 x 8 board.
#include "console/runtime.h"
#include "console/system.h"
#include "play/game.h"
#include "play/options.h"

int main(int argc, char** argv) {
  PrepareProcess();
  CommandLine command_line = ParseCommandLine(argc, argv);
  if (command_line.request != Request::kPlay) return AnswerRequest(command_line);
  return RunConsoleProgram(StandardStreams(), PlayUntilFinished);
}

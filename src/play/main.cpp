// The entry point of ishioki, in which two players take turns placing stones on a 5 x 8 board:
// the command line, then the game inside the console runtime, then the report held where it
// would vanish with its window.
#include <cstdlib>
#include <memory>

#include "console/report_hold.h"
#include "console/system.h"
#include "play/game.h"
#include "play/options.h"

int main(int argc, char** argv) {
  PrepareProcess();
  CommandLine command_line = ParseCommandLine(argc, argv);
  if (command_line.request != Request::Play) return AnswerRequest(command_line);
  std::unique_ptr<SystemStreams> streams =
      MakeStandardStreams(command_line.ambiguous_width.value_or(AmbiguousWidthOfEnvironment()));
  GameSettings settings;
  int status = RunGames(*streams, settings);
  // Status 1 follows the report: left on screen in a window of the program's own.
  if (status != 0) HoldReportOnScreen(*streams, command_line.hold_report);
  // The streams end before the process does: a converted terminal gets its last character
  // and is left at the start of a line.
  streams.reset();
  // exit(), not return: in the WebAssembly build main may have waited for input without
  // blocking, and then its return value no longer becomes the exit status.
  std::exit(status);
}

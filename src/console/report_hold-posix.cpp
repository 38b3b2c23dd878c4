// The POSIX half: a terminal window opened for the game alone, as the desktop entry opens it
// (with --hold-report), closes when the program ends. There the report waits for a key, read
// from the terminal as it is pressed, in the quiet mode that the width question uses too, so
// that the terminal's settings are put back on every path, a signal's included.
#include <errno.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>

#include "console/report_hold.h"
#include "console/system.h"
#include "terminal/terminal_settings.h"
#include "texts.h"

namespace {

bool Write(SystemStreams& streams, std::string_view text) {
  return !streams.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()).failed();
}

// Waits for one key and takes it; any key, Enter and Ctrl-D included.
void ReadOneKey() {
  for (;;) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    int polled = poll(&ready, 1, -1);
    if (polled < 0 && errno == EINTR) continue;  // stopped with Ctrl-Z, and gone on
    if (polled <= 0) return;
    char key;
    ssize_t got = read(STDIN_FILENO, &key, 1);
    if (got < 0 && errno == EINTR) continue;
    // A key, or a terminal that hung up or has nothing left to give: either way, done.
    if (got != 0 || (ready.revents & (POLLHUP | POLLERR)) != 0) return;
  }
}

}  // namespace

void HoldReportOnScreen(SystemStreams& streams, bool asked) {
  bool window = IsForegroundTerminal(STDIN_FILENO, STDOUT_FILENO);
  if (!HoldsReport(asked, 0, window, window)) return;
  termios saved;
  if (!StartQuietMode(STDIN_FILENO, &saved)) return;
  // Keys typed before the question do not answer it: the quiet mode is on before it is
  // written, and what was typed until then is dropped.
  tcflush(STDIN_FILENO, TCIFLUSH);
  if (Write(streams, texts::PressAnyKey)) {
    ReadOneKey();
    // The shell's prompt, from a shell, starts on a line of its own.
    Write(streams, "\r\n");
  }
  EndQuietMode();
}

// The POSIX half: a terminal window opened for the game alone, as the desktop entry opens it
// (with --hold-report), closes when the program ends. There the report waits for a key, read
// from the terminal as it is pressed, with the terminal's settings put back afterwards.
#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <iterator>

#include "console/report_hold.h"
#include "console/system.h"
#include "texts.h"

namespace {

// The terminal's settings to put back, for a signal that ends the program while it waits:
// the window closing (SIGHUP) or another process (SIGTERM). The keys send none: with the
// terminal's signals off, Ctrl-C and Ctrl-Z are keys like any other, and close the window.
constexpr int kEndingSignals[] = {SIGHUP, SIGTERM};
termios saved_mode;
struct sigaction previous_actions[std::size(kEndingSignals)];

extern "C" void PutSettingsBackAndEnd(int signal_number) {
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (kEndingSignals[i] == signal_number) sigaction(signal_number, &previous_actions[i], nullptr);
  }
  raise(signal_number);  // delivered as the handler returns, with the action from before
}

// Whether standard input is a terminal that the program reads in its foreground, and
// standard output that same terminal.
bool InputIsTerminal() {
  return isatty(STDIN_FILENO) != 0 && tcgetpgrp(STDIN_FILENO) == getpgrp();
}
bool OutputIsTheSameTerminal() {
  struct stat in_info;
  struct stat out_info;
  return isatty(STDOUT_FILENO) != 0 && fstat(STDIN_FILENO, &in_info) == 0 &&
         fstat(STDOUT_FILENO, &out_info) == 0 && in_info.st_rdev == out_info.st_rdev;
}

bool Write(std::string_view text) {
  return !StandardStreams()
              .Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())
              .failed();
}

}  // namespace

void HoldReportOnScreen(bool asked) {
  bool input = InputIsTerminal();
  if (!HoldsReport(asked, 0, input, input && OutputIsTheSameTerminal())) return;
  if (tcgetattr(STDIN_FILENO, &saved_mode) != 0) return;
  struct sigaction action = {};
  action.sa_handler = PutSettingsBackAndEnd;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], nullptr, &previous_actions[i]);
    if (previous_actions[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &action, nullptr);
  }
  // One key as it is pressed, not echoed. The settings change before the question is
  // written, discarding what was typed before it, so that only a key pressed after it
  // answers.
  termios key_mode = saved_mode;
  key_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  key_mode.c_cc[VMIN] = 1;
  key_mode.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &key_mode) == 0 && Write(texts::kPressAnyKey)) {
    char key;
    while (read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
    // The shell's prompt, from a shell, starts on a line of its own.
    Write("\r\n");
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_mode);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &previous_actions[i], nullptr);
  }
}

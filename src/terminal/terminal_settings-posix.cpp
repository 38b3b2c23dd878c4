// The terminal's quiet mode and the signals around it (see terminal_settings.h). Everything a
// signal handler touches is a plain global or an atomic, and the handlers call only
// functions that are safe in them.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <iterator>

#include "terminal/terminal_settings.h"

namespace {

// The signals that end the program, and Ctrl-Z's, which stops it, while the terminal's
// settings are changed: the settings are put back before each takes its course, and
// changed again when a stopped program goes on.
constexpr int HandledSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP};

// The state below is global, and mutable, because the signal handlers read and write it: a
// handler reaches nothing that is handed around. Nothing else in the program is so.
int restore_fd = -1;
termios restore_mode;
termios quiet_mode;
struct sigaction handled_action;
struct sigaction previous_actions[std::size(HandledSignals)];
std::atomic<int> answers_on_their_way{0};
std::atomic<long> answers_deadline{0};
std::atomic<int> longest_wait_after_end{0};
volatile sig_atomic_t resumed = 0;

// Waits for the answers still on their way (see NoteAnswersOnTheirWay), reading and dropping
// all input, then puts the terminal's settings back, with whatever came and was not read
// discarded if answers were awaited: none of them reaches the shell. Safe in a signal
// handler.
void PutSettingsBack() {
  int awaited = answers_on_their_way.load();
  long deadline = answers_deadline.load();
  long latest = MillisecondsNow() + longest_wait_after_end.load();
  if (latest < deadline) deadline = latest;
  for (int left = awaited; left > 0;) {
    long wait = deadline - MillisecondsNow();
    pollfd ready{restore_fd, POLLIN, 0};
    int polled = poll(&ready, 1, wait > 0 ? static_cast<int>(wait) : 0);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    char block[64];
    ssize_t got = read(restore_fd, block, sizeof block);
    if (got <= 0) break;
    for (ssize_t i = 0; i < got; ++i) left -= block[i] == 'R';
  }
  answers_on_their_way = 0;
  tcsetattr(restore_fd, awaited > 0 ? TCSAFLUSH : TCSANOW, &restore_mode);
}

void RestoreActions() {
  for (std::size_t i = 0; i < std::size(HandledSignals); ++i) {
    sigaction(HandledSignals[i], &previous_actions[i], nullptr);
  }
}

extern "C" void RestoreTerminalForSignal(int signal_number) {
  int saved_errno = errno;
  PutSettingsBack();
  for (std::size_t i = 0; i < std::size(HandledSignals); ++i) {
    if (HandledSignals[i] == signal_number) sigaction(signal_number, &previous_actions[i], nullptr);
  }
  if (signal_number == SIGTSTP) {
    // Stopped here, and once continued, back to the quiet mode.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    sigaction(SIGTSTP, &handled_action, nullptr);
    tcsetattr(restore_fd, TCSANOW, &quiet_mode);
  } else {
    raise(signal_number);  // delivered as the handler returns, with the action from before
  }
  errno = saved_errno;
}

extern "C" void NoteResumed(int) {
  resumed = 1;
}

}  // namespace

long MillisecondsNow() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

bool IsForegroundTerminal(int in_fd, int out_fd) {
  struct stat in_info;
  struct stat out_info;
  return isatty(in_fd) != 0 && isatty(out_fd) != 0 && fstat(in_fd, &in_info) == 0 &&
         fstat(out_fd, &out_info) == 0 && in_info.st_rdev == out_info.st_rdev &&
         tcgetpgrp(in_fd) == getpgrp();
}

bool StartQuietMode(int fd, termios* saved) {
  if (tcgetattr(fd, &restore_mode) != 0) return false;
  *saved = restore_mode;
  restore_fd = fd;
  answers_on_their_way = 0;
  handled_action = {};
  handled_action.sa_handler = RestoreTerminalForSignal;
  sigemptyset(&handled_action.sa_mask);
  for (int signal_number : HandledSignals) sigaddset(&handled_action.sa_mask, signal_number);
  for (std::size_t i = 0; i < std::size(HandledSignals); ++i) {
    sigaction(HandledSignals[i], nullptr, &previous_actions[i]);
    if (previous_actions[i].sa_handler != SIG_IGN) {
      sigaction(HandledSignals[i], &handled_action, nullptr);
    }
  }
  quiet_mode = restore_mode;
  quiet_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  quiet_mode.c_cc[VMIN] = 0;
  quiet_mode.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &quiet_mode) == 0) return true;
  RestoreActions();
  restore_fd = -1;
  return false;
}

void NoteAnswersOnTheirWay(int count, long deadline, int longest_after_end) {
  answers_deadline = deadline;
  longest_wait_after_end = longest_after_end;
  answers_on_their_way = count;
}

void EndQuietMode() {
  PutSettingsBack();
  RestoreActions();
  restore_fd = -1;
}

void WatchForResume() {
  struct sigaction previous;
  if (sigaction(SIGCONT, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = NoteResumed;
  sigemptyset(&action.sa_mask);
  sigaction(SIGCONT, &action, nullptr);  // no SA_RESTART: a read under way is interrupted
}

bool TakeResumed() {
  bool was = resumed != 0;
  resumed = 0;
  return was;
}

void ForgetResumed() {
  resumed = 0;
}

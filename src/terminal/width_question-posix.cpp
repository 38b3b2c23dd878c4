#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "terminal/width_question.h"

namespace {

// Where the cursor is, then ● (U+25CF, a character of ambiguous width), where the cursor is
// now; then back to where it was (saved with ESC 7, restored with ESC 8) and the rest of the
// line erased, so that nothing of the question stays on screen.
constexpr char kQuestion[] =
    "\x1b[6n\x1b"
    "7\xe2\x97\x8f\x1b[6n\x1b"
    "8\x1b[K";

// The signals that end the program while the question is out; the terminal's settings are
// put back before each takes its course.
constexpr int kEndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

int restore_fd = -1;
termios restore_mode;
struct sigaction previous_actions[sizeof kEndingSignals / sizeof kEndingSignals[0]];

extern "C" void RestoreTerminalAndEnd(int signal_number) {
  tcsetattr(restore_fd, TCSANOW, &restore_mode);
  for (std::size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i) {
    if (kEndingSignals[i] == signal_number) sigaction(signal_number, &previous_actions[i], nullptr);
  }
  raise(signal_number);  // delivered as the handler returns, with the action from before
}

// Echo and line editing off, and the signals above made to restore the terminal, for as long
// as it lives; signals that the program ignores stay ignored.
class QuestionMode {
 public:
  explicit QuestionMode(int fd) {
    if (tcgetattr(fd, &restore_mode) != 0) return;
    restore_fd = fd;
    struct sigaction restore {};
    restore.sa_handler = RestoreTerminalAndEnd;
    sigemptyset(&restore.sa_mask);
    for (std::size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i) {
      sigaction(kEndingSignals[i], nullptr, &previous_actions[i]);
      if (previous_actions[i].sa_handler != SIG_IGN)
        sigaction(kEndingSignals[i], &restore, nullptr);
    }
    termios quiet = restore_mode;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    quiet.c_cc[VMIN] = 0;
    quiet.c_cc[VTIME] = 0;
    set_ = tcsetattr(fd, TCSANOW, &quiet) == 0;
  }
  QuestionMode(const QuestionMode&) = delete;
  QuestionMode& operator=(const QuestionMode&) = delete;
  ~QuestionMode() {
    if (restore_fd < 0) return;
    tcsetattr(restore_fd, TCSANOW, &restore_mode);
    for (std::size_t i = 0; i < sizeof kEndingSignals / sizeof kEndingSignals[0]; ++i) {
      sigaction(kEndingSignals[i], &previous_actions[i], nullptr);
    }
    restore_fd = -1;
  }
  bool set() const { return set_; }

 private:
  bool set_ = false;
};

long MillisecondsNow() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t put = write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

bool WidthQuestion::CanAsk(int in_fd, int out_fd) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::string_view(term) == "dumb") return false;
  struct stat in_info;
  struct stat out_info;
  if (isatty(in_fd) == 0 || fstat(in_fd, &in_info) != 0 || fstat(out_fd, &out_info) != 0) {
    return false;
  }
  return in_info.st_rdev == out_info.st_rdev && tcgetpgrp(in_fd) == getpgrp();
}

AmbiguousWidth WidthQuestion::Ask(int in_fd, int out_fd) {
  {
    QuestionMode mode(in_fd);
    if (!mode.set()) return AmbiguousWidth::kNarrow;
    reports_.Await(PositionReports::kMaxReports);
    if (!WriteAll(out_fd, kQuestion, sizeof kQuestion - 1)) return AmbiguousWidth::kNarrow;
    long deadline = MillisecondsNow() + kWaitMilliseconds;
    while (reports_.Awaited() > 0) {
      long left = deadline - MillisecondsNow();
      if (left <= 0) break;
      pollfd ready{in_fd, POLLIN, 0};
      int polled = poll(&ready, 1, static_cast<int>(left));
      if (polled < 0 && errno == EINTR) continue;
      if (polled <= 0 || !ReadAnswers(in_fd)) break;
    }
  }
  if (reports_.ReceivedCount() < PositionReports::kMaxReports) return AmbiguousWidth::kNarrow;
  const CursorPosition& before = reports_.Received(0);
  const CursorPosition& after = reports_.Received(1);
  bool two_columns = after.row == before.row && after.column - before.column == 2;
  return two_columns ? AmbiguousWidth::kWide : AmbiguousWidth::kNarrow;
}

bool WidthQuestion::ReadAnswers(int fd) {
  if (sizeof typed_ - typed_size_ < kBlock + PositionReports::kMaxHeld) return false;
  std::uint8_t block[kBlock];
  ssize_t got = read(fd, block, sizeof block);
  if (got < 0 && errno == EINTR) return true;
  if (got <= 0) return false;
  typed_size_ += reports_.Take(block, static_cast<std::size_t>(got), typed_ + typed_size_);
  return true;
}

ssize_t WidthQuestion::Read(int fd, std::uint8_t* buffer, std::size_t capacity) {
  for (;;) {
    if (typed_at_ < typed_size_) {
      std::size_t size = typed_size_ - typed_at_;
      if (size > capacity) size = capacity;
      std::memcpy(buffer, typed_ + typed_at_, size);
      typed_at_ += size;
      return static_cast<ssize_t>(size);
    }
    typed_at_ = typed_size_ = 0;
    if (!reports_.Pending()) return read(fd, buffer, capacity);
    std::uint8_t block[kBlock];
    ssize_t got = read(fd, block, sizeof block);
    if (got < 0) return got;
    if (got == 0) {
      // The end of input: what was held back as the start of an answer was typed after all.
      typed_size_ = reports_.Release(typed_);
      reports_.Await(0);
      if (typed_size_ == 0) return 0;
      continue;
    }
    typed_size_ = reports_.Take(block, static_cast<std::size_t>(got), typed_);
  }
}

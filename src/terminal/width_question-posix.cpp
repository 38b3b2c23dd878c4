#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "terminal/width_question.h"

namespace {

// Where the cursor is.
constexpr char kWhere[] = "\x1b[6n";
// Then, where a ● (U+25CF, a character of ambiguous width) fits: the ●, where the cursor is
// now, and back to where it was (saved with ESC 7, restored with ESC 8) with the rest of
// the line erased, so that nothing of the question stays on screen.
constexpr char kDrawn[] =
    "\x1b"
    "7\xe2\x97\x8f\x1b[6n\x1b"
    "8\x1b[K";

// The signals that end the program, and Ctrl-Z's, which stops it, while the terminal's
// settings are changed: the settings are put back before each takes its course, and
// changed again when a stopped program goes on.
constexpr int kHandledSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP};

// What a signal handler needs: the terminal, its settings to put back and those of the
// question, and the answers still on their way with how long they are waited for.
int restore_fd = -1;
termios restore_mode;
termios quiet_mode;
struct sigaction handled_action;
struct sigaction previous_actions[std::size(kHandledSignals)];
std::atomic<int> answers_on_their_way{0};
std::atomic<long> answers_deadline{0};
std::atomic<bool> answered{false};  // whether the terminal has answered anything

long MillisecondsNow() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000L + now.tv_nsec / 1000000L;
}

// Waits until `deadline` for the answers still on their way, reading and dropping all
// input, then puts the terminal's settings back, with whatever came and was not read
// discarded if answers were awaited: none of them reaches the shell. A terminal that has
// answered nothing yet is waited for no longer than a question's short wait, so that
// Ctrl-C on a terminal that never answers ends the program at once, and keys typed next
// reach the shell. Safe in a signal handler.
void PutSettingsBack(long deadline) {
  int awaited = answers_on_their_way.load();
  if (!answered.load()) {
    long soon = MillisecondsNow() + WidthQuestion::kShortWaitMilliseconds;
    if (soon < deadline) deadline = soon;
  }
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
  tcsetattr(restore_fd, awaited > 0 ? TCSAFLUSH : TCSANOW, &restore_mode);
}

extern "C" void RestoreTerminalForSignal(int signal_number) {
  int saved_errno = errno;
  PutSettingsBack(answers_deadline.load());
  answers_on_their_way = 0;
  for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
    if (kHandledSignals[i] == signal_number)
      sigaction(signal_number, &previous_actions[i], nullptr);
  }
  if (signal_number == SIGTSTP) {
    // Stopped here, and once continued, back to the question's settings.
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

// Echo and line editing off, input read as it comes, and the signals above made to restore
// the terminal; signals that the program ignores stay ignored. False when the terminal's
// settings cannot be changed.
bool StartQuietMode(int fd) {
  if (tcgetattr(fd, &restore_mode) != 0) return false;
  restore_fd = fd;
  handled_action = {};
  handled_action.sa_handler = RestoreTerminalForSignal;
  sigemptyset(&handled_action.sa_mask);
  for (int signal_number : kHandledSignals) sigaddset(&handled_action.sa_mask, signal_number);
  for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
    sigaction(kHandledSignals[i], nullptr, &previous_actions[i]);
    if (previous_actions[i].sa_handler != SIG_IGN) {
      sigaction(kHandledSignals[i], &handled_action, nullptr);
    }
  }
  quiet_mode = restore_mode;
  quiet_mode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  quiet_mode.c_cc[VMIN] = 0;
  quiet_mode.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSANOW, &quiet_mode) == 0) return true;
  for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
    sigaction(kHandledSignals[i], &previous_actions[i], nullptr);
  }
  restore_fd = -1;
  return false;
}

// Ends what StartQuietMode began, once the answers on their way are in or `deadline` has
// passed.
void EndQuietMode(long deadline) {
  PutSettingsBack(deadline);
  for (std::size_t i = 0; i < std::size(kHandledSignals); ++i) {
    sigaction(kHandledSignals[i], &previous_actions[i], nullptr);
  }
  restore_fd = -1;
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

// Whether a ● put where the cursor stands shows how wide it is: it must fit on the line
// with the cursor after it. In the last two columns it would wrap, or leave the cursor
// on the last column, and read narrow on any terminal. A terminal that does not say its
// width is taken to have room; a wrap then shows in the row of the answer, and reads
// narrow.
bool FitsOnTheLine(int fd, const CursorPosition& cursor) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return true;
  return cursor.column + 2 <= size.ws_col;
}

// Where the ● does not fit: at the start of the next line (on the last line the screen
// scrolls up, as the board's first line would make it), where the cursor is then asked,
// the line erased again, and back up to the column where the cursor stood. The line below
// the cursor is blank wherever the cursor is at the end of what was written.
std::string DrawnOnTheNextLine(int column) {
  return "\r\n\xe2\x97\x8f\x1b[6n\r\x1b[K\x1b[A\x1b[" + std::to_string(column) + "G";
}

}  // namespace

WidthQuestion::~WidthQuestion() {
  if (editing_) EndQuietMode(answers_deadline_);
}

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

bool WidthQuestion::InputEchoed(int fd) const {
  termios mode;
  if (editing_) return (restore_mode.c_lflag & ECHO) != 0;
  return tcgetattr(fd, &mode) == 0 && (mode.c_lflag & ECHO) != 0;
}

AmbiguousWidth WidthQuestion::Ask(int in_fd, int out_fd) {
  if (!StartQuietMode(in_fd)) return AmbiguousWidth::kNarrow;
  editing_ = true;
  editor_.emplace(restore_mode);
  in_fd_ = in_fd;
  out_fd_ = out_fd;
  echo_held_ = true;
  int taken_in = 0;
  if (ioctl(in_fd, FIONREAD, &taken_in) == 0 && taken_in > 0) {
    shown_already_ = static_cast<std::size_t>(taken_in);
  }
  AmbiguousWidth width = AmbiguousWidth::kNarrow;
  if (!Put(kWhere, sizeof kWhere - 1, 1)) return Asked(width);
  WaitForAnswers(MillisecondsNow() + kShortWaitMilliseconds);
  if (reports_.ReceivedCount() != 1) return Asked(width);
  // The ● where the cursor stands, or at the start of the next line.
  CursorPosition before = reports_.Received(0);
  std::string drawn(kDrawn, sizeof kDrawn - 1);
  bool next_line = !FitsOnTheLine(out_fd, before);
  if (next_line) {
    drawn = DrawnOnTheNextLine(before.column);
    before.column = 1;
  }
  if (!Put(drawn.data(), drawn.size(), 1)) return Asked(width);
  WaitForAnswers(MillisecondsNow() + kLongWaitMilliseconds);
  if (reports_.ReceivedCount() == PositionReports::kMaxReports) {
    const CursorPosition& after = reports_.Received(1);
    bool two_columns = after.column - before.column == 2 && (next_line || after.row == before.row);
    if (two_columns) width = AmbiguousWidth::kWide;
  }
  return Asked(width);
}

AmbiguousWidth WidthQuestion::Asked(AmbiguousWidth width) {
  if (EditingDone()) StopEditing();
  return width;
}

bool WidthQuestion::Put(const char* question, std::size_t size, int count) {
  reports_.Await(count);
  answers_on_their_way = count;
  long now = MillisecondsNow();
  answers_deadline_ = now + kLongWaitMilliseconds;
  answers_deadline = answers_deadline_;
  look_out_until_ = now + kLookOutMilliseconds;
  if (WriteAll(out_fd_, question, size)) return true;
  reports_.Await(0);
  answers_on_their_way = 0;
  return false;
}

void WidthQuestion::WaitForAnswers(long deadline) {
  while (reports_.Awaited() > 0) {
    long left = deadline - MillisecondsNow();
    pollfd ready{in_fd_, POLLIN, 0};
    // Past the deadline the input is still looked at once, without waiting.
    int polled = poll(&ready, 1, left > 0 ? static_cast<int>(left) : 0);
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    ssize_t got = ReadTyped();
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
  }
}

std::size_t WidthQuestion::TypedOf(const std::uint8_t* block, ssize_t got, std::uint8_t* out) {
  if (got > 0) return reports_.Take(block, static_cast<std::size_t>(got), out);
  if (got < 0) return 0;
  // The end of input: what was held back as the start of an answer was typed after all.
  std::size_t size = reports_.Release(out);
  reports_.Await(0);
  return size;
}

ssize_t WidthQuestion::ReadTyped() {
  std::uint8_t block[kBlock];
  // What the terminal had taken in before, it has echoed itself: it is read on its own,
  // and its echo dropped.
  bool shown = shown_already_ > 0;
  ssize_t got = read(in_fd_, block, shown && shown_already_ < kBlock ? shown_already_ : kBlock);
  if (shown && got > 0) shown_already_ -= static_cast<std::size_t>(got);
  std::uint8_t typed[kBlock + PositionReports::kMaxHeld];
  std::size_t size = TypedOf(block, got, typed);
  answers_on_their_way = reports_.Awaited();
  answered = reports_.ReceivedCount() > 0;
  std::string dropped;
  for (std::size_t i = 0; i < size; ++i) editor_->Type(typed[i], shown ? &dropped : &echo_);
  if (got == 0) editor_->End();
  if (!echo_held_) ShowEcho();
  return got;
}

void WidthQuestion::ShowEcho() {
  WriteAll(out_fd_, echo_.data(), echo_.size());
  echo_.clear();
}

bool WidthQuestion::EditingDone() const {
  bool answers_over = reports_.Awaited() == 0 || MillisecondsNow() >= look_out_until_;
  return answers_over && !editor_->LineUnderWay();
}

void WidthQuestion::StopEditing() {
  // Answers awaited past their time are still picked out of the input by Read.
  answers_on_their_way = 0;
  EndQuietMode(answers_deadline_);
  editing_ = false;
}

ssize_t WidthQuestion::Read(int fd, std::uint8_t* buffer, std::size_t capacity) {
  if (echo_held_) {
    echo_held_ = false;
    ShowEcho();
  }
  while (editing_ || (editor_ && editor_->LineReady())) {
    if (editor_->LineReady()) return static_cast<ssize_t>(editor_->Take(buffer, capacity));
    if (EditingDone()) {
      StopEditing();
      break;
    }
    // While answers are looked out for, the wait ends in time to give the terminal its own
    // line editing back; past that, only the end of the line under way ends it.
    long left = look_out_until_ - MillisecondsNow();
    int timeout = reports_.Awaited() > 0 && left > 0 ? static_cast<int>(left) : -1;
    pollfd ready{in_fd_, POLLIN, 0};
    int polled = poll(&ready, 1, timeout);
    if (polled < 0) return -1;
    if (polled == 0) continue;
    ssize_t got = ReadTyped();
    if (got < 0) return got;
  }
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
    typed_size_ = TypedOf(block, got, typed_);
    if (got == 0 && typed_size_ == 0) return 0;
  }
}

// The question of the ambiguous width, and the reading of what is typed meanwhile (POSIX; see
// width_question.h): the questions and the waits for their answers, and the terminal's input
// read by the program's own line editing until the answers are in (keys typed before the
// start among it, shown at the first prompt), by the terminal's afterwards.
#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "terminal/answering_terminals.h"
#include "terminal/terminal_settings.h"
#include "terminal/width_question.h"

namespace {

// Where the cursor is.
constexpr char Where[] = "\x1b[6n";
// The character of ambiguous width asked about: ●.
constexpr char32_t Dot = U'\u25CF';

// The ● (`dot`, in the terminal's encoding), where the cursor is now, and back to where it
// was (saved with ESC 7, restored with ESC 8) with the rest of the line erased, so that
// nothing of the question stays on screen.
std::string Drawn(const std::string& dot) {
  return "\x1b"
         "7" +
         dot +
         "\x1b[6n\x1b"
         "8\x1b[K";
}

// The most typed bytes kept for the line editor; beyond, more are dropped, as a terminal's
// own buffer drops them.
constexpr std::size_t MaxTyped = 2 * (LineEditor::MaxLine + 1);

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

WidthQuestion::~WidthQuestion() {
  if (editing_) EndQuietMode();
}

bool WidthQuestion::CanAsk(int in_fd, int out_fd) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0' || std::string_view(term) == "dumb") return false;
  return IsForegroundTerminal(in_fd, out_fd);
}

bool WidthQuestion::InputEchoed(int fd) const {
  termios mode;
  if (editing_) return (mode_.c_lflag & ECHO) != 0;
  return tcgetattr(fd, &mode) == 0 && (mode.c_lflag & ECHO) != 0;
}

AmbiguousWidth WidthQuestion::Ask(int in_fd, int out_fd, PosixTerminal& terminal) {
  if (!StartQuietMode(in_fd, &mode_)) return AmbiguousWidth::Narrow;
  editing_ = true;
  terminal_ = &terminal;
  editor_.emplace(mode_, terminal);
  in_fd_ = in_fd;
  out_fd_ = out_fd;
  const char* term = std::getenv("TERM");
  patient_ = term != nullptr && TermAnswersCursorReports(term);
  asking_ = true;
  if (Put(Where, 1, Phase::Where)) WaitForAnswers();
  asking_ = false;
  if (EditingDone()) StopEditing();
  return found_;
}

void WidthQuestion::Wrote(int in_fd) {
  ForgetResumed();
  // Only the terminal's line mode makes a line ready before it is read; the program's own
  // echoes it at the prompt.
  pollfd ready{in_fd, POLLIN, 0};
  line_waited_ = !editing_ && poll(&ready, 1, 0) > 0;
}

bool WidthQuestion::TakeLateWide() {
  bool wide = late_wide_;
  late_wide_ = false;
  return wide;
}

int WidthQuestion::WaitAfterEnd() const {
  return patient_ ? LongWaitMilliseconds : ShortWaitMilliseconds;
}

bool WidthQuestion::Put(const std::string& question, int count, Phase phase) {
  reports_.Await(count);
  phase_ = phase;
  long now = MillisecondsNow();
  wait_until_ = now + WaitAfterEnd();
  answers_deadline_ = now + LongWaitMilliseconds;
  look_out_until_ = now + LookOutMilliseconds;
  NoteAnswersOnTheirWay(count, answers_deadline_, WaitAfterEnd());
  if (WriteAll(out_fd_, question.data(), question.size())) return true;
  reports_.Await(0);
  phase_ = Phase::Done;
  NoteAnswersOnTheirWay(0, 0, 0);
  return false;
}

void WidthQuestion::Advance() {
  if (reports_.ReceivedCount() > 0) patient_ = true;
  if (reports_.Awaited() > 0) return;
  switch (phase_) {
    case Phase::Where:
      if (asking_) {
        PutDrawn(reports_.Received(0));
      } else if (editing_) {
        // The board is out and the cursor has moved: where it is now, and the ● there.
        Put(Where + Drawn(terminal_->Encoded(Dot)), 2, Phase::Late);
      } else {
        phase_ = Phase::Done;  // the terminal's own echo would show the answers
      }
      break;
    case Phase::Drawn: Measured(before_, reports_.Received(0), next_line_); break;
    case Phase::Late: Measured(reports_.Received(0), reports_.Received(1), false); break;
    case Phase::None:
    case Phase::Done: break;
  }
}

void WidthQuestion::PutDrawn(CursorPosition where) {
  std::string moves;
  // The board starts at the start of a line, and the ● there measures it best: in the last
  // columns of a line it would wrap, or leave the cursor on the last column, and read narrow
  // on any terminal.
  next_line_ = where.column != 1;
  if (next_line_) {
    moves += "\r\n";
    where.column = 1;
  }
  before_ = where;
  Put(moves + Drawn(terminal_->Encoded(Dot)), 1, Phase::Drawn);
}

void WidthQuestion::Measured(const CursorPosition& before, const CursorPosition& after,
                             bool next_line) {
  // On the next line the row is not compared: on the last one the screen scrolled up.
  bool two_columns = after.column - before.column == 2 && (next_line || after.row == before.row);
  phase_ = Phase::Done;
  if (asking_) {
    found_ = two_columns ? AmbiguousWidth::Wide : AmbiguousWidth::Narrow;
  } else {
    late_wide_ = two_columns;
  }
}

void WidthQuestion::WaitForAnswers() {
  while (phase_ != Phase::Done) {
    long left = wait_until_ - MillisecondsNow();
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
  phase_ = Phase::Done;
  return size;
}

ssize_t WidthQuestion::ReadTyped() {
  std::uint8_t block[Block];
  ssize_t got = read(in_fd_, block, Block);
  if (got < 0) return got;
  std::uint8_t typed[Block + PositionReports::MaxHeld];
  std::size_t size = TypedOf(block, got, typed);
  typed_ended_ = got == 0;
  std::size_t room = MaxTyped - typed_.size();
  if (size > room) size = room;
  typed_.append(reinterpret_cast<const char*>(typed), size);
  Advance();
  NoteAnswersOnTheirWay(reports_.Awaited(), answers_deadline_, WaitAfterEnd());
  return got;
}

void WidthQuestion::Edit() {
  std::string echo;
  std::size_t used = 0;
  for (; used < typed_.size() && !editor_->LineReady(); ++used) {
    editor_->Type(static_cast<std::uint8_t>(typed_[used]), &echo);
  }
  typed_.erase(0, used);
  if (typed_.empty() && typed_ended_ && !editor_->LineReady()) {
    typed_ended_ = false;
    editor_->End();
  }
  Show(echo);
}

void WidthQuestion::Show(const std::string& text) {
  WriteAll(out_fd_, text.data(), text.size());
}

bool WidthQuestion::EditingDone() const {
  bool answers_over = reports_.Awaited() == 0 || MillisecondsNow() >= look_out_until_;
  return !asking_ && answers_over && typed_.empty() && !editor_->LineUnderWay();
}

void WidthQuestion::StopEditing() {
  // Answers awaited past their time are still picked out of the input in the line mode.
  NoteAnswersOnTheirWay(0, 0, 0);
  EndQuietMode();
  editing_ = false;
}

ssize_t WidthQuestion::Read(int fd, std::uint8_t* buffer, std::size_t capacity, TypedInput* typed) {
  // Gone on after a stop since the program last wrote, or during the read (which failed
  // with EINTR then).
  auto failed = [&]() -> ssize_t { return errno == EINTR && TakeResumed() ? Resumed(typed) : -1; };
  if (TakeResumed()) return Resumed(typed);
  bool own_lines = editor_ && (editing_ || editor_->LineReady() || !typed_.empty());
  if (own_lines || (editor_ && show_line_again_)) {
    if (show_line_again_) {
      show_line_again_ = false;
      editor_->StartAt(typed->column);
      std::string echo;
      editor_->EchoLineUnderWay(&echo);
      Show(echo);
    } else if (!editor_->LineUnderWay()) {
      editor_->StartAt(typed->column);
    }
    for (;;) {
      Edit();
      if (editor_->LineReady()) return static_cast<ssize_t>(editor_->Take(buffer, capacity));
      if (!editing_) break;
      if (EditingDone()) {
        StopEditing();
        break;
      }
      // While answers are looked out for, the wait ends in time to give the terminal its
      // own line editing back; past that, only the end of the line under way ends it.
      long left = look_out_until_ - MillisecondsNow();
      int timeout = reports_.Awaited() > 0 && left > 0 ? static_cast<int>(left) : -1;
      pollfd ready{in_fd_, POLLIN, 0};
      int polled = poll(&ready, 1, timeout);
      if (polled < 0) return failed();
      if (polled == 0) continue;
      ssize_t got = ReadTyped();
      if (got < 0) return failed();
    }
  }
  ssize_t got = ReadInLineMode(fd, buffer, capacity, typed);
  return got < 0 ? failed() : got;
}

ssize_t WidthQuestion::Resumed(TypedInput* typed) {
  show_line_again_ = true;
  typed->resumed = true;
  return 0;
}

ssize_t WidthQuestion::ReadInLineMode(int fd, std::uint8_t* buffer, std::size_t capacity,
                                      TypedInput* typed) {
  for (;;) {
    if (line_mode_at_ < line_mode_size_) {
      std::size_t size = line_mode_size_ - line_mode_at_;
      if (size > capacity) size = capacity;
      std::memcpy(buffer, line_mode_typed_ + line_mode_at_, size);
      line_mode_at_ += size;
      return static_cast<ssize_t>(size);
    }
    line_mode_at_ = line_mode_size_ = 0;
    if (line_mode_ended_) {
      // The end of input that came after them, once: a terminal's is not there to read again.
      line_mode_ended_ = false;
      return 0;
    }
    typed->typed_earlier = line_waited_;
    line_waited_ = false;
    if (!reports_.Pending()) return read(fd, buffer, capacity);
    std::uint8_t block[Block];
    ssize_t got = read(fd, block, sizeof block);
    if (got < 0) return got;
    line_mode_size_ = TypedOf(block, got, line_mode_typed_);
    line_mode_ended_ = got == 0 && line_mode_size_ > 0;
    Advance();
    if (got == 0 && line_mode_size_ == 0) return 0;
  }
}

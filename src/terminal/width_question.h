// Asks a terminal how wide it draws a character of ambiguous width (POSIX). The question is
// one write: the cursor's position, a ●, the position again, and the ● wiped; the answers
// come back among the typed input, read with echo and line editing off for that moment.
// Whatever was typed meanwhile is kept and handed to the game first, and an answer that
// comes too late is picked out of the input when it comes, so it is never read as a move.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "terminal/ambiguous_width.h"
#include "terminal/position_reports.h"

class WidthQuestion {
 public:
  // The longest wait for the answers, in milliseconds: a terminal that does not answer
  // delays the first board by no more than this.
  static constexpr int kWaitMilliseconds = 150;

  // Whether the terminal can be asked: input and output are the same terminal, the program
  // is in its foreground, and it is no dumb terminal (such as an editor's shell window) that
  // would show the question as text.
  static bool CanAsk(int in_fd, int out_fd);

  // Asks the terminal and gives kWide or kNarrow; kNarrow too when no answer came in time or
  // the question could not be put. The terminal's settings are as they were afterwards, and
  // also when a signal ends the program during the question.
  AmbiguousWidth Ask(int in_fd, int out_fd);

  // Reads the terminal's input like read(2): what was typed during the question first, then
  // what comes, with any late answer to the question taken out.
  ssize_t Read(int fd, std::uint8_t* buffer, std::size_t capacity);

 private:
  // Reads what is there in one read(2) into the typed input; false when nothing more can be
  // read now.
  bool ReadAnswers(int fd);

  static constexpr std::size_t kBlock = 128;
  PositionReports reports_;
  std::uint8_t typed_[8 * kBlock] = {};  // typed input not yet handed on
  std::size_t typed_size_ = 0;
  std::size_t typed_at_ = 0;
};

// Asks a terminal how wide it draws a character of ambiguous width (POSIX). The question is
// put in two steps: where the cursor is; then a ● where it fits (where the cursor is, or at
// the start of the next line when the cursor is too near the right edge), where the cursor
// is after it, and the ● wiped. The answers come back among the typed input. While they
// are awaited the terminal's echo and line editing are off and the program does both
// itself, so that typed keys show and edit as at the prompt, and no answer ever shows or
// is read as a move.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "terminal/ambiguous_width.h"
#include "terminal/line_editor.h"
#include "terminal/position_reports.h"

class WidthQuestion {
 public:
  // How long a terminal that has answered nothing is waited for, in milliseconds: a
  // terminal that never answers delays every start by this, so it stays short. It runs from
  // the moment the question has been written, not from the program's start, and ends only
  // once the input has been looked at after it, so that an answer that came while the
  // program itself waited for the processor (on a busy machine) still counts. A terminal
  // whose answer misses it loses only the measure: the board comes narrow, and the answer,
  // when it comes, is taken out of the input unseen. mlterm was seen to take up to 145 ms
  // for its first answer in a new window, so the wait leaves it room.
  static constexpr int kShortWaitMilliseconds = 300;
  // How long a terminal that has answered where the cursor is, is waited for to answer
  // where it is after the ●: drawing a character can take a terminal far longer than
  // answering (rxvt-unicode was seen to take up to half a second for its first one). When
  // the program ends, or a signal ends it, answers still on their way are waited for (and
  // discarded) until this long after the question, so that none reaches the shell; from a
  // terminal that has answered nothing, no longer than the short wait.
  static constexpr int kLongWaitMilliseconds = 2000;
  // How long after the question answers still awaited are looked out for once the game has
  // started, with echo off and the lines edited by the program (a terminal over a slow link
  // answers after the short wait); past it, the terminal's own echo and line editing come
  // back at the next line's start.
  static constexpr int kLookOutMilliseconds = 5000;

  WidthQuestion() = default;
  WidthQuestion(const WidthQuestion&) = delete;
  WidthQuestion& operator=(const WidthQuestion&) = delete;
  // Puts the terminal's settings back if they are still changed; answers still on their
  // way are waited for and discarded first, so that none reaches the shell.
  ~WidthQuestion();

  // Whether the terminal can be asked: input and output are the same terminal, the program
  // is in its foreground, and it is no dumb terminal (such as an editor's shell window) that
  // would show the question as text.
  static bool CanAsk(int in_fd, int out_fd);

  // Asks the terminal and gives kWide or kNarrow; kNarrow too when no answer came in time
  // or the question could not be put.
  // The terminal's settings are as they were once the answers are in, at the latest when
  // the program ends, also when a signal ends it.
  AmbiguousWidth Ask(int in_fd, int out_fd);

  // Whether what is typed on the terminal `fd` shows as it is typed, by the terminal's own
  // settings (which the question may have changed for a while).
  bool InputEchoed(int fd) const;

  // Reads the terminal's input like read(2) in its line mode: what was typed during the
  // question first, then what comes, with any late answer to the question taken out.
  ssize_t Read(int fd, std::uint8_t* buffer, std::size_t capacity);

 private:
  // Ends the question with the width found: the terminal's settings come back unless the
  // program still edits the lines typed.
  AmbiguousWidth Asked(AmbiguousWidth width);
  // Writes a question that `count` answers will come to; false when it cannot be written.
  bool Put(const char* question, std::size_t size, int count);
  // Reads the answers and what is typed until every awaited answer is in or `deadline`
  // has passed.
  void WaitForAnswers(long deadline);
  // The bytes of what read(2) gave (`got`) that are typed input, answers taken out.
  std::size_t TypedOf(const std::uint8_t* block, ssize_t got, std::uint8_t* out);
  // Reads what is there in one read(2): answers are picked out, and typed bytes echoed and
  // edited. Gives read(2)'s result.
  ssize_t ReadTyped();
  // Writes the echo of what was typed.
  void ShowEcho();
  // Whether the program's own echo and line editing may end: no answer awaited any more
  // (or too late to wait for), and no line under way.
  bool EditingDone() const;
  void StopEditing();

  static constexpr std::size_t kBlock = 128;
  PositionReports reports_;
  std::optional<LineEditor> editor_;  // while the program edits lines itself, and after,
                                      // until the lines typed meanwhile are read
  bool editing_ = false;
  // What is typed during the question shows when the game first reads, as if typed at its
  // prompt: shown at once, it would move the cursor between the two answers, and stand
  // before the board.
  bool echo_held_ = false;
  std::string echo_;
  std::size_t shown_already_ = 0;  // input the terminal took in, and echoed, before
  int in_fd_ = -1;
  int out_fd_ = -1;
  long answers_deadline_ = 0;  // until when answers on their way are waited for at the end
  long look_out_until_ = 0;    // until when answers still awaited are looked out for
  std::uint8_t typed_[kBlock + PositionReports::kMaxHeld] = {};  // typed input not yet handed on
  std::size_t typed_size_ = 0;
  std::size_t typed_at_ = 0;
};

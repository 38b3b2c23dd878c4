// Asks a terminal how wide it draws a character of ambiguous width (POSIX), and reads what
// is typed on it meanwhile. The question is put in two steps: where the cursor is; then a ●
// at the start of a line (the one the cursor is on when it stands at the line's start, or
// else the next: the board starts there too), where the cursor is after it, and the ● wiped.
// An answer that comes once the board is out is not lost: the terminal is asked again at the
// prompt, and the boards after take what it says. The answers come back among the typed
// input. While they are awaited the terminal's echo and line editing are off and the program
// does both itself, so that typed keys show and edit as at the prompt, and no answer ever
// shows or is read as a move.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "terminal/ambiguous_width.h"
#include "terminal/converting_stream.h"
#include "terminal/line_editor.h"
#include "terminal/position_reports.h"
#include "terminal/utf8_terminal.h"

class WidthQuestion {
 public:
  // How long a terminal not known to answer (see answering_terminals.h) is waited for before
  // its first answer, in milliseconds: one that never answers delays every start by this, so
  // it stays short. A wait runs from the moment its question has been written, and ends only
  // once the input has been looked at after it, so that an answer that came while the
  // program itself waited for the processor (on a busy machine) still counts. An answer that
  // misses it is picked out of the input unseen when it comes; the board comes narrow, and
  // the terminal is asked again at the prompt. mlterm was seen to take up to 145 ms for its
  // first answer in a new window, so the wait leaves it room.
  static constexpr int ShortWaitMilliseconds = 300;
  // How long a terminal known to answer, or one that has answered, is waited for, for each
  // answer: as long as a slow link needs (an ssh session from Japan to a server abroad has a
  // round trip of 300 ms, a mobile link more), and a terminal drawing its first character
  // (rxvt-unicode was seen to take up to half a second) or just started (QTerminal answered
  // first after up to 872 ms). When the program ends, or a signal ends it, answers still on
  // their way are waited for (and dropped) until this long after their question, so that
  // none reaches the shell; from a terminal not known to answer that has answered nothing,
  // no longer than the short wait.
  static constexpr int LongWaitMilliseconds = 3000;
  // How long after a question answers still awaited are looked out for, with the terminal's
  // echo off and the lines edited by the program; past it, the terminal's own echo and line
  // editing come back at the next line's start.
  static constexpr int LookOutMilliseconds = 5000;

  WidthQuestion() = default;
  WidthQuestion(const WidthQuestion&) = delete;
  WidthQuestion& operator=(const WidthQuestion&) = delete;
  // Puts the terminal's settings back if they are still changed; answers still on their
  // way are waited for and dropped first, so that none reaches the shell.
  ~WidthQuestion();

  // Whether the terminal can be asked: input and output are the same terminal, the program
  // is in its foreground, and it is no dumb terminal (such as an editor's shell window) that
  // would show the question as text.
  static bool CanAsk(int in_fd, int out_fd);

  // Asks the terminal, whose text `terminal` converts, and gives Wide or Narrow; Narrow
  // too when no answer came in time or the question could not be put. Keys typed before the
  // program started stay where the terminal showed them (what came on screen since, a
  // script's text or a clear, is not the program's to erase), and show again at the first
  // prompt, where they play.
  // The terminal's settings are as they were once the answers are in, at the latest when
  // the program ends, also when a signal ends it.
  AmbiguousWidth Ask(int in_fd, int out_fd, PosixTerminal& terminal);

  // Whether what is typed on the terminal `fd` shows as it is typed, by the terminal's own
  // settings (which the question may have changed for a while).
  bool InputEchoed(int fd) const;

  // Reads the terminal's input like read(2) in its line mode: what was typed during the
  // question first, then what comes, with any late answer to the question taken out, and
  // *typed as TypedInput says. A read that a stop and its going on interrupted gives 0 with
  // typed->resumed set.
  ssize_t Read(int fd, std::uint8_t* buffer, std::size_t capacity, TypedInput* typed);

  // The program has written to the terminal whose input `in_fd` is: an earlier stop is of no
  // more interest, and a line waiting in the terminal's line mode now was typed while it
  // wrote (see TypedInput::typed_earlier).
  void Wrote(int in_fd);

  // Whether an answer that came once the board was out has found the terminal drawing the
  // characters of ambiguous width two columns wide: the text from now on goes without
  // fillers. True once.
  bool TakeLateWide();

 private:
  enum class Phase {
    None,   // nothing asked
    Where,  // where the cursor is: one answer
    Drawn,  // where it is after the ●: one answer
    Late,   // both at once, at the prompt: two answers
    Done,
  };

  // Writes a question that `count` answers will come to; false when it cannot be written.
  bool Put(const std::string& question, int count, Phase phase);
  // Goes on once the answers awaited are in: puts the next question, or takes the width.
  void Advance();
  // The ● where the first answer says the cursor is, at the start of a line.
  void PutDrawn(CursorPosition where);
  void Measured(const CursorPosition& before, const CursorPosition& after, bool next_line);
  // Reads the answers and what is typed until the width is known or the wait has passed.
  void WaitForAnswers();
  // The bytes of what read(2) gave (`got`) that are typed input, answers taken out.
  std::size_t TypedOf(const std::uint8_t* block, ssize_t got, std::uint8_t* out);
  // Reads what is there in one read(2), keeps what was typed for the line editor, and goes
  // on with the answers. Gives read(2)'s result.
  ssize_t ReadTyped();
  // Hands what was typed to the line editor until a line is ended, showing its echo.
  void Edit();
  void Show(const std::string& text);
  // Whether the program's own echo and line editing may end: no answer awaited any more
  // (or too late to wait for), and nothing typed waiting or under way.
  bool EditingDone() const;
  void StopEditing();
  // How long answers are waited for after the program's end (see LongWaitMilliseconds).
  int WaitAfterEnd() const;
  // Read's answer once the program has gone on after a stop.
  ssize_t Resumed(TypedInput* typed);
  // The part of Read once the terminal edits its lines itself again.
  ssize_t ReadInLineMode(int fd, std::uint8_t* buffer, std::size_t capacity, TypedInput* typed);

  static constexpr std::size_t Block = 128;
  PositionReports reports_;
  Phase phase_ = Phase::None;
  bool asking_ = false;   // Ask is under way: the board is not out yet
  bool patient_ = false;  // the terminal is known to answer, or has answered
  AmbiguousWidth found_ = AmbiguousWidth::Narrow;
  bool late_wide_ = false;
  CursorPosition before_;   // where the ● went
  bool next_line_ = false;  // the ● went to the start of the next line
  long wait_until_ = 0;
  long answers_deadline_ = 0;  // until when answers on their way are waited for at the end
  long look_out_until_ = 0;    // until when answers still awaited are looked out for

  PosixTerminal* terminal_ = nullptr;
  termios mode_{};  // the terminal's own settings
  int in_fd_ = -1;
  int out_fd_ = -1;
  bool editing_ = false;
  std::optional<LineEditor> editor_;  // while the program edits lines itself, and after,
                                      // until the lines typed meanwhile are read
  // What was typed and not yet handed to the line editor: it is edited and shown when the
  // game reads, as if typed at its prompt. Shown at once, it would move the cursor between
  // the two answers, and stand before the board.
  std::string typed_;
  bool typed_ended_ = false;      // the input ended after typed_
  bool show_line_again_ = false;  // the program went on after a stop
  bool line_waited_ = false;      // a whole line waited when the program last wrote

  // Bytes read in the terminal's line mode, not yet handed on, with late answers taken out.
  std::uint8_t line_mode_typed_[Block + PositionReports::MaxHeld] = {};
  std::size_t line_mode_size_ = 0;
  std::size_t line_mode_at_ = 0;
  bool line_mode_ended_ = false;  // the input ended after them: read as such next
};

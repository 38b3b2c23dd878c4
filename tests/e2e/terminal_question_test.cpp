// The built program on a scripted terminal (a pseudo-terminal the test plays) that answers
// the question how wide it draws a character of ambiguous width: two columns, one column,
// late, only in part, never; with keys typed and edited during the question; with Ctrl-C
// during it; with the cursor near the right edge. The terminal's settings are checked with
// stty before and after, and what it would hand the shell afterwards is read.
//
// The scripted terminal waits for states (bytes it has seen), never for times. The answer to
// where the cursor is, is typed ahead of the program: it is there when the program looks,
// however busy the machine, as a quick terminal's answer is. Where an answer is late, it is
// the scripted terminal that is slow: it holds the answer a fixed time after the question,
// as a terminal drawing slowly does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/expected_utf8.h"
#include "support/pseudo_terminal_test.h"
#include "support/same_output.h"

namespace {

using std::chrono::milliseconds;

// What the program writes to ask: where the cursor is; then, once the terminal has answered,
// ●, where the cursor is now, and the ● wiped.
const std::string kWhere = "\x1b[6n";
const std::string kDrawn =
    "\x1b"
    "7●\x1b[6n\x1b"
    "8\x1b[K";
// The ● asked about, wherever it is put.
const std::string kDrawnAsked = "●\x1b[6n";
const std::string kQuestion = kWhere + kDrawn;
// What a terminal answers when the cursor stood in row 5, column 1.
const std::string kFirst = "\x1b[5;1R";
const std::string kOneColumn = "\x1b[5;2R";
const std::string kTwoColumns = "\x1b[5;3R";
const std::vector<std::string> kMoves = {"23\n", "45\n", "11\n", "58\n", "y\n"};
// Keys typed one by one come this far apart: each in a read of its own, unless the machine
// is busy, when some come together. Either way they must play the same.
constexpr milliseconds kTypistPace{30};

// Keys typed while the question is out, and what a terminal that echoes shows for them.
struct Keys {
  std::string typed;
  std::string shown;
};

struct Script {
  std::string first = kFirst;  // typed ahead of the program
  std::string second;          // sent once the ● has come, after `second_after`
  milliseconds second_after{0};
  bool second_at_prompt = false;  // sent only once the first prompt shows
  std::vector<Keys> amid;         // typed after the ● came, before the second answer
  std::vector<std::string> at_prompts = kMoves;  // typed at each prompt in turn,
  std::size_t first_prompt = 0;                  // from this one (the moves before typed
                                                 // otherwise)
  std::string type_ahead;                        // typed ahead before the first answer
  bool echo = false;                             // the terminal echoes typed keys
  int columns = 80;
  // Ctrl-C once this has come, and then, `answers_after` later, the answers still due.
  std::string interrupt_on;
  milliseconds answers_after{0};
  std::string answers_due;
};

Script Answering(const std::string& second) {
  Script script;
  script.second = second;
  return script;
}

struct ScriptedRun {
  std::string terminal;  // everything the program wrote, and what the terminal echoed
  int exit_status = -1;
  int signal = 0;  // the signal that ended it, if one did
  std::string stty_before;
  std::string stty_after;
  std::string left_for_the_shell;  // input nobody read, which the shell would get
};

std::string Stty(const std::string& device) {
  std::string settings;
  FILE* pipe = popen(("stty -g -F " + device).c_str(), "r");
  if (pipe == nullptr) return settings;
  char block[512];
  std::size_t got;
  while ((got = fread(block, 1, sizeof block, pipe)) > 0) settings.append(block, got);
  pclose(pipe);
  return settings;
}

void Type(int master, const std::string& keys) {
  if (keys.empty()) return;
  EXPECT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

// Types `keys` ahead of the program, and waits until the terminal has taken them in, so
// that the echo set afterwards does not apply to them.
void TypeAhead(int master, int slave, const std::string& keys) {
  termios mode;
  tcgetattr(slave, &mode);
  termios raw = mode;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  tcsetattr(slave, TCSANOW, &raw);
  Type(master, keys);
  for (int taken = 0;
       taken < static_cast<int>(keys.size()) && ioctl(slave, FIONREAD, &taken) == 0;) {
    std::this_thread::sleep_for(milliseconds(1));
  }
  tcsetattr(slave, TCSANOW, &mode);
}

// What is still in the terminal's input once the program has gone, read as it is.
std::string LeftInInput(int slave) {
  termios mode;
  tcgetattr(slave, &mode);
  termios raw = mode;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(slave, TCSANOW, &raw);
  std::string left;
  char block[256];
  ssize_t got;
  while ((got = read(slave, block, sizeof block)) > 0)
    left.append(block, static_cast<std::size_t>(got));
  tcsetattr(slave, TCSANOW, &mode);
  return left;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Runs `command` on a fresh terminal in its usual line mode, without output processing so
// that the bytes arrive as written, and plays the terminal by `script`. The program gets the
// test's environment with a UTF-8 locale and an xterm, and nothing said about the width.
ScriptedRun RunScripted(const Script& script,
                        const std::vector<std::string>& command = {ISHIOKI_PROGRAM}) {
  ScriptedRun run;
  // Typed ahead without echo, as a terminal's answer never shows; then echo as the script
  // says. The test's end of the terminal is kept open to the end, so that the terminal's
  // settings and input can be read after the program.
  PseudoTerminal pty = OpenPseudoTerminal([](termios& mode) {
    mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  });
  if (pty.master < 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return run;
  }
  int master = pty.master;
  int slave = pty.slave;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(script.columns);
  ioctl(slave, TIOCSWINSZ, &size);
  TypeAhead(master, slave, script.type_ahead + script.first);
  termios mode;
  tcgetattr(slave, &mode);
  if (script.echo) {
    mode.c_lflag |= ECHO;
    tcsetattr(slave, TCSANOW, &mode);
  }
  ChildSetup setup;
  setup.terminal = pty.name;
  run.stty_before = Stty(setup.terminal);

  std::vector<std::string> words = {"/usr/bin/env", "-u", "ISHIOKI_AMBIGUOUS_WIDTH",
                                    "LC_ALL=C.UTF-8", "TERM=xterm"};
  words.insert(words.end(), command.begin(), command.end());
  ChildResult result;
  {
    Child child(words, kTerminal, kTerminal, kTerminal, std::chrono::seconds(30), setup);
    using Clock = std::chrono::steady_clock;
    Clock::time_point drawn_at{};  // when the ● came
    Clock::time_point interrupted_at{};
    std::size_t amid_typed = 0;
    Clock::time_point typed_at{};
    bool answered = script.second.empty();
    bool interrupted = script.interrupt_on.empty();
    bool due_sent = script.answers_due.empty();
    std::size_t prompts_answered = 0;
    for (bool running = true; running;) {
      running = child.Running();
      pollfd ready{master, POLLIN, 0};
      while (poll(&ready, 1, running ? 10 : 0) > 0) {
        char block[4096];
        ssize_t got = read(master, block, sizeof block);
        if (got <= 0) break;
        run.terminal.append(block, static_cast<std::size_t>(got));
      }
      auto now = Clock::now();
      std::size_t drawn = run.terminal.find(kDrawnAsked);
      if (drawn != std::string::npos && drawn_at == Clock::time_point{}) drawn_at = now;
      if (!interrupted && run.terminal.find(script.interrupt_on) != std::string::npos) {
        // Without a delay, the answers come right behind Ctrl-C, in the same write.
        std::string keys(1, static_cast<char>(mode.c_cc[VINTR]));
        if (script.answers_after == milliseconds(0)) keys += script.answers_due;
        Type(master, keys);
        due_sent = script.answers_after == milliseconds(0);
        interrupted = true;
        interrupted_at = now;
      }
      if (interrupted && !due_sent && now - interrupted_at >= script.answers_after) {
        Type(master, script.answers_due);
        due_sent = true;
      }
      // The keys typed amid the question, at a typist's pace.
      if (drawn_at != Clock::time_point{} && amid_typed < script.amid.size()) {
        if (now - typed_at >= kTypistPace) {
          Type(master, script.amid[amid_typed++].typed);
          typed_at = now;
        }
        continue;
      }
      bool prompted = run.terminal.find(" ? ") != std::string::npos;
      if (!answered && drawn_at != Clock::time_point{} && !script.second_at_prompt &&
          now - drawn_at >= script.second_after) {
        Type(master, script.second);
        answered = true;
      }
      if (!answered && script.second_at_prompt && prompted) {
        Type(master, script.second);
        answered = true;
      }
      if (prompts_answered < script.at_prompts.size() &&
          Count(run.terminal, " ? ") > script.first_prompt + prompts_answered) {
        Type(master, script.at_prompts[prompts_answered++]);
      }
    }
    result = child.Wait();
  }
  EXPECT_FALSE(result.timed_out) << "the program did not finish in 30 seconds";
  run.stty_after = Stty(setup.terminal);
  run.left_for_the_shell = LeftInInput(slave);
  close(slave);
  close(master);
  run.exit_status = result.exited ? result.exit_status : -1;
  run.signal = result.signal;
  return run;
}

// The game as a terminal that echoes shows it with each line typed at its prompt: the line
// after the prompt, and no new line of the program's own at the end.
std::string Echoed(std::string game) {
  std::size_t at = 0;
  for (const std::string& line : kMoves) {
    at = game.find(" ? ", at) + 3;
    game.insert(at, line);
    at += line.size();
  }
  return game.substr(0, game.size() - 2);
}

using TerminalQuestionTest = PseudoTerminalTest;

// ---- Tests ---------------------------------------------------------------------------------

TEST_F(TerminalQuestionTest, AnswersInTimeOrLateAreUsedAndNeverShownNorPlayed) {
  std::string narrow = expected::Utf8SampleGame();
  std::string wide = expected::Utf8WideSampleGame();
  struct Case {
    const char* name;
    Script script;
    std::string output;
  };
  Script late_by_04 = Answering(kTwoColumns);
  late_by_04.second_after = milliseconds(400);
  Script late_by_15 = Answering(kTwoColumns);
  late_by_15.second_after = milliseconds(1500);
  Script one_column_late = Answering(kOneColumn);
  one_column_late.second_after = milliseconds(400);
  const Case cases[] = {
      {"two columns", Answering(kTwoColumns), kQuestion + wide},
      {"one column", Answering(kOneColumn), kQuestion + narrow},
      // A terminal that draws slowly: its second answer is waited for.
      {"two columns 0.4 s late", late_by_04, kQuestion + wide},
      {"two columns 1.5 s late", late_by_15, kQuestion + wide},
      {"one column 0.4 s late", one_column_late, kQuestion + narrow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRun run = RunScripted(c.script);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, c.output));
    EXPECT_EQ(run.stty_after, run.stty_before);
    EXPECT_EQ(run.left_for_the_shell, "");
  }
}

TEST_F(TerminalQuestionTest, AnswersThatNeverComeOrComeTooLateNeitherShowNorPlay) {
  std::string narrow = expected::Utf8SampleGame();
  struct Case {
    const char* name;
    Script script;
    std::string output;
  };
  // The terminal echoes: an answer that came with echo on would show.
  Script never;
  never.first = "";
  Script first_only = Answering("");
  // The second answer after the program gave up waiting: the board is narrow, and the
  // answer comes with the first move.
  Script second_too_late = Answering(kTwoColumns);
  second_too_late.second_at_prompt = true;
  // A terminal over a slow link: both answers after the short wait.
  Script both_too_late = never;
  both_too_late.second = kFirst;
  both_too_late.second_at_prompt = true;
  const Case cases[] = {
      {"never", never, kWhere + narrow},
      {"only the first", first_only, kQuestion + narrow},
      {"the second too late", second_too_late, kQuestion + narrow},
      {"both too late", both_too_late, kWhere + narrow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script script = c.script;
    script.echo = true;
    ScriptedRun run = RunScripted(script);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, Echoed(c.output)));
    EXPECT_EQ(run.stty_after, run.stty_before);
    EXPECT_EQ(run.left_for_the_shell, "");
  }
}

TEST_F(TerminalQuestionTest, KeysTypedDuringTheQuestionAreEchoedAndEditedAsAtThePrompt) {
  // The pseudo-terminal's own characters: erase ^?, kill ^U, word-erase ^W. What the keys
  // show comes at the first prompt, as if typed there: echo amid the question would move the
  // cursor between the two answers, and stand before the board.
  struct Case {
    const char* name;
    std::vector<Keys> keys;
  };
  const Case cases[] = {
      {"erase", {{"2", "2"}, {"4", "4"}, {"\x7f", "\b \b"}, {"3\n", "3\n"}}},
      {"kill", {{"5", "5"}, {"1", "1"}, {"\x15", "\b \b\b \b"}, {"23\n", "23\n"}}},
      {"word-erase",
       {{"9 ", "9 "},
        {"8", "8"},
        {"\x17", "\b \b"},
        {"\x7f", "\b \b"},
        {"\x7f", "\b \b"},
        {"23\n", "23\n"}}},
      {"a control key, shown and erased",
       {{"2\x01", "2^A"}, {"\x7f", "\b \b\b \b"}, {"3\n", "3\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script script = Answering(kTwoColumns);
    script.echo = true;
    script.amid = c.keys;
    script.at_prompts.erase(script.at_prompts.begin());
    script.first_prompt = 1;
    std::string shown;
    for (const Keys& keys : c.keys) shown += keys.shown;
    // The first move was typed during the question; the others at their prompts.
    std::string output = Echoed(expected::Utf8WideSampleGame());
    output.replace(output.find(" ? 23\n") + 3, 3, shown);
    ScriptedRun run = RunScripted(script);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, kQuestion + output));
    EXPECT_EQ(run.stty_after, run.stty_before);
  }
}

TEST_F(TerminalQuestionTest, KeysTypedBeforeTheProgramPlayAndDoNotShowTwice) {
  // 23 typed before the program started: the terminal has taken it in and would have
  // echoed it then (here it does not). The rest is typed at the prompts.
  Script script = Answering(kTwoColumns);
  script.type_ahead = "23\n";
  script.echo = true;
  script.at_prompts.erase(script.at_prompts.begin());
  script.first_prompt = 1;
  std::string output = Echoed(expected::Utf8WideSampleGame());
  output.replace(output.find(" ? 23\n") + 3, 3, "");
  ScriptedRun run = RunScripted(script);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(expected::SameOutput(run.terminal, kQuestion + output));
  EXPECT_EQ(run.stty_after, run.stty_before);
}

TEST_F(TerminalQuestionTest, WhatThePlayerSaysIsNotAsked) {
  std::string narrow = expected::Utf8SampleGame();
  struct Case {
    std::vector<std::string> command;
    std::string output;
  };
  // The terminal would answer two columns, if asked.
  const Case cases[] = {
      {{ISHIOKI_PROGRAM, "--ambiguous-width", "2"}, expected::Utf8WideSampleGame()},
      {{"ISHIOKI_AMBIGUOUS_WIDTH=2", ISHIOKI_PROGRAM}, expected::Utf8WideSampleGame()},
      // The option overrides the variable; a value not understood leaves the question.
      {{"ISHIOKI_AMBIGUOUS_WIDTH=2", ISHIOKI_PROGRAM, "--ambiguous-width=1"}, narrow},
      {{"ISHIOKI_AMBIGUOUS_WIDTH=wide", ISHIOKI_PROGRAM},
       kQuestion + expected::Utf8WideSampleGame()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.front() + " " + c.command.back());
    Script script = Answering(kTwoColumns);
    // Not asked, the typed-ahead answer would be read as the first move.
    if (c.output.rfind(kQuestion, 0) != 0) script.first = "";
    ScriptedRun run = RunScripted(script, c.command);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, c.output));
  }
}

TEST_F(TerminalQuestionTest, ACursorTooNearTheRightEdgeIsMeasuredOnTheNextLine) {
  // On a terminal 40 columns wide, a ● put in column 39 would leave the cursor in column 40
  // on a terminal drawing it wide, as on one drawing it narrow: it is put at the start of
  // the next line instead, and the cursor brought back. In column 38 it fits.
  auto on_next_line = [](const std::string& column) {
    return kWhere + "\r\n●\x1b[6n\r\x1b[K\x1b[A\x1b[" + column + "G";
  };
  struct Case {
    std::string first;
    std::string second;
    std::string output;
  };
  const Case cases[] = {
      {"\x1b[5;39R", "\x1b[6;3R", on_next_line("39") + expected::Utf8WideSampleGame()},
      {"\x1b[5;40R", "\x1b[6;2R", on_next_line("40") + expected::Utf8SampleGame()},
      // On the last line, the screen scrolls up.
      {"\x1b[24;40R", "\x1b[24;3R", on_next_line("40") + expected::Utf8WideSampleGame()},
      {"\x1b[5;38R", "\x1b[5;40R", kQuestion + expected::Utf8WideSampleGame()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.substr(1));
    Script script = Answering(c.second);
    script.first = c.first;
    script.columns = 40;
    ScriptedRun run = RunScripted(script);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, c.output));
    EXPECT_EQ(run.left_for_the_shell, "");
  }
}

TEST_F(TerminalQuestionTest, CtrlCDuringTheQuestionLeavesNothingBehind) {
  // The settings come back, and answers still on their way reach no shell: they are waited
  // for and discarded.
  struct Case {
    const char* name;
    Script script;
    std::string output;
  };
  Script before_any = Answering(kTwoColumns);
  before_any.first = "";
  before_any.interrupt_on = kWhere;
  before_any.answers_due = kFirst;
  // Amid the question: the terminal, still drawing the ●, answers 0.4 s after the Ctrl-C.
  Script amid = Answering("");
  amid.interrupt_on = kDrawnAsked;
  amid.answers_after = milliseconds(400);
  amid.answers_due = kTwoColumns;
  const Case cases[] = {
      {"before any answer", before_any, kWhere},
      {"amid the answers", amid, kQuestion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script script = c.script;
    script.at_prompts.clear();
    ScriptedRun run = RunScripted(script);
    EXPECT_EQ(run.signal, SIGINT);
    EXPECT_EQ(run.terminal, c.output);
    EXPECT_FALSE(run.stty_before.empty());
    EXPECT_EQ(run.stty_after, run.stty_before);
    EXPECT_EQ(run.left_for_the_shell, "") << expected::Escaped(run.left_for_the_shell);
  }
}

// An interactive shell, with job control, on a terminal the test plays; the test waits for
// what it shows. Debian's /bin/sh (dash) leaves the terminal's settings to its jobs, as bash
// does not always.
class Shell {
 public:
  explicit Shell(const PseudoTerminal& pty) : master_(pty.master) {
    ChildSetup setup;
    setup.terminal = pty.name;
    setup.environment = std::vector<std::string>{"PATH=/usr/bin:/bin", "TERM=xterm",
                                                 "LC_ALL=C.UTF-8", "PS1=$ ", "HISTFILE=/dev/null"};
    child_.emplace(std::vector<std::string>{"/bin/sh", "-i"}, kTerminal, kTerminal, kTerminal,
                   std::chrono::seconds(60), setup);
  }
  // Types `keys`, then waits until `shown` has come after them; false if it never does.
  bool Type(const std::string& keys, const std::string& shown) {
    std::size_t from = screen_.size();
    ::Type(master_, keys);
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         screen_.find(shown, from) == std::string::npos;) {
      if (std::chrono::steady_clock::now() > end) return false;
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 50) <= 0) continue;
      char block[4096];
      ssize_t got = read(master_, block, sizeof block);
      if (got <= 0) return false;
      screen_.append(block, static_cast<std::size_t>(got));
    }
    return true;
  }
  // What the shell's `stty -g` prints: the terminal's settings, between the shell's own. The
  // shell's prompt may still be on its way from the step before, so what is waited for is a
  // line the shell writes only after stty's (its echo shows the sum unworked).
  std::string Settings() {
    std::size_t from = screen_.size();
    if (!Type("stty -g; echo settings-$((6*7))\n", "settings-42")) return "";
    std::size_t marker = screen_.find("settings-42", from);
    std::size_t end = screen_.find_last_of("0123456789abcdef", marker - 1);
    if (end == std::string::npos || end < from) return "";
    std::size_t start = screen_.find_last_not_of("0123456789abcdef:", end) + 1;
    return screen_.substr(start, end + 1 - start);
  }
  const std::string& screen() const { return screen_; }

 private:
  int master_;
  std::optional<Child> child_;
  std::string screen_;
};

TEST_F(TerminalQuestionTest, CtrlZLeavesTheShellItsSettingsAndFgGoesOn) {
  // A terminal that never answers: the program edits the lines itself, and "2" is under way
  // when Ctrl-Z comes.
  PseudoTerminal pty = OpenPseudoTerminal([](termios&) {});
  ASSERT_GE(pty.master, 0);
  {
    Shell shell(pty);
    ASSERT_TRUE(shell.Type("", "$ ")) << expected::Escaped(shell.screen());
    std::string before = shell.Settings();
    ASSERT_FALSE(before.empty()) << expected::Escaped(shell.screen());
    ASSERT_TRUE(shell.Type(std::string(ISHIOKI_PROGRAM) + "\n", " ? "))
        << expected::Escaped(shell.screen());
    ASSERT_TRUE(shell.Type("2", "2"));
    ASSERT_TRUE(shell.Type("\x1a", "Stopped")) << expected::Escaped(shell.screen());
    EXPECT_EQ(shell.Settings(), before);
    // Once going on, the program edits again: "3" ends the line "23", its first move.
    ASSERT_TRUE(shell.Type("fg\n", "ishioki"));
    EXPECT_TRUE(shell.Type("3\n", "2手目")) << expected::Escaped(shell.screen());
    ASSERT_TRUE(shell.Type("\x03", "$ ")) << expected::Escaped(shell.screen());
    EXPECT_EQ(shell.Settings(), before);
    shell.Type("exit\n", "exit");
  }
  close(pty.slave);
  close(pty.master);
}

TEST_F(TerminalQuestionTest, DumbTerminalsAndInputFromElsewhereAreNotAsked) {
  std::string narrow = expected::Utf8SampleGame();
  // An editor's shell window (TERM=dumb) would show the question as text; moves from a pipe
  // would leave the answer to the shell after the program.
  struct Case {
    std::vector<std::string> command;
    std::vector<std::string> typed;  // on the terminal, at the prompts
  };
  const Case cases[] = {
      {{"TERM=dumb", ISHIOKI_PROGRAM}, kMoves},
      {{"/bin/sh", "-c", "printf '23\\n45\\n11\\n58\\ny\\n' | \"$0\"", ISHIOKI_PROGRAM}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.front());
    Script script = Answering(kTwoColumns);
    script.first = "";
    script.at_prompts = c.typed;
    ScriptedRun run = RunScripted(script, c.command);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, narrow));
  }
}

}  // namespace

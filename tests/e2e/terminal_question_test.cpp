// The built program on a scripted terminal (a pseudo-terminal the test plays) that answers
// the question how wide it draws a character of ambiguous width: two columns, one column,
// late, after the board is out, only in part, never; with keys typed before the start and
// during the question; with Ctrl-C, Ctrl-D, Ctrl-Z and fg; with the cursor away from the start
// of a line. The terminal's settings are checked with stty before and after, and what it
// would hand the shell afterwards is read.
//
// The scripted terminal waits for states (bytes it has seen), never for times. The answer to
// where the cursor is, is typed ahead of the program, unless a case says otherwise: it is
// there when the program looks, however busy the machine, as a quick terminal's answer is.
// Where an answer is late, it is the scripted terminal that is slow: it holds the answer a
// fixed time after the question, as a terminal over a slow link or drawing slowly does, or
// until the first prompt shows, as one whose answer comes too late to wait for.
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
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/expected_utf8.h"
#include "support/pseudo_terminal_test.h"
#include "support/same_output.h"

namespace {

using Clock = std::chrono::steady_clock;
using expected::Utf8MovePrompt;
using std::chrono::milliseconds;

// What the program writes to ask: where the cursor is; then, once the terminal has answered,
// ●, where the cursor is now, and the ● wiped. At a prompt, when the terminal answered too
// late for the first board, both at once.
const std::string Where = "\x1b[6n";
const std::string Drawn =
    "\x1b"
    "7●\x1b[6n\x1b"
    "8\x1b[K";
const std::string Question = Where + Drawn;
// What a terminal answers when the cursor stood in row 5, column 1.
const std::string First = "\x1b[5;1R";
const std::string OneColumn = "\x1b[5;2R";
const std::string TwoColumns = "\x1b[5;3R";
// ... and at the first prompt, which ends in column 28 of row 20.
const std::string AtPrompt = "\x1b[20;29R";
const std::string AtPromptOneColumn = "\x1b[20;30R";
const std::string AtPromptTwoColumns = "\x1b[20;31R";
const std::vector<std::string> Moves = {"23\n", "45\n", "11\n", "58\n", "y\n"};
// A terminal known to answer by its name, and one that is not.
const std::string Known = "xterm";
const std::string Unknown = "ishioki-test";
// Keys typed one by one come this far apart: each in a read of its own, unless the machine
// is busy, when some come together. Either way they must play the same.
constexpr milliseconds TypistPace{30};

// Keys typed while the question is out, and what a terminal that echoes shows for them.
struct Keys {
  std::string typed;
  std::string shown;
};

// A terminal's answer to one question (each "where is the cursor?" in turn).
struct Reply {
  std::string text;
  milliseconds hold{0};    // sent this long after its question came
  bool at_prompt = false;  // sent only once a prompt shows: too late for the first board
};

struct Script {
  std::string term = Known;
  std::string locale = "C.UTF-8";
  std::vector<Reply> replies = {{First}, {TwoColumns}};
  bool first_ahead = true;  // the first reply typed ahead of the program
  std::vector<Keys> amid;   // typed after the ● came, before its reply
  // Typed at each prompt in turn, from this one (the moves before typed otherwise), once
  // every reply is sent.
  std::vector<std::string> at_prompts = Moves;
  std::size_t first_prompt = 0;
  std::string type_ahead;  // typed before the program starts, echoed if `echo`
  bool echo = false;       // the terminal echoes typed keys
  int columns = 80;
  // Ctrl-C once this has come, and then, `answers_after` later, the answers still due.
  std::string interrupt_on;
  milliseconds answers_after{0};
  std::string answers_due;
  // Called at the first prompt, before anything is typed there, with the terminal's name, its
  // settings from before the program and the program's process.
  std::function<void(const std::string& device, const std::string& before, pid_t program)>
      at_first_prompt;
};

Script Answering(const std::string& second) {
  Script script;
  script.replies = {{First}, {second}};
  return script;
}

// A terminal that answers nothing.
Script Silent(const std::string& term) {
  Script script;
  script.term = term;
  script.replies.clear();
  script.first_ahead = false;
  return script;
}

struct ScriptedRun {
  std::string terminal;  // everything the program wrote, and what the terminal echoed
  int exit_status = -1;
  int signal = 0;  // the signal that ended it, if one did
  std::string stty_before;
  std::string stty_after;
  std::string left_for_the_shell;   // input nobody read, which the shell would get
  milliseconds answers_to_end{-1};  // from the answers due after Ctrl-C to the program's end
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

// Types `keys` ahead of the program and waits until the terminal has taken them in, so that
// the echo set afterwards does not apply to them. Echoed, they are typed in the terminal's
// line mode, as before any program, and their echo is added to *shown.
void TypeAhead(int master, int slave, const std::string& keys, bool echo, std::string* shown) {
  termios mode;
  tcgetattr(slave, &mode);
  termios typing = mode;
  if (echo) {
    typing.c_lflag |= ECHO;
  } else {
    typing.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  }
  tcsetattr(slave, TCSANOW, &typing);
  int before = 0;
  ioctl(slave, FIONREAD, &before);
  Type(master, keys);
  if (echo) {
    // Printable keys and line ends echo as they are.
    for (std::size_t until = shown->size() + keys.size(); shown->size() < until;) {
      pollfd ready{master, POLLIN, 0};
      if (poll(&ready, 1, 10000) <= 0) break;
      char block[256];
      ssize_t got = read(master, block, std::min(sizeof block, until - shown->size()));
      if (got <= 0) break;
      shown->append(block, static_cast<std::size_t>(got));
    }
  } else {
    for (int taken = 0;
         taken < before + static_cast<int>(keys.size()) && ioctl(slave, FIONREAD, &taken) == 0;) {
      std::this_thread::sleep_for(milliseconds(1));
    }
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
// test's environment with the script's locale and terminal, and nothing said about the width.
ScriptedRun RunScripted(const Script& script,
                        const std::vector<std::string>& command = {ISHIOKI_PROGRAM}) {
  ScriptedRun run;
  // The test's end of the terminal is kept open to the end, so that the terminal's settings
  // and input can be read after the program.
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
  // Keys typed ahead show as the terminal echoes them; an answer never shows.
  TypeAhead(master, slave, script.type_ahead, script.echo, &run.terminal);
  if (script.first_ahead && !script.replies.empty()) {
    TypeAhead(master, slave, script.replies[0].text, false, &run.terminal);
  }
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
                                    "LC_ALL=" + script.locale, "TERM=" + script.term};
  words.insert(words.end(), command.begin(), command.end());
  ChildResult result;
  {
    Child child(words, Terminal, Terminal, Terminal, std::chrono::seconds(30), setup);
    std::vector<Clock::time_point> asked_at;  // when each question came
    std::size_t replies_sent = script.first_ahead && !script.replies.empty() ? 1 : 0;
    std::size_t amid_typed = 0;
    Clock::time_point typed_at{};
    bool interrupted = script.interrupt_on.empty();
    Clock::time_point interrupted_at{};
    bool due_sent = script.answers_due.empty();
    Clock::time_point due_sent_at{};
    Clock::time_point ended_at{};
    std::size_t prompts_answered = 0;
    // Answers due after Ctrl-C come even if the program has gone: a program that left
    // without waiting for them leaves them to the shell.
    for (bool running = true; running || (interrupted && !due_sent);) {
      running = running && child.Running();
      if (!running && ended_at == Clock::time_point{}) ended_at = Clock::now();
      pollfd ready{master, POLLIN, 0};
      while (poll(&ready, 1, running || !due_sent ? 10 : 0) > 0) {
        char block[4096];
        ssize_t got = read(master, block, sizeof block);
        if (got <= 0) break;
        run.terminal.append(block, static_cast<std::size_t>(got));
      }
      auto now = Clock::now();
      for (std::size_t asked = Count(run.terminal, Where); asked_at.size() < asked;) {
        asked_at.push_back(now);
      }
      if (!interrupted && run.terminal.find(script.interrupt_on) != std::string::npos) {
        // Without a delay, the answers come right behind Ctrl-C, in the same write.
        std::string keys(1, static_cast<char>(mode.c_cc[VINTR]));
        if (script.answers_after == milliseconds(0)) keys += script.answers_due;
        Type(master, keys);
        due_sent = script.answers_after == milliseconds(0);
        interrupted = true;
        interrupted_at = due_sent_at = now;
      }
      if (interrupted && !due_sent && now - interrupted_at >= script.answers_after) {
        Type(master, script.answers_due);
        due_sent = true;
        due_sent_at = now;
      }
      // The keys typed amid the question, at a typist's pace.
      if (asked_at.size() >= 2 && amid_typed < script.amid.size()) {
        if (now - typed_at >= TypistPace) {
          Type(master, script.amid[amid_typed++].typed);
          typed_at = now;
        }
        continue;
      }
      bool prompted = run.terminal.find(" ? ") != std::string::npos;
      if (interrupted && replies_sent < script.replies.size() && replies_sent < asked_at.size()) {
        const Reply& reply = script.replies[replies_sent];
        if (reply.at_prompt ? prompted : now - asked_at[replies_sent] >= reply.hold) {
          Type(master, reply.text);
          ++replies_sent;
        }
      }
      if (replies_sent == script.replies.size() && prompts_answered < script.at_prompts.size() &&
          Count(run.terminal, " ? ") > script.first_prompt + prompts_answered) {
        if (prompts_answered == 0 && script.at_first_prompt) {
          script.at_first_prompt(setup.terminal, run.stty_before, child.pid());
        }
        Type(master, script.at_prompts[prompts_answered++]);
      }
    }
    result = child.Wait();
    if (due_sent_at != Clock::time_point{}) {
      run.answers_to_end = std::chrono::duration_cast<milliseconds>(ended_at - due_sent_at);
    }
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
// after the prompt (and after a question put there), and no new line of the program's own
// at the end.
std::string Echoed(std::string game) {
  std::size_t at = 0;
  for (const std::string& line : Moves) {
    at = game.find(" ? ", at) + 3;
    if (game.compare(at, Question.size(), Question) == 0) at += Question.size();
    game.insert(at, line);
    at += line.size();
  }
  return game.substr(0, game.size() - 2);
}

// The game drawn narrow up to the first prompt, `there` at it, and wide from the next board.
std::string NarrowThenWide(const std::string& there) {
  std::string wide = expected::Utf8WideSampleGame();
  std::size_t prompted = wide.find(Utf8MovePrompt) + Utf8MovePrompt.size();
  return expected::Utf8Board(expected::EmptyBoard) + expected::Utf8Turn(1) + Utf8MovePrompt +
         there + wide.substr(prompted);
}

// `game` with `there` at its first prompt.
std::string AtFirstPrompt(std::string game, const std::string& there) {
  return game.insert(game.find(Utf8MovePrompt) + Utf8MovePrompt.size(), there);
}

// Polls the terminal's settings until they are `settings`; false if they are not within 20
// seconds.
bool SettingsComeBack(const std::string& device, const std::string& settings) {
  for (auto end = Clock::now() + std::chrono::seconds(20); Stty(device) != settings;) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(milliseconds(50));
  }
  return true;
}

using TerminalQuestionTest = PseudoTerminalTest;

// A case of the tables below: a terminal's script, and what it shows.
struct ScriptCase {
  const char* name;
  Script script;
  std::string output;
};

// ---- Tests ---------------------------------------------------------------------------------

TEST_F(TerminalQuestionTest, AnswersInTimeOrLateAreUsedAndNeverShownNorPlayed) {
  std::string narrow = expected::Utf8SampleGame();
  std::string wide = expected::Utf8WideSampleGame();
  // A terminal known to answer is waited for as long as a slow link needs: its first answer
  // after 0.4 s and after 1.5 s, as over a link of 150 ms each way and a slow one; and
  // drawing the ● takes a terminal time too.
  auto late = [](std::size_t which, const std::string& second, int hold) {
    Script script = Answering(second);
    script.replies[which].hold = milliseconds(hold);
    script.first_ahead = which != 0;
    return script;
  };
  const ScriptCase cases[] = {
      {"two columns", Answering(TwoColumns), Question + wide},
      {"one column", Answering(OneColumn), Question + narrow},
      {"the first answer 0.4 s late", late(0, TwoColumns, 400), Question + wide},
      {"the first answer 1.5 s late", late(0, TwoColumns, 1500), Question + wide},
      {"two columns 0.4 s late", late(1, TwoColumns, 400), Question + wide},
      {"two columns 1.5 s late", late(1, TwoColumns, 1500), Question + wide},
      {"one column 0.4 s late", late(1, OneColumn, 400), Question + narrow},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRun run = RunScripted(c.script);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, c.output));
    EXPECT_EQ(run.stty_after, run.stty_before);
    EXPECT_EQ(run.left_for_the_shell, "");
  }
}

TEST_F(TerminalQuestionTest, AnswersAfterTheFirstBoardCountFromTheNextBoard) {
  // The terminal echoes: an answer that came with echo on would show. The first board is
  // narrow; once the terminal has said how it draws, the next board is drawn so. A first
  // answer that comes at the prompt says where the cursor stood at the start, long gone: the
  // terminal is asked again there.
  Script unknown_late = Silent(Unknown);
  unknown_late.replies = {{First, milliseconds(0), true}, {AtPrompt}, {AtPromptTwoColumns}};
  Script unknown_late_narrow = unknown_late;
  unknown_late_narrow.replies[2].text = AtPromptOneColumn;
  // Not even a known terminal waits for ever.
  Script second_at_prompt = Answering(TwoColumns);
  second_at_prompt.replies[1].at_prompt = true;
  const ScriptCase cases[] = {
      {"the first answer at the prompt", unknown_late, Where + NarrowThenWide(Question)},
      {"the first answer at the prompt, one column", unknown_late_narrow,
       Where + AtFirstPrompt(expected::Utf8SampleGame(), Question)},
      {"the second answer at the prompt", second_at_prompt, Question + NarrowThenWide("")},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    Script script = c.script;
    script.echo = true;
    // The first move's 2 typed before the start, its 3 once the answers are in: with a line
    // under way, the program edits it itself however long the answers take, so that what
    // is tested is where they count, not how soon the machine lets them come.
    script.type_ahead = "2";
    script.at_prompts[0] = "3\n";
    std::string output = Echoed(c.output);
    std::size_t asked_again = output.find(" ? " + Question + "23\n");
    if (asked_again != std::string::npos) {
      output.replace(asked_again, 3 + Question.size() + 3, " ? 2" + Question + "3\n");
    }
    ScriptedRun run = RunScripted(script);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, "2" + output));
    EXPECT_EQ(run.stty_after, run.stty_before);
    EXPECT_EQ(run.left_for_the_shell, "");
  }
}

TEST_F(TerminalQuestionTest, AnswersThatNeverComeNeitherShowNorPlay) {
  std::string narrow = expected::Utf8SampleGame();
  const ScriptCase cases[] = {
      {"never, from a terminal not known to answer", Silent(Unknown), Where + narrow},
      {"never, from a terminal known to answer", Silent(Known), Where + narrow},
      {"only the first", Answering(""), Question + narrow},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    Script script = c.script;
    script.replies.resize(script.first_ahead ? 1 : 0);
    script.echo = true;
    ScriptedRun run = RunScripted(script);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, Echoed(c.output)));
    EXPECT_EQ(run.stty_after, run.stty_before);
    EXPECT_EQ(run.left_for_the_shell, "");
  }
}

// A terminal that never answers, whose own echo and line editing are waited for at the first
// prompt: *came_back tells whether they came back.
Script BackInLineMode(bool* came_back) {
  Script script = Silent(Unknown);
  script.echo = true;
  script.at_first_prompt = [came_back](const std::string& device, const std::string& before,
                                       pid_t) { *came_back = SettingsComeBack(device, before); };
  return script;
}

TEST_F(TerminalQuestionTest, ATerminalThatNeverAnswersGetsItsSettingsBack) {
  // Five seconds after the question, with nothing typed, the terminal echoes and edits its
  // lines itself again; the moves typed then are echoed by it.
  bool came_back = false;
  Script script = BackInLineMode(&came_back);
  ScriptedRun run = RunScripted(script);
  EXPECT_TRUE(came_back) << "the program still edits the lines itself";
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(expected::SameOutput(run.terminal, Echoed(Where + expected::Utf8SampleGame())));
  EXPECT_EQ(run.stty_after, run.stty_before);
}

TEST_F(TerminalQuestionTest, WhatLooksLikeAnAnswerIsTypedInputOnceTheInputEnds) {
  // The terminal never answers, and edits its lines itself again; the answer is still picked
  // out of the input, and the start of one is held back until the rest shows. Typed and
  // ended with Ctrl-D, then the input ended with another: it was typed after all, and it is
  // read as the move, not a number.
  bool came_back = false;
  Script script = BackInLineMode(&came_back);
  script.at_prompts = {"\x1b[1;\x04\x04"};
  ScriptedRun run = RunScripted(script);
  EXPECT_TRUE(came_back) << "the program still edits the lines itself";
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_NE(run.terminal.find("入力値が数値ではありません"), std::string::npos)
      << expected::Escaped(run.terminal);
  EXPECT_EQ(run.stty_after, run.stty_before);
}

TEST_F(TerminalQuestionTest, KeysTypedDuringTheQuestionAreEchoedAndEditedAsAtThePrompt) {
  // The pseudo-terminal's own characters: erase ^?, kill ^U, word-erase ^W. What the keys
  // show comes at the first prompt, as if typed there: echo amid the question would move the
  // cursor between the two answers, and stand before the board. The terminal has no IUTF8:
  // characters are still taken whole, by the locale.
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
      {"a wide character first, erased whole",
       {{"２", "２"}, {"\x7f", "\b \b\b \b"}, {"23\n", "23\n"}}},
      // After the prompt's 28 columns and the 2, the tab took 3 columns to the tab stop.
      {"a tab", {{"2\t", "2\t"}, {"\x7f", "\b\b\b"}, {"3\n", "3\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script script = Answering(TwoColumns);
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
    EXPECT_TRUE(expected::SameOutput(run.terminal, Question + output));
    EXPECT_EQ(run.stty_after, run.stty_before);
  }
}

// The game's text up to and with its `count`-th move prompt.
std::string UpToPrompt(const std::string& game, int count) {
  std::size_t at = 0;
  for (int i = 0; i < count; ++i) at = game.find(" ? ", at) + 3;
  return game.substr(0, at);
}

const std::string ReadPastEnd =
    "\r\n" + expected::Utf8Report("ishioki", "ファイルの末尾以降を読み込みました");

TEST_F(TerminalQuestionTest, TheEndOfInputDuringTheQuestionEndsTheGameAtItsFirstPrompt) {
  Script script = Answering(TwoColumns);
  script.echo = true;
  script.amid = {{"\x04", ""}};
  script.at_prompts.clear();
  ScriptedRun run = RunScripted(script);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(expected::SameOutput(
      run.terminal, Question + UpToPrompt(expected::Utf8WideSampleGame(), 1) + ReadPastEnd));
  EXPECT_EQ(run.stty_after, run.stty_before);
}

TEST_F(TerminalQuestionTest, KeysTypedBeforeTheStartStayAndShowAgainAtTheFirstPrompt) {
  // The terminal showed them where its cursor stood before the program started; what came on
  // screen since (a script's text, a clear) is not the program's to know, so nothing there is
  // erased. They show again at the first prompt and play there, whether the terminal answers
  // or not; the board starts at the start of a line.
  struct Case {
    const char* name;
    std::string ahead;
    std::vector<std::string> replies;  // the terminal's answers: where its cursor is
    std::string before_drawn;
    std::vector<std::string> at_prompts;
    std::size_t first_prompt;
  };
  const std::vector<std::string> later(Moves.begin() + 1, Moves.end());
  std::vector<std::string> finishing = later;
  finishing.insert(finishing.begin(), "3\n");
  std::vector<std::string> ended = later;
  ended[0] = "5\n";
  ended.insert(ended.begin(), "");
  const Case cases[] = {
      {"a line", "23\n", {"\x1b[6;1R", "\x1b[6;3R"}, "", later, 1},
      {"one key", "2", {"\x1b[5;2R", "\x1b[6;3R"}, "\r\n", finishing, 0},
      {"a line and a key", "23\n4", {"\x1b[6;2R", "\x1b[7;3R"}, "\r\n", ended, 0},
      {"a line, never answered", "23\n", {}, "", later, 1},
      {"one key, never answered", "2", {}, "", finishing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool answered = !c.replies.empty();
    Script script = answered ? Answering(c.replies[1]) : Silent(Unknown);
    if (answered) script.replies[0].text = c.replies[0];
    script.type_ahead = c.ahead;
    script.echo = true;
    script.at_prompts = c.at_prompts;
    script.first_prompt = c.first_prompt;
    std::string game = answered ? Where + c.before_drawn + Drawn + expected::Utf8WideSampleGame()
                                : Where + expected::Utf8SampleGame();
    ScriptedRun run = RunScripted(script);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, c.ahead + Echoed(game)));
    EXPECT_EQ(run.stty_after, run.stty_before);
  }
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
       Question + expected::Utf8WideSampleGame()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.front() + " " + c.command.back());
    Script script = Answering(TwoColumns);
    // Not asked, an answer typed ahead would be read as the first move.
    if (c.output.rfind(Question, 0) != 0) script = Silent(Known);
    ScriptedRun run = RunScripted(script, c.command);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, c.output));
  }
}

TEST_F(TerminalQuestionTest, ACursorAwayFromTheStartOfALineStartsTheBoardOnTheNext) {
  // On a terminal 40 columns wide, a ● put in column 39 would leave the cursor in column 40
  // on a terminal drawing it wide, as on one drawing it narrow; and a board started there
  // would be out of line. The board starts on the next line, where the ● is measured.
  struct Case {
    std::string first;
    std::string second;
    std::string game;
  };
  const Case cases[] = {
      {"\x1b[5;39R", "\x1b[6;3R", expected::Utf8WideSampleGame()},
      {"\x1b[5;40R", "\x1b[6;2R", expected::Utf8SampleGame()},
      // On the last line, the screen scrolls up.
      {"\x1b[24;40R", "\x1b[24;3R", expected::Utf8WideSampleGame()},
      {"\x1b[5;2R", "\x1b[6;3R", expected::Utf8WideSampleGame()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.substr(1));
    Script script = Answering(c.second);
    script.replies[0].text = c.first;
    script.columns = 40;
    ScriptedRun run = RunScripted(script);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, Where + "\r\n" + Drawn + c.game));
    EXPECT_EQ(run.left_for_the_shell, "");
  }
}

TEST_F(TerminalQuestionTest, OnlyACursorTwoColumnsOnOnItsLineMeansWide) {
  struct Case {
    std::string second;
    std::string game;
  };
  const Case cases[] = {
      {TwoColumns, expected::Utf8WideSampleGame()},
      {"\x1b[5;4R", expected::Utf8SampleGame()},  // three columns
      {"\x1b[6;3R", expected::Utf8SampleGame()},  // on the next line: the ● wrapped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second.substr(1));
    ScriptedRun run = RunScripted(Answering(c.second));
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, Question + c.game));
  }
}

TEST_F(TerminalQuestionTest, CtrlCDuringTheQuestionLeavesNothingBehind) {
  // The settings come back, and answers still on their way reach no shell: they are waited
  // for and dropped, but no longer once they are in.
  Script before_any = Answering(TwoColumns);
  before_any.first_ahead = false;
  before_any.replies.clear();
  before_any.interrupt_on = Where;
  before_any.answers_due = First;
  // Amid the question: the terminal, still drawing the ●, answers 0.4 s after the Ctrl-C.
  Script amid = Answering(TwoColumns);
  amid.replies.resize(1);
  amid.interrupt_on = "●\x1b[6n";
  amid.answers_after = milliseconds(400);
  amid.answers_due = TwoColumns;
  const ScriptCase cases[] = {
      {"before any answer", before_any, Where},
      {"amid the answers", amid, Question},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    Script script = c.script;
    script.at_prompts.clear();
    ScriptedRun run = RunScripted(script);
    EXPECT_EQ(run.signal, SIGINT);
    EXPECT_EQ(run.terminal, c.output);
    EXPECT_FALSE(run.stty_before.empty());
    EXPECT_EQ(run.stty_after, run.stty_before);
    EXPECT_EQ(run.left_for_the_shell, "") << expected::Escaped(run.left_for_the_shell);
    // The answers were due 3 s after the question at the latest: the program would still be
    // waiting 2.6 s after they came.
    EXPECT_LT(run.answers_to_end, milliseconds(2000)) << "waited on after the answers came";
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
    child_.emplace(std::vector<std::string>{"/bin/sh", "-i"}, Terminal, Terminal, Terminal,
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

TEST_F(TerminalQuestionTest, CtrlZLeavesTheShellItsSettingsAndFgShowsThePromptAgain) {
  // A terminal that never answers: the program edits the lines itself, and "2" is under way
  // when Ctrl-Z comes.
  PseudoTerminal pty = OpenPseudoTerminal([](termios&) {});
  ASSERT_GE(pty.master, 0);
  {
    Shell shell(pty);
    ASSERT_TRUE(shell.Type("", "$ ")) << expected::Escaped(shell.screen());
    std::string before = shell.Settings();
    ASSERT_FALSE(before.empty()) << expected::Escaped(shell.screen());
    // The 2 typed while the question is out: the program holds it, shows it at the prompt and
    // edits that line itself until it ends, however long the machine takes to get there.
    ASSERT_TRUE(shell.Type(std::string(ISHIOKI_PROGRAM) + "\n", Where))
        << expected::Escaped(shell.screen());
    ASSERT_TRUE(shell.Type("2", Utf8MovePrompt + "2")) << expected::Escaped(shell.screen());
    ASSERT_TRUE(shell.Type("\x1a", "Stopped")) << expected::Escaped(shell.screen());
    EXPECT_EQ(shell.Settings(), before);
    // Once going on, the program shows the prompt again with what was typed, and edits again:
    // "3" ends the line "23", its first move.
    ASSERT_TRUE(shell.Type("fg\n", "\r" + Utf8MovePrompt + "2"))
        << expected::Escaped(shell.screen());
    EXPECT_TRUE(shell.Type("3\n", "2手目")) << expected::Escaped(shell.screen());
    ASSERT_TRUE(shell.Type("\x03", "$ ")) << expected::Escaped(shell.screen());
    EXPECT_EQ(shell.Settings(), before);
    shell.Type("exit\n", "exit");
  }
  close(pty.slave);
  close(pty.master);
}

TEST_F(TerminalQuestionTest, FgShowsThePromptAgainAndPlays) {
  // Nothing asked, with the width said: the terminal edits the lines, and drops the one under
  // way at Ctrl-Z. Started in the background, where the terminal is the shell's: the program
  // does not ask it, draws the board and stops as it reads. Either way fg brings it to the
  // foreground, where it shows its prompt again and plays.
  struct Case {
    const char* name;
    std::string start;
    std::string stop;
  };
  const Case cases[] = {
      {"stopped with Ctrl-Z", " --ambiguous-width=2\n", "4\x1a"},
      {"started in the background", " &\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PseudoTerminal pty = OpenPseudoTerminal([](termios&) {});
    ASSERT_GE(pty.master, 0);
    {
      Shell shell(pty);
      ASSERT_TRUE(shell.Type("", "$ ")) << expected::Escaped(shell.screen());
      ASSERT_TRUE(shell.Type(ISHIOKI_PROGRAM + c.start, Utf8MovePrompt))
          << expected::Escaped(shell.screen());
      if (!c.stop.empty()) {
        ASSERT_TRUE(shell.Type(c.stop, "Stopped")) << expected::Escaped(shell.screen());
      }
      ASSERT_TRUE(shell.Type("fg\n", "\r" + Utf8MovePrompt)) << expected::Escaped(shell.screen());
      EXPECT_EQ(shell.screen().find(Where), std::string::npos) << "asked";
      EXPECT_TRUE(shell.Type("23\n", "2手目")) << expected::Escaped(shell.screen());
      ASSERT_TRUE(shell.Type("\x03", "$ ")) << expected::Escaped(shell.screen());
      shell.Type("exit\n", "exit");
    }
    close(pty.slave);
    close(pty.master);
  }
}

TEST_F(TerminalQuestionTest, AHeldReportStillWaitsForAKeyAfterCtrlZAndFg) {
  // With --hold-report, the end of input at a move prompt brings the report and its hold;
  // stopped there and brought back, the hold still waits, and the key that ends it is the
  // program's, not the shell's.
  PseudoTerminal pty = OpenPseudoTerminal([](termios&) {});
  ASSERT_GE(pty.master, 0);
  {
    Shell shell(pty);
    ASSERT_TRUE(shell.Type("", "$ ")) << expected::Escaped(shell.screen());
    ASSERT_TRUE(shell.Type(std::string(ISHIOKI_PROGRAM) + " --ambiguous-width=2 --hold-report\n",
                           Utf8MovePrompt))
        << expected::Escaped(shell.screen());
    ASSERT_TRUE(shell.Type("\x04", "何かキーを押すと閉じます。"))
        << expected::Escaped(shell.screen());
    ASSERT_TRUE(shell.Type("\x1a", "Stopped")) << expected::Escaped(shell.screen());
    ASSERT_TRUE(shell.Type("fg\n", "--hold-report")) << expected::Escaped(shell.screen());
    ASSERT_TRUE(shell.Type("x", "$ ")) << expected::Escaped(shell.screen());
    EXPECT_TRUE(shell.Type("echo typed-$((6*7))\n", "typed-42"))
        << expected::Escaped(shell.screen());
    EXPECT_EQ(shell.screen().find("xecho"), std::string::npos) << "the key reached the shell";
    shell.Type("exit\n", "exit");
  }
  close(pty.slave);
  close(pty.master);
}

// Whether the signal `number` is in the set that a line of /proc/<pid>/status names
// ("SigIgn:", "SigCgt:").
bool InSignalSet(pid_t process, const std::string& set, int number) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(set, 0) != 0) continue;
    unsigned long long mask = std::stoull(line.substr(set.size()), nullptr, 16);
    return (mask >> (number - 1) & 1) != 0;
  }
  ADD_FAILURE() << "no " << set << " in /proc/" << process << "/status";
  return false;
}

TEST_F(TerminalQuestionTest, SignalsIgnoredFromTheStartStayIgnored) {
  // Under nohup (here a shell's trap) SIGHUP is ignored from the start, and so may SIGCONT
  // be. While the program edits the lines itself (the terminal never answers), it catches
  // SIGINT to give the terminal its settings back, but leaves SIGHUP and SIGCONT ignored: a
  // hangup changes nothing, and the moves typed after it are echoed once.
  Script script = Silent(Unknown);
  script.echo = true;
  bool ignored = false;
  bool caught = true;
  bool interrupt_caught = false;
  script.at_first_prompt = [&](const std::string&, const std::string&, pid_t program) {
    ignored = InSignalSet(program, "SigIgn:", SIGHUP) && InSignalSet(program, "SigIgn:", SIGCONT);
    caught = InSignalSet(program, "SigCgt:", SIGHUP) || InSignalSet(program, "SigCgt:", SIGCONT);
    interrupt_caught = InSignalSet(program, "SigCgt:", SIGINT);
    kill(program, SIGHUP);
  };
  ScriptedRun run =
      RunScripted(script, {"/bin/sh", "-c", "trap '' HUP CONT; exec \"$0\"", ISHIOKI_PROGRAM});
  EXPECT_TRUE(ignored);
  EXPECT_FALSE(caught);
  EXPECT_TRUE(interrupt_caught);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(expected::SameOutput(run.terminal, Echoed(Where + expected::Utf8SampleGame())));
  EXPECT_EQ(run.stty_after, run.stty_before);
}

TEST_F(TerminalQuestionTest, NoBoardIsGluedToAPromptLine) {
  // The echo of a line ended by the end of input (23, Ctrl-D) leaves the cursor after it, and
  // a line typed while the program wrote shows before the next prompt: what the program
  // writes next starts a line of its own. In the terminal's own line mode (it answered), and
  // with the program's own line editing (it never answers, and the program edits still).
  std::string wide = Question + expected::Utf8WideSampleGame();
  std::string narrow = Where + expected::Utf8SampleGame();
  auto game_of = [&](bool answering) { return answering ? wide : narrow; };
  // Ctrl-D once ends the line, twice the input.
  auto ended_at_move = [&](bool answering) {
    return AtFirstPrompt(UpToPrompt(game_of(answering), 2), "23\r\n") + ReadPastEnd;
  };
  auto ended_at_finish = [&](bool answering) {
    std::string game = Echoed(game_of(answering));
    std::string again =
        UpToPrompt(answering ? expected::Utf8WideSampleGame() : expected::Utf8SampleGame(), 1);
    return game.substr(0, game.size() - 2) + "no\r\n" + again + ReadPastEnd;
  };
  // The terminal shows both at once; the second shows again at its prompt, where it plays.
  auto two_lines_at_once = [&](bool answering) {
    std::string game = Echoed(game_of(answering));
    if (!answering) return game;  // each shown at its prompt by the program
    game.replace(game.find(" ? 23\n"), 6, " ? 23\n45\n");
    return game;
  };
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    std::function<std::string(bool)> output;
    int exit_status;
  };
  const Case cases[] = {
      {"23, then the end of input", {"23\x04\x04"}, ended_at_move, 1},
      {"no, then the end of input",
       {"23\n", "45\n", "11\n", "58\n", "no\x04\x04"},
       ended_at_finish,
       1},
      {"two lines at once", {"23\n45\n", "", "11\n", "58\n", "y\n"}, two_lines_at_once, 0},
  };
  for (const Case& c : cases) {
    for (bool answering : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (answering ? ", answered" : ", never answered"));
      Script script = answering ? Answering(TwoColumns) : Silent(Unknown);
      script.echo = true;
      script.at_prompts = c.typed;
      ScriptedRun run = RunScripted(script);
      EXPECT_EQ(run.exit_status, c.exit_status);
      EXPECT_TRUE(expected::SameOutput(run.terminal, c.output(answering)));
      EXPECT_EQ(run.stty_after, run.stty_before);
    }
  }
}

TEST_F(TerminalQuestionTest, AnEucJpTerminalIsAskedInEucJp) {
  // The ● of the question and the echo of what is typed are EUC-JP, and a wide character is
  // erased whole; the locale need not be installed.
  Script script = Answering(TwoColumns);
  script.locale = "xx_XX.eucJP";
  script.echo = true;
  script.amid = {{expected::EucJpOf("２"), ""}, {"\x7f", ""}, {"23\n", ""}};
  script.at_prompts.erase(script.at_prompts.begin());
  script.first_prompt = 1;
  std::string output = Echoed(expected::Utf8WideSampleGame());
  output.replace(output.find(" ? 23\n") + 3, 3, "２\b \b\b \b23\n");
  ScriptedRun run = RunScripted(script);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(expected::SameOutput(run.terminal, expected::EucJpOf(Question + output)));
  EXPECT_EQ(run.stty_after, run.stty_before);
}

TEST_F(TerminalQuestionTest, AShiftJisTerminalKnownToAnswerIsAskedInShiftJis) {
  // luit -encoding SJIS in a plain xterm draws the characters of ambiguous width one column
  // wide: the exact bytes then get fillers, in Shift_JIS; a terminal drawing them two columns
  // wide gets the exact bytes alone. The ● and the echo of what is typed are Shift_JIS. A
  // terminal not known to answer is not asked: the exact bytes, as ever.
  Script unknown = Silent(Unknown);
  unknown.echo = false;
  const ScriptCase cases[] = {
      {"one column", Answering(OneColumn), Question + expected::Utf8SampleGame()},
      {"two columns", Answering(TwoColumns), Question + expected::Utf8WideSampleGame()},
      {"not known to answer", unknown, expected::SampleGame()},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    Script script = c.script;
    script.locale = "xx_XX.SJIS";
    script.amid = {{expected::ShiftJisOf("２"), ""}, {"\x7f", ""}, {"23\n", ""}};
    if (!c.script.replies.empty()) {
      script.echo = true;
      script.at_prompts.erase(script.at_prompts.begin());
      script.first_prompt = 1;
    }
    std::string output = c.output;
    if (script.echo) {
      output = Echoed(output);
      output.replace(output.find(" ? 23\n") + 3, 3, "２\b \b\b \b23\n");
      output = expected::ShiftJisOf(output);
    }
    ScriptedRun run = RunScripted(script);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, output));
    EXPECT_EQ(run.stty_after, run.stty_before);
  }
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
      {{"TERM=dumb", ISHIOKI_PROGRAM}, Moves},
      {{"/bin/sh", "-c", "printf '23\\n45\\n11\\n58\\ny\\n' | \"$0\"", ISHIOKI_PROGRAM}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.front());
    Script script = Silent(Known);
    script.at_prompts = c.typed;
    ScriptedRun run = RunScripted(script, c.command);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, narrow));
  }
}

}  // namespace

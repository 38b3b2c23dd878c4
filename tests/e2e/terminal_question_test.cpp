// The built program on a pseudo-terminal that answers the question how wide it draws a
// character of ambiguous width: two columns, one column, never, too late, and with keys
// typed around the answer. The terminal's settings are checked with stty before and after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/expected_utf8.h"
#include "support/same_output.h"

namespace {

// What the program writes to ask: the cursor's place, ●, the place again, then the ● wiped.
const std::string kQuestion =
    "\x1b[6n\x1b"
    "7●\x1b[6n\x1b"
    "8\x1b[K";
const std::string kAsked =
    "\x1b[6n\x1b"
    "7●\x1b[6n";
// What a terminal answers when the cursor stood in row 5, column 1 and ● took one or two
// columns.
const std::string kOneColumn = "\x1b[5;1R\x1b[5;2R";
const std::string kTwoColumns = "\x1b[5;1R\x1b[5;3R";
const std::string kFirstPrompt = "どこに置きますか";
const std::string kGameInput = "23\n45\n11\n58\ny\n";

struct Script {
  std::string answer;              // sent once the question has come, unless late
  bool late = false;               // the answer comes only after the first prompt
  std::string type_ahead;          // typed before the program starts
  std::string with_answer;         // typed in the middle of the answer, between its two reports
  std::string input = kGameInput;  // typed once the first prompt is shown
  bool interrupt = false;          // Ctrl-C as soon as the question comes
};

Script Answering(const std::string& answer, bool late = false,
                 const std::string& input = kGameInput) {
  Script script;
  script.answer = answer;
  script.late = late;
  script.input = input;
  return script;
}

Script Interrupting() {
  Script script;
  script.input = "";
  script.interrupt = true;
  return script;
}

struct ScriptedRun {
  std::string terminal;  // everything the program wrote
  int exit_status = -1;
  int signal = 0;  // the signal that ended it, if one did
  std::string stty_before;
  std::string stty_after;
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

// Runs `command` on a fresh terminal in its usual line mode, with no echo and no output
// processing so that the bytes arrive as written, and plays the terminal by `script`. The
// program gets the test's environment with a UTF-8 locale and an xterm, and nothing said
// about the width.
ScriptedRun RunScripted(const Script& script,
                        const std::vector<std::string>& command = {ISHIOKI_PROGRAM}) {
  ScriptedRun run;
  // The test's end of the terminal is kept open to the end, so that the terminal's settings
  // can be read after the program.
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
  ChildSetup setup;
  setup.terminal = pty.name;
  termios mode;
  tcgetattr(slave, &mode);
  run.stty_before = Stty(setup.terminal);

  std::vector<std::string> words = {"/usr/bin/env", "-u", "ISHIOKI_AMBIGUOUS_WIDTH",
                                    "LC_ALL=C.UTF-8", "TERM=xterm"};
  words.insert(words.end(), command.begin(), command.end());
  Type(master, script.type_ahead);
  ChildResult result;
  {
    Child child(words, kTerminal, kTerminal, kTerminal, std::chrono::seconds(20), setup);
    bool answered = script.answer.empty() && script.with_answer.empty();
    bool typed = false;
    bool interrupted = false;
    for (bool running = true; running;) {
      running = child.Running();
      pollfd ready{master, POLLIN, 0};
      while (poll(&ready, 1, running ? 20 : 0) > 0) {
        char block[4096];
        ssize_t got = read(master, block, sizeof block);
        if (got <= 0) break;
        run.terminal.append(block, static_cast<std::size_t>(got));
      }
      bool asked = run.terminal.find(kAsked) != std::string::npos;
      bool prompted = run.terminal.find(kFirstPrompt) != std::string::npos;
      if (asked && script.interrupt && !interrupted) {
        Type(master, std::string(1, static_cast<char>(mode.c_cc[VINTR])));
        interrupted = true;
      }
      if (!answered && (script.late ? prompted : asked)) {
        std::size_t half = script.answer.size() / 2;
        Type(master,
             script.answer.substr(0, half) + script.with_answer + script.answer.substr(half));
        answered = true;
      }
      if (prompted && !typed) {
        Type(master, script.input);
        typed = true;
      }
    }
    result = child.Wait();
  }
  EXPECT_FALSE(result.timed_out) << "the program did not finish in 20 seconds";
  run.stty_after = Stty(setup.terminal);
  close(slave);
  close(master);
  run.exit_status = result.exited ? result.exit_status : -1;
  run.signal = result.signal;
  return run;
}

// ---- Tests ---------------------------------------------------------------------------------

TEST(TerminalQuestionTest, TwoColumnsDrawTheBoardWithoutFillers) {
  ScriptedRun run = RunScripted(Answering(kTwoColumns));
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(expected::SameOutput(run.terminal, kQuestion + expected::Utf8WideSampleGame()));
  EXPECT_EQ(run.stty_after, run.stty_before);
}

TEST(TerminalQuestionTest, WhatThePlayerSaysIsNotAsked) {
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
    ScriptedRun run = RunScripted(Answering(kTwoColumns), c.command);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, c.output));
  }
}

TEST(TerminalQuestionTest, OneColumnOrNoAnswerInTimeLeaveTheOutputAsItWas) {
  std::string narrow = expected::Utf8SampleGame();
  struct Case {
    const char* name;
    Script script;
  };
  const Case cases[] = {
      {"one column", Answering(kOneColumn)},
      // The first prompt comes though no answer ever does.
      {"never", Script()},
      // Two columns, but too late: the answer is not read as a move, and 23 plays first.
      {"late", Answering(kTwoColumns, /*late=*/true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedRun run = RunScripted(c.script);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, kQuestion + narrow));
    EXPECT_EQ(run.stty_after, run.stty_before);
  }
}

TEST(TerminalQuestionTest, KeysTypedBeforeAndAmidTheAnswerStillPlay) {
  // 23 typed before the program started, 4 between the answer's two reports, the rest at the
  // first prompt.
  Script script = Answering(kTwoColumns, false, "5\n11\n58\ny\n");
  script.type_ahead = "23\n";
  script.with_answer = "4";
  ScriptedRun run = RunScripted(script);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(expected::SameOutput(run.terminal, kQuestion + expected::Utf8WideSampleGame()));
  EXPECT_EQ(run.stty_after, run.stty_before);
}

TEST(TerminalQuestionTest, CtrlCDuringTheQuestionLeavesTheTerminalAsItWas) {
  ScriptedRun run = RunScripted(Interrupting());
  EXPECT_EQ(run.signal, SIGINT);
  EXPECT_EQ(run.terminal, kQuestion);
  EXPECT_FALSE(run.stty_before.empty());
  EXPECT_EQ(run.stty_after, run.stty_before);
}

TEST(TerminalQuestionTest, DumbTerminalsAndInputFromElsewhereAreNotAsked) {
  std::string narrow = expected::Utf8SampleGame();
  // An editor's shell window (TERM=dumb) would show the question as text; moves from a pipe
  // would leave the answer to the shell after the program.
  struct Case {
    std::vector<std::string> command;
    std::string typed;  // on the terminal, at the first prompt
  };
  const Case cases[] = {
      {{"TERM=dumb", ISHIOKI_PROGRAM}, kGameInput},
      {{"/bin/sh", "-c", "printf '23\\n45\\n11\\n58\\ny\\n' | \"$0\"", ISHIOKI_PROGRAM}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.front());
    ScriptedRun run = RunScripted(Answering(kTwoColumns, false, c.typed), c.command);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, narrow));
  }
}

}  // namespace

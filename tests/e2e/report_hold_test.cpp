// --hold-report, with which the desktop entry starts the game in a terminal window of its
// own: after an error report the program asks for a key on that terminal and waits for it,
// so that the window does not close with the report unread. With a pipe or a file on either
// side nothing is asked and nothing waits, and the bytes are those of a run without the
// option. The web build never holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/expected_output.h"
#include "support/program_under_test.h"
#include "support/pseudo_terminal_test.h"
#include "support/same_output.h"

namespace {

// The question as a UTF-8 terminal shows it, and its exact bytes.
const std::string Question = "何かキーを押すと閉じます。";
const std::string QuestionBytes =
    expected::Hex("89 BD 82 A9 83 4C 81 5B 82 F0 89 9F 82 B7 82 C6 95 C2 82 B6 82 DC 82 B7 81 42");

constexpr tcflag_t KeyByKey = ICANON | ECHO;

// The terminal's local modes, read through a descriptor of the test's own that is closed at
// once: while the test holds one, a program that is gone would not end the terminal's
// output.
tcflag_t LocalModes(const std::string& terminal) {
  int fd = open(terminal.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios mode{};
  EXPECT_EQ(tcgetattr(fd, &mode), 0) << terminal;
  close(fd);
  return mode.c_lflag;
}

std::vector<std::string> Command(bool hold) {
  std::vector<std::string> command = e2e::ProgramCommand();
  if (hold) command.push_back("--hold-report");
  return command;
}

// A UTF-8 terminal that is not asked its width (no TERM), with a sanitizer build's settings.
ChildSetup OnTerminal(const std::string& name) {
  ChildSetup setup;
  setup.terminal = name;
  setup.environment = std::vector<std::string>{"LC_ALL=C.UTF-8"};
  for (const char* variable : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(variable)) {
      setup.environment->push_back(std::string(variable) + "=" + value);
    }
  }
  return setup;
}

bool EndsWithMovePrompt(const std::string& screen) {
  return screen.ends_with("58] ? ");
}

void Type(int master, const std::string& keys) {
  ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

using ReportHoldTest = PseudoTerminalTest;

// Asked, on a terminal: after the report of a word typed or of the end of input at a move
// prompt, the question, and the program waits with the terminal taking keys one by one
// unechoed; a key typed before the question does not answer it. Any key ends it, Ctrl-D too,
// which is a key here and not the end of input, with the error's status; Ctrl-C ends it as an
// interrupt does. Either way the terminal's settings are put back.
TEST_F(ReportHoldTest, OnATerminalAskedTheReportWaitsForAKey) {
  struct Case {
    std::string ends_the_game;
    std::string key;
    bool interrupts = false;
  };
  for (const Case& c : {Case{"x\nk", "\r"}, Case{"\x04", "z"}, Case{"23\nab\n", "\x04"},
                        Case{"x\n", "\x03", true}}) {
    SCOPED_TRACE(expected::Escaped(c.ends_the_game) + " then " + expected::Escaped(c.key));
    PseudoTerminal pty = OpenPseudoTerminal([](termios&) {});
    ChildSetup setup = OnTerminal(pty.name);
    Child child(Command(true), Terminal, Terminal, Terminal, std::chrono::seconds(60), setup);
    close(pty.slave);
    std::string screen;
    ASSERT_TRUE(ReadUntil(pty.master, &screen, EndsWithMovePrompt));
    Type(pty.master, c.ends_the_game);
    if (e2e::ProgramIsNodeEntry()) {
      ReadToTheEnd(pty.master, &screen);
      close(pty.master);
      ChildResult result = child.Wait();
      EXPECT_TRUE(result.exited && result.exit_status == 1) << HowItEnded(result);
      EXPECT_EQ(screen.find(Question), std::string::npos) << "the web build held its report";
      continue;
    }
    ASSERT_TRUE(ReadUntil(pty.master, &screen, [](const std::string& text) {
      return text.find(Question) != std::string::npos;
    })) << expected::Escaped(screen);
    EXPECT_TRUE(WaitUntilAsleep(child.pid(), std::chrono::seconds(30)))
        << "the program did not wait: " << HowItEnded(child.Wait());
    EXPECT_EQ(LocalModes(pty.name) & KeyByKey, 0u) << "the terminal does not take keys one by one";

    Type(pty.master, c.key);
    std::string after;
    ReadToTheEnd(pty.master, &after);
    ChildResult result = child.Wait();
    if (c.interrupts) {
      EXPECT_TRUE(!result.exited && result.signal == SIGINT) << HowItEnded(result);
      EXPECT_EQ(LocalModes(pty.name) & KeyByKey, KeyByKey)
          << "the terminal's settings were not put back";
      close(pty.master);
      continue;
    }
    EXPECT_TRUE(result.exited && result.exit_status == 1) << HowItEnded(result);
    // A line end alone: a shell's prompt starts on a line of its own.
    EXPECT_EQ(after.find_first_not_of("\r\n"), std::string::npos) << expected::Escaped(after);
    EXPECT_EQ(LocalModes(pty.name) & KeyByKey, KeyByKey)
        << "the terminal's settings were not put back";
    close(pty.master);
  }
}

// Not asked, or with a file on either side of a terminal: the program ends at once with the
// report, and nothing asks for a key, on the terminal or in the file.
TEST_F(ReportHoldTest, OnATerminalNotAskedOrWithAFileNothingWaits) {
  struct Case {
    const char* what;
    bool hold;
    bool input_from_file, output_to_file;
  };
  for (const Case& c :
       {Case{"not asked", false, false, false}, Case{"output to a file", true, false, true},
        Case{"input from a file", true, true, false}}) {
    SCOPED_TRACE(c.what);
    PseudoTerminal pty = OpenPseudoTerminal([](termios&) {});
    close(pty.slave);
    TempFile input("x\n");
    TempFile output;
    int in = c.input_from_file ? OpenForChild(input.path(), O_RDONLY) : Terminal;
    int out = c.output_to_file ? OpenForChild(output.path(), O_WRONLY | O_TRUNC) : Terminal;
    std::string screen;
    ChildResult result;
    {
      Child child(Command(c.hold), in, out, Terminal, std::chrono::seconds(60),
                  OnTerminal(pty.name));
      if (in != Terminal) close(in);
      if (out != Terminal) close(out);
      if (!c.input_from_file) Type(pty.master, "x\n");
      ReadToTheEnd(pty.master, &screen);
      result = child.Wait();
    }
    close(pty.master);
    EXPECT_TRUE(result.exited && result.exit_status == 1) << HowItEnded(result);
    EXPECT_EQ(screen.find(Question), std::string::npos);
    if (c.output_to_file) {
      std::string with_hold = output.Contents();
      EXPECT_EQ(with_hold.find(QuestionBytes), std::string::npos);
      EXPECT_NE(with_hold.find(expected::MessageNotANumber), std::string::npos);
    }
  }
}

// Through pipes and files the option changes not a byte, on every build.
TEST(ReportHold, PipesAndFilesGetTheBytesOfARunWithoutIt) {
  for (const char* input : {"x\n", "23\n", "23\r\n45\r\n11\r\n58\r\ny\r\n"}) {
    SCOPED_TRACE(expected::Escaped(input));
    FileRun plain = e2e::RunProgram(input);
    FileRun held = e2e::RunProgram(input, {"--hold-report"});
    EXPECT_TRUE(held.result.exited) << HowItEnded(held.result);
    EXPECT_EQ(held.result.exit_status, plain.result.exit_status);
    EXPECT_EQ(held.out, plain.out);
    EXPECT_EQ(held.err, plain.err);
  }
}

}  // namespace

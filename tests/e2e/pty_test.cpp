// When output is handed over: on a terminal every statement reaches the screen as it ends,
// so the move prompt is there before anything is typed; to a pipe only whole 128-byte
// blocks leave while the program waits, and the rest when it ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/program_under_test.h"
#include "support/same_output.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Patience = std::chrono::seconds(10);

// Reads what `fd` delivers until `enough` says so, the writer closes, or `patience` passes.
// Returns false on end of file.
template <typename Enough>
bool ReadUntil(int fd, std::string* got, Enough enough, Clock::duration patience) {
  auto deadline = Clock::now() + patience;
  while (!enough(*got)) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char block[4096];
    ssize_t n = read(fd, block, sizeof block);
    if (n <= 0) return false;  // end of file, or EIO once a terminal's last user has gone
    got->append(block, static_cast<std::size_t>(n));
  }
  return true;
}

// A fresh pseudo-terminal: its master, and the name of its slave for the child to open.
bool OpenTerminal(int* master, std::string* slave) {
  PseudoTerminal pty = OpenPseudoTerminal([](termios&) {});
  if (pty.master < 0) return false;
  close(pty.slave);
  *master = pty.master;
  *slave = pty.name;
  return true;
}

TEST(HandOver, OnATerminalTheMovePromptIsOnScreenBeforeAnythingIsTyped) {
  int master = -1;
  ChildSetup setup;
  if (!OpenTerminal(&master, &setup.terminal)) {
    GTEST_SKIP() << "no pseudo-terminal can be opened here (is /dev/pts mounted?)";
  }
  Child child(e2e::ProgramCommand(), Terminal, Terminal, Terminal, std::chrono::seconds(60), setup);

  // The text may be converted for the terminal; its ASCII parts stay as they are.
  std::string screen;
  ReadUntil(
      master, &screen, [](const std::string& s) { return s.ends_with("58] ? "); }, Patience);
  bool still_running = child.Running();
  close(master);

  EXPECT_TRUE(screen.ends_with("58] ? ")) << expected::Escaped(screen);
  EXPECT_NE(screen.find("-1  -2  -3  -4  -5  -6  -7  -8  "), std::string::npos);
  EXPECT_TRUE(still_running) << "the program should be waiting for the move";
}

TEST(HandOver, ToAPipeOnlyWholeBlocksArriveWhileTheProgramWaits) {
  int input[2];
  int output[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
  Child child(e2e::ProgramCommand(), input[0], output[1], STDERR_FILENO, std::chrono::seconds(60));
  close(input[0]);
  close(output[1]);

  // Before the first move the program has written the board, the announcement and the
  // prompt: 528 bytes, of which 512 fill four blocks.
  const std::string before_move = expected::SampleGameUpToPrompt(1);
  ASSERT_EQ(before_move.size(), 528u);
  std::string arrived;
  ReadUntil(
      output[0], &arrived, [](const std::string& s) { return s.size() >= 512; }, Patience);
  EXPECT_TRUE(WaitUntilAsleep(child.pid(), Patience));
  ReadUntil(
      output[0], &arrived, [](const std::string&) { return false; },
      std::chrono::milliseconds(300));

  EXPECT_EQ(arrived.size(), 512u);
  EXPECT_EQ(arrived.size() % 128, 0u);
  EXPECT_EQ(arrived, before_move.substr(0, arrived.size()));
  EXPECT_FALSE(arrived.ends_with("58] ? ")) << "the prompt's tail should still be pending";

  // Once the input ends, the rest leaves with the report.
  close(input[1]);
  ReadUntil(
      output[0], &arrived, [](const std::string&) { return false; }, Patience);
  close(output[0]);
  ChildResult result = child.Wait();
  EXPECT_TRUE(result.exited && result.exit_status == 1) << HowItEnded(result);
  EXPECT_TRUE(expected::SameOutput(
      arrived, before_move + expected::Report("EInOutError", e2e::ProgramModule(),
                                              expected::MessageReadPastEnd)));
}

}  // namespace

// Tests that need a pseudo-terminal: skipped, with the reason, where the system gives none
// (a build chroot without /dev/pts), as the tmux tests are where tmux cannot start.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/child_process.h"

class PseudoTerminalTest : public testing::Test {
 protected:
  void SetUp() override {
    PseudoTerminal pty = OpenPseudoTerminal([](termios&) {});
    if (pty.master < 0) {
      GTEST_SKIP() << "no pseudo-terminal can be opened here (is /dev/pts mounted?)";
    }
    close(pty.slave);
    close(pty.master);
  }
};

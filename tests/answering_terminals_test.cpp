// Which names in TERM the program takes for terminals that answer where the cursor is.
#include "terminal/answering_terminals.h"

#include <gtest/gtest.h>

namespace {

TEST(AnsweringTerminalsTest, AFamilyIsKnownByItsWholeName) {
  for (const char* term : {"xterm", "xterm-256color", "xterm-kitty", "rxvt-unicode-256color",
                           "screen", "screen.xterm-256color", "tmux-256color", "linux", "vt100",
                           "vt220", "st-256color", "foot", "mlterm", "putty", "ms-terminal"}) {
    EXPECT_TRUE(TermAnswersCursorReports(term)) << term;
  }
  for (const char* term : {"", "dumb", "unknown", "xterminal", "XTERM", "eterm-color", "ansi", "vt",
                           "ishioki-test", "emacs", "network", "vt1000", "stx"}) {
    EXPECT_FALSE(TermAnswersCursorReports(term)) << term;
  }
}

}  // namespace

// Keys typed before the program started: where their echo left the cursor, and how it is
// wiped once the terminal has said where the cursor is.
#include "terminal/typed_ahead.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "terminal/utf8_terminal.h"

namespace {

TEST(TypedAheadTest, TheEchoEndsWhereItsCharactersTakeTheCursor) {
  std::unique_ptr<PosixTerminal> terminal = PosixTerminal::WithWidthsOf("C.UTF-8");
  ASSERT_NE(terminal, nullptr) << "the C library lacks C.UTF-8";
  struct Case {
    std::string echo;
    int line_feeds;
    int column;
    bool exact;
  };
  const Case cases[] = {
      {"23", 0, 2, true},
      {"23\n4", 1, 1, true},
      {"２3", 0, 3, true},       // a wide character takes two columns
      {"2^A", 0, 3, true},       // a control key shown as ^A
      {"24\b \b3", 0, 2, true},  // erased and typed over
      {"1\n\t2", 1, 9, true},    // a tab at a line's start reaches column 8
      {"1\t2", 0, 9, false},     // ... elsewhere it depends on where the echo started
      {"1\r2", 0, 1, false},
      {"1\n\b2", 1, 1, true},  // a backspace at a line's start stays there
  };
  for (const Case& c : cases) {
    EchoEnd end = EndOfEcho(c.echo, *terminal);
    EXPECT_EQ(end.line_feeds, c.line_feeds) << c.echo;
    EXPECT_EQ(end.column, c.column) << c.echo;
    EXPECT_EQ(end.exact, c.exact) << c.echo;
  }
}

TEST(TypedAheadTest, KeysAreWipedFromWhereTheyStarted) {
  struct Case {
    const char* name;
    EchoEnd echo;
    CursorPosition cursor;
    std::optional<std::string> moves;
    CursorPosition start;
  };
  const Case cases[] = {
      {"one line", {0, 2, true}, {5, 3}, "\x1b[1G\x1b[J", {5, 1}},
      {"after other text", {0, 2, true}, {5, 9}, "\x1b[7G\x1b[J", {5, 7}},
      {"two lines", {1, 1, true}, {6, 2}, "\x1b[1A\x1b[1G\x1b[J", {5, 1}},
      {"a line ended", {1, 0, true}, {6, 1}, "\x1b[1A\x1b[1G\x1b[J", {5, 1}},
      // Nothing shown, or no telling where it started.
      {"nothing", {0, 0, true}, {5, 1}, std::nullopt, {}},
      {"a tab", {0, 9, false}, {5, 10}, std::nullopt, {}},
      {"wrapped", {0, 12, true}, {6, 2}, std::nullopt, {}},
      {"a last line wrapped", {1, 12, true}, {7, 2}, std::nullopt, {}},
      {"scrolled off the screen", {3, 0, true}, {2, 1}, std::nullopt, {}},
      {"as many lines as rows above", {2, 0, true}, {2, 1}, std::nullopt, {}},
      {"as wide as the cursor's column", {0, 4, true}, {5, 4}, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Wipe> wipe = WipeOfTypedAhead(c.echo, c.cursor);
    ASSERT_EQ(wipe.has_value(), c.moves.has_value());
    if (!wipe) continue;
    EXPECT_EQ(wipe->moves, *c.moves);
    EXPECT_EQ(wipe->start.row, c.start.row);
    EXPECT_EQ(wipe->start.column, c.start.column);
  }
}

}  // namespace

// The terminal's line editing as the program does it while the terminal's own is off: by the
// terminal's own characters and echo flags, lines handed on once ended.
#include "terminal/line_editor.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <memory>
#include <string>

#include "terminal/utf8_terminal.h"

namespace {

// A terminal's usual settings (as stty sane leaves them), changed by `adjust`.
termios Mode(tcflag_t off = 0, tcflag_t on = 0) {
  termios mode{};
  mode.c_iflag = ICRNL | IUTF8;
  mode.c_lflag = (ISIG | ICANON | IEXTEN | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE | on) & ~off;
  mode.c_cc[VERASE] = 0x7F;
  mode.c_cc[VKILL] = 0x15;
  mode.c_cc[VWERASE] = 0x17;
  mode.c_cc[VEOF] = 0x04;
  mode.c_cc[VEOL] = _POSIX_VDISABLE;
  mode.c_cc[VEOL2] = _POSIX_VDISABLE;
  return mode;
}

// The same without IUTF8, which many terminals leave off: the characters are still the
// locale's.
termios WithoutIutf8(termios mode) {
  mode.c_iflag &= ~static_cast<tcflag_t>(IUTF8);
  return mode;
}

struct Edited {
  std::string lines;  // handed on, each read ending in '|'
  std::string echo;
};

// Typed on a UTF-8 terminal whose line under way starts `column` columns from the left.
Edited Edit(const termios& mode, const std::string& typed, int column = 0) {
  std::unique_ptr<PosixTerminal> terminal = PosixTerminal::WithWidthsOf("C.UTF-8");
  EXPECT_NE(terminal, nullptr) << "the C library lacks C.UTF-8";
  if (terminal == nullptr) return {};
  LineEditor editor(mode, *terminal);
  editor.StartAt(column);
  Edited edited;
  for (char byte : typed) editor.Type(static_cast<std::uint8_t>(byte), &edited.echo);
  while (editor.LineReady()) {
    std::uint8_t out[8];
    std::size_t size = editor.Take(out, sizeof out);
    edited.lines.append(out, out + size);
    edited.lines += '|';
  }
  return edited;
}

TEST(LineEditorTest, TypedKeysAreEditedAndEchoedByTheTerminalsSettings) {
  struct Case {
    const char* name;
    termios mode;
    std::string typed;
    std::string lines;
    std::string echo;
  };
  const Case cases[] = {
      {"erase", Mode(),
       "24\x7f"
       "3\n",
       "23\n|", "24\b \b3\n"},
      {"erase on an empty line", Mode(),
       "\x7f"
       "23\n",
       "23\n|", "23\n"},
      {"erase without ECHOE shows the character", Mode(ECHOE),
       "24\x7f"
       "3\n",
       "23\n|", "24^?3\n"},
      {"a control character takes two columns", Mode(),
       "2\x01\x7f"
       "3\n",
       "23\n|", "2^A\b \b\b \b3\n"},
      {"a control character shown as itself takes no column", Mode(ECHOCTL),
       "2\x01\x7f"
       "3\n",
       "23\n|",
       "2\x01"
       "3\n"},
      {"a UTF-8 character goes whole", Mode(),
       "2\xe2\x97\x8f\x7f"
       "3\n",
       "23\n|", "2\xe2\x97\x8f\b \b3\n"},
      // Typed first, with a byte before it on neither side to stop at; two columns wiped.
      {"a wide character first goes whole", WithoutIutf8(Mode()),
       "２\x7f"
       "23\n",
       "23\n|", "２\b \b\b \b23\n"},
      {"kill wipes the line", Mode(),
       "45\x15"
       "23\n",
       "23\n|", "45\b \b\b \b23\n"},
      {"kill without ECHOKE shows itself and a new line", Mode(ECHOKE),
       "45\x15"
       "23\n",
       "23\n|", "45^U\n23\n"},
      {"word-erase takes the word and the blanks before it", Mode(),
       "1 45 \x17"
       "3\n",
       "1 3\n|", "1 45 \b \b\b \b\b \b3\n"},
      {"word-erase takes letters and digits alike", Mode(),
       "1 ab9 \x17"
       "3\n",
       "1 3\n|", "1 ab9 \b \b\b \b\b \b\b \b3\n"},
      {"word-erase takes text beyond ASCII as a word", WithoutIutf8(Mode()),
       "1 石置\x17"
       "3\n",
       "1 3\n|", "1 石置\b \b\b \b\b \b\b \b3\n"},
      {"word-erase takes '_' as part of a word", Mode(),
       "1 a_b\x17"
       "3\n",
       "1 3\n|", "1 a_b\b \b\b \b\b \b3\n"},
      {"word-erase stops at a sign", Mode(),
       "1+x9\x17"
       "3\n",
       "1+3\n|", "1+x9\b \b\b \b3\n"},
      {"word-erase needs IEXTEN", Mode(IEXTEN), "4\x17\n", "4\x17\n|", "4^W\n"},
      // A tab is no ^I: it moves to the next tab stop, and back when erased.
      {"a tab shows as itself", Mode(),
       "2\t\x7f"
       "3\n",
       "23\n|", "2\t\b\b\b\b\b\b\b3\n"},
      {"no echo", Mode(ECHO),
       "24\x7f"
       "3\n",
       "23\n|", ""},
      {"no echo but the new line", Mode(ECHO, ECHONL), "23\n", "23\n|", "\n"},
      {"echo and the new line once", Mode(0, ECHONL), "23\n", "23\n|", "23\n"},
      {"lines longer than a read", Mode(), "1234567890\n", "12345678|90\n|", "1234567890\n"},
      {"a line under way waits", Mode(), "23\n45", "23\n|", "23\n45"},
      {"end of file ends a line as it is", Mode(), "23\x04", "23|", "23"},
      {"end of file on an empty line ends the input", Mode(), "23\n\x04", "23\n||", "23\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Edited edited = Edit(c.mode, c.typed);
    EXPECT_EQ(edited.lines, c.lines);
    EXPECT_EQ(edited.echo, c.echo);
  }
}

TEST(LineEditorTest, ATabIsWipedBackToWhereItStarted) {
  // After a prompt 28 columns wide: the tab took 4 columns, then 8.
  EXPECT_EQ(Edit(Mode(), "\t\x7f", 28).echo, "\t\b\b\b\b");
  EXPECT_EQ(Edit(Mode(), "1234\t\x7f", 28).echo, "1234\t\b\b\b\b\b\b\b\b");
}

// Asked for a line before one is ready, the editor gives nothing and keeps nothing owed: an
// end of file typed afterwards still ends the input.
TEST(LineEditorTest, ATakeWithNothingReadyChangesNothing) {
  std::unique_ptr<PosixTerminal> terminal = PosixTerminal::WithWidthsOf("C.UTF-8");
  ASSERT_NE(terminal, nullptr) << "the C library lacks C.UTF-8";
  LineEditor editor(Mode(), *terminal);
  std::uint8_t out[8];
  EXPECT_EQ(editor.Take(out, sizeof out), 0u);
  std::string echo;
  editor.Type(0x04, &echo);
  EXPECT_TRUE(editor.LineReady());
  EXPECT_EQ(editor.Take(out, sizeof out), 0u) << "the end of the input";
  EXPECT_FALSE(editor.LineReady());
}

TEST(LineEditorTest, ALineTakesNoMoreThanTheTerminalWouldTake) {
  // Alone, and after lines ended but not read yet: the limit is the line's own.
  std::string typed(LineEditor::MaxLine + 10, '7');
  for (std::string waiting : {"", "23\n45\n"}) {
    SCOPED_TRACE("waiting: " + waiting);
    Edited edited = Edit(Mode(ECHO), waiting + typed + "\n");
    std::string lines = waiting + typed.substr(0, LineEditor::MaxLine) + "\n";
    std::string expected;
    for (std::size_t at = 0; at < lines.size(); at += 8) expected += lines.substr(at, 8) + "|";
    EXPECT_EQ(edited.lines, expected);
  }
}

}  // namespace

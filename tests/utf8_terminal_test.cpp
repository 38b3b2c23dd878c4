// The conversion for UTF-8 terminals: exact UTF-8 with fillers, whatever the hand-overs, and
// the program's file name in Shift_JIS.
#include "terminal/utf8_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "support/expected_utf8.h"

namespace {

using expected::Hex;

// Converts `sjis` handed over in pieces of `piece` bytes, then finishes.
std::string Convert(PosixTerminal& terminal, const std::string& sjis, std::size_t piece) {
  std::string out;
  char utf8[PosixTerminal::MaxUtf8];
  for (std::size_t at = 0; at < sjis.size(); at += piece) {
    std::size_t size = std::min(piece, sjis.size() - at);
    auto data = reinterpret_cast<const std::uint8_t*>(sjis.data() + at);
    out.append(utf8, terminal.Convert(data, size, utf8));
  }
  out.append(utf8, terminal.Finish(utf8));
  return out;
}

std::unique_ptr<PosixTerminal> CUtf8Terminal() {
  std::unique_ptr<PosixTerminal> terminal = PosixTerminal::WithWidthsOf("C.UTF-8");
  EXPECT_NE(terminal, nullptr) << "the C library lacks C.UTF-8 or the CP932 conversion";
  return terminal;
}

TEST(Utf8TerminalTest, EmptyBoardIsTheSameWhereverTheHandOversCutIt) {
  // In the console's 128-byte blocks, and cut inside every character.
  for (std::size_t piece : {std::size_t{128}, std::size_t{127}, std::size_t{7}, std::size_t{1}}) {
    std::unique_ptr<PosixTerminal> terminal = CUtf8Terminal();
    ASSERT_NE(terminal, nullptr);
    EXPECT_EQ(Convert(*terminal, expected::Board(expected::EmptyBoard), piece),
              expected::Utf8Board(expected::EmptyBoard))
        << "pieces of " << piece;
  }
}

// A Shift_JIS terminal that draws these characters one column wide: the exact bytes, with
// the same fillers in Shift_JIS, whatever the hand-overs; a lead byte cut short at the very
// end stays as it is.
TEST(Utf8TerminalTest, ShiftJisKeptWithFillersWhereSaidNarrow) {
  for (std::size_t piece : {std::size_t{128}, std::size_t{7}, std::size_t{1}}) {
    std::unique_ptr<PosixTerminal> terminal = CUtf8Terminal();
    ASSERT_NE(terminal, nullptr);
    terminal->KeepShiftJis();
    std::string board = expected::Board(expected::SamplePictures[0]);
    EXPECT_EQ(Convert(*terminal, board + expected::Turn(2) + "x" + Hex("82"), piece),
              expected::ShiftJisOf(expected::Utf8Board(expected::SamplePictures[0]) +
                                   expected::Utf8Turn(2) + "x") +
                  Hex("82"))
        << "pieces of " << piece;
  }
}

TEST(Utf8TerminalTest, StonesAndDialogue) {
  std::unique_ptr<PosixTerminal> terminal = CUtf8Terminal();
  ASSERT_NE(terminal, nullptr);
  std::string row = "  2-" + Hex("84 A0 81 40 84 A0 81 45 84 A0 81 9C 84 A0 81 9B 84 A0");
  EXPECT_EQ(Convert(*terminal, row, 128), "  2-│ 　│ ・│ ● │ ○ │ ");
  EXPECT_EQ(Convert(*terminal, expected::Turn(1), 128), " 1手目：● の番です\r\n");
  EXPECT_EQ(Convert(*terminal, expected::MovePrompt, 128), "どこに置きますか [11～58] ? ");
  EXPECT_EQ(Convert(*terminal, expected::FinishPrompt, 128),
            "終了しますか [y(Yes) / y以外(No)] ? ");
}

TEST(Utf8TerminalTest, BytesThatAreNoCharacterBecomeReplacements) {
  std::unique_ptr<PosixTerminal> terminal = CUtf8Terminal();
  ASSERT_NE(terminal, nullptr);
  // A code that CP932 leaves unassigned still takes two columns; a stray byte takes one.
  EXPECT_EQ(Convert(*terminal, Hex("85 40 A0"), 128), "\uFFFD \uFFFD");
  // A lead byte whose trail byte never comes: before a line end, and at the very end.
  EXPECT_EQ(Convert(*terminal, Hex("81 0D 0A"), 128), "\uFFFD\r\n");
  EXPECT_EQ(Convert(*terminal, "ab" + Hex("82"), 128), "ab\uFFFD");
}

TEST(Utf8TerminalTest, ShiftJisCodesetsAreKnownInEverySpelling) {
  for (const char* name : {"SHIFT_JIS", "Shift_JIS", "shift-jis", "SJIS", "sjis", "CP932", "cp932",
                           "MS932", "WINDOWS-31J", "windows_31j", "SHIFT_JISX0213"}) {
    EXPECT_TRUE(IsShiftJisCodeset(name)) << name;
  }
  for (const char* name :
       {"UTF-8", "ANSI_X3.4-1968", "EUC-JP", "ISO-8859-1", "", "SHIFT", "SJIS2", "CP9320"}) {
    EXPECT_FALSE(IsShiftJisCodeset(name)) << name;
  }
}

TEST(Utf8TerminalTest, EucJpCodesetsAreKnownInEverySpelling) {
  for (const char* name :
       {"EUC-JP", "eucJP", "euc_jp", "ujis", "UJIS", "EUC-JP-MS", "eucJP-ms", "EUC-JISX0213"}) {
    EXPECT_TRUE(IsEucJpCodeset(name)) << name;
  }
  for (const char* name : {"UTF-8", "SJIS", "EUC-KR", "EUC", "", "UJIS2", "EUCJPMSX"}) {
    EXPECT_FALSE(IsEucJpCodeset(name)) << name;
  }
}

TEST(Utf8TerminalTest, CodesetOfALocaleNameIsBetweenTheDotAndTheModifier) {
  const std::pair<const char*, const char*> cases[] = {
      {"ja_JP.SJIS", "SJIS"}, {"ja_JP.Shift_JIS@euro", "Shift_JIS"},
      {"C.UTF-8", "UTF-8"},   {"ja.CP932", "CP932"},
      {"ja_JP", ""},          {"C", ""},
      {"POSIX", ""},          {"", ""},
      {"ja_JP@mod.SJIS", ""},  // a dot in the modifier names no character set
  };
  for (const auto& [name, codeset] : cases) EXPECT_EQ(CodesetOfLocaleName(name), codeset) << name;
}

TEST(Utf8TerminalTest, OnlyTerminalsAreConverted) {
  int null_device = open("/dev/null", O_WRONLY);
  ASSERT_GE(null_device, 0);
  EXPECT_EQ(PosixTerminal::For(null_device, true), nullptr) << "/dev/null is no terminal";
  close(null_device);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_EQ(PosixTerminal::For(ends[1], true), nullptr) << "a pipe";
  close(ends[0]);
  close(ends[1]);
}

// Sets LC_ALL for as long as it lives.
class ScopedLocaleVariable {
 public:
  explicit ScopedLocaleVariable(const char* value) {
    const char* old = getenv("LC_ALL");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("LC_ALL", value, 1);
  }
  ~ScopedLocaleVariable() {
    if (had_) {
      setenv("LC_ALL", old_.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }

 private:
  bool had_ = false;
  std::string old_;
};

std::string FileNameInShiftJis(std::string_view name, std::size_t capacity = 256) {
  std::string out(capacity, '\0');
  out.resize(ShiftJisOfFileName(name, out.data(), capacity));
  return out;
}

TEST(ShiftJisOfFileNameTest, Utf8NamesBecomeShiftJis) {
  // The C locale cannot tell; the name is taken as UTF-8 then, as under C.UTF-8.
  for (const char* locale : {"C.UTF-8", "C"}) {
    ScopedLocaleVariable scope(locale);
    EXPECT_EQ(FileNameInShiftJis("ishioki"), "ishioki") << locale;
    EXPECT_EQ(FileNameInShiftJis("石置き"), Hex("90 CE 92 75 82 AB")) << locale;
    EXPECT_EQ(FileNameInShiftJis("ｲｼ"), Hex("B2 BC")) << locale;
    // Shift_JIS lacks é; a byte that is not UTF-8 is no character at all.
    EXPECT_EQ(FileNameInShiftJis("café"), "caf?") << locale;
    EXPECT_EQ(FileNameInShiftJis("a\xFF"
                                 "b"),
              "a?b")
        << locale;
    // A character that does not fit is left out whole.
    EXPECT_EQ(FileNameInShiftJis("石置き", 5), Hex("90 CE 92 75")) << locale;
  }
}

}  // namespace

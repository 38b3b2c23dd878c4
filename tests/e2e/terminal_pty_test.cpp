// The built program on a pseudo-terminal: UTF-8 with fillers where the terminal's locale is
// not a Shift_JIS one, the exact Shift_JIS bytes on a Shift_JIS terminal and in files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/expected_utf8.h"
#include "support/program_under_test.h"
#include "support/pseudo_terminal_test.h"
#include "support/same_output.h"

namespace {

using expected::Utf8Board;
using expected::Utf8MovePrompt;
using expected::Utf8Report;
using expected::Utf8SampleGame;
using expected::Utf8Turn;

namespace fs = std::filesystem;

struct TerminalRun {
  std::string terminal;  // what arrived on the terminal
  int exit_status = -1;
};

// Runs `command` with the environment `env` on a fresh terminal in raw mode (no echo, no
// CR before LF), with `input` typed at once. As nothing typed shows, the cursor stands
// wherever the program's own text left it. Standard output is the terminal too, unless
// `output_fd` names something else. Waits at most 20 seconds.
TerminalRun RunOnTerminal(const std::vector<std::string>& command,
                          const std::vector<std::string>& env, const std::string& input,
                          int output_fd = Terminal) {
  TerminalRun run;
  // Raw mode is set through a descriptor of the test's own, kept open until the child has
  // opened the terminal.
  PseudoTerminal pty = OpenPseudoTerminal([](termios& mode) { cfmakeraw(&mode); });
  if (pty.master < 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return run;
  }
  int master = pty.master;
  int slave = pty.slave;
  ChildSetup setup;
  setup.terminal = pty.name;

  setup.environment = env;
  // A sanitizer build's settings reach the program too.
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
    bool named = false;
    for (const std::string& variable : env)
      named |= variable.rfind(std::string(name) + "=", 0) == 0;
    if (const char* value = getenv(name); value != nullptr && !named) {
      setup.environment->push_back(std::string(name) + "=" + value);
    }
  }

  {
    Child child(command, Terminal, output_fd, Terminal, std::chrono::seconds(20), setup);
    close(slave);
    if (!input.empty()) {
      EXPECT_EQ(write(master, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    }
    // Until EIO, once the program and its terminal are gone; the child's time limit ends
    // a program that would not.
    for (;;) {
      char block[4096];
      ssize_t got = read(master, block, sizeof block);
      if (got <= 0) break;
      run.terminal.append(block, static_cast<std::size_t>(got));
    }
    ChildResult result = child.Wait();
    EXPECT_FALSE(result.timed_out) << "the program did not finish in 20 seconds";
    run.exit_status = result.exited ? result.exit_status : -1;
  }
  close(master);
  return run;
}

std::string ReadFile(const fs::path& path) {
  std::string bytes;
  FILE* file = fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char block[4096];
  std::size_t got;
  while ((got = fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
  fclose(file);
  return bytes;
}

// A scratch folder of the test's own, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "ishioki-pty-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const char NoLocaledef[] =
    "localedef cannot make a locale here (Debian's package locales has its sources)";

// A locale made for a test alone (few systems have these installed) by localedef in
// `folder`, from the character map `charmap`: the variables that make the program use it, the
// last one naming it; none when localedef cannot make it.
std::vector<std::string> MadeLocale(const fs::path& folder, const std::string& charmap,
                                    const std::string& name) {
  std::string make = "localedef --no-warnings=ascii -i ja_JP -f " + charmap + " '" +
                     (folder / name).string() + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0 || !fs::exists(folder / name)) return {};
  // glibc's newlocale does not free the list it makes of LOCPATH; a leak checker of a
  // sanitizer build is told so.
  fs::path suppressions = folder / "lsan-suppressions";
  FILE* file = fopen(suppressions.c_str(), "w");
  if (file == nullptr) return {};
  fputs("leak:__argz_add_sep\n", file);
  fclose(file);
  return {"LOCPATH=" + folder.string(),
          "LSAN_OPTIONS=print_suppressions=0:suppressions=" + suppressions.string(),
          "LC_ALL=" + name};
}

// The whole game 23, 45, 11, 58, then "y".
const std::string GameInput = "23\n45\n11\n58\ny\n";

using TerminalPtyTest = PseudoTerminalTest;

// ---- Tests ---------------------------------------------------------------------------------

TEST_F(TerminalPtyTest, Utf8TerminalsGetUtf8WithFillers) {
  // A UTF-8 locale, and locales that cannot tell: the C locale, one that is not installed,
  // none at all.
  const std::vector<std::vector<std::string>> environments = {
      {"LC_ALL=C.UTF-8"}, {"LANG=C.UTF-8"}, {"LC_ALL=C"}, {"LC_ALL=xx_XX.UTF-8"}, {}};
  for (const std::vector<std::string>& env : environments) {
    std::string name = env.empty() ? "no locale" : env[0];
    TerminalRun run = RunOnTerminal(e2e::ProgramCommand(), env, GameInput);
    EXPECT_EQ(run.exit_status, 0) << name;
    EXPECT_TRUE(expected::SameOutput(run.terminal, Utf8SampleGame())) << name;
  }
}

// The width a player sets once for all runs reaches the program on every build (the Node
// entry hands its process's variable over to the WebAssembly program's own environment).
TEST_F(TerminalPtyTest, Utf8TerminalsSaidToDrawAmbiguousWideGetNoFillers) {
  TerminalRun run = RunOnTerminal(e2e::ProgramCommand(),
                                  {"LC_ALL=C.UTF-8", "ISHIOKI_AMBIGUOUS_WIDTH=2"}, GameInput);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(expected::SameOutput(run.terminal, expected::Utf8WideSampleGame()));
}

TEST_F(TerminalPtyTest, FilesGetTheExactShiftJisBytes) {
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  fs::path output = scratch.path() / "out";
  int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  TerminalRun run = RunOnTerminal(e2e::ProgramCommand(), {"LC_ALL=C.UTF-8"}, GameInput, fd);
  close(fd);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(run.terminal, "");
  EXPECT_TRUE(expected::SameOutput(ReadFile(output), expected::SampleGame()));
}

TEST_F(TerminalPtyTest, ShiftJisTerminalsGetTheExactBytes) {
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  std::vector<std::string> env = MadeLocale(scratch.path(), "SHIFT_JIS", "ja_JP.SJIS");
  if (env.empty()) GTEST_SKIP() << NoLocaledef;
  TerminalRun run = RunOnTerminal(e2e::ProgramCommand(), env, GameInput);
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(expected::SameOutput(run.terminal, expected::SampleGame()));
}

// EUC-JP, named or installed: the text of a UTF-8 terminal in EUC-JP, fillers and all.
TEST_F(TerminalPtyTest, EucJpTerminalsGetEucJp) {
  std::vector<std::vector<std::string>> environments = {
      {"LC_ALL=xx_XX.eucJP"}, {"LC_CTYPE=ja_JP.ujis", "LANG=C.UTF-8"}, {"LANG=ja_JP.EUC-JP"}};
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  std::vector<std::string> installed = MadeLocale(scratch.path(), "EUC-JP", "ja_JP.eucJP");
  if (!installed.empty()) environments.push_back(installed);
  for (const std::vector<std::string>& env : environments) {
    SCOPED_TRACE(env.back());
    TerminalRun run = RunOnTerminal(e2e::ProgramCommand(), env, GameInput);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_TRUE(expected::SameOutput(run.terminal, expected::EucJpOf(Utf8SampleGame())));
  }
  if (installed.empty()) GTEST_SKIP() << "named only: " << NoLocaledef;
}

// A player who says that the Shift_JIS terminal draws the characters of ambiguous width one
// column wide (luit on a terminal that does) gets the exact bytes with the fillers of a UTF-8
// terminal, in Shift_JIS, and like it a new line before the end; two columns, or nothing
// said, the exact bytes alone, as the locale is not asked.
TEST_F(TerminalPtyTest, ShiftJisTerminalsSaidToDrawAmbiguousNarrowGetFillers) {
  const std::string narrow = expected::ShiftJisOf(Utf8SampleGame());
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> env;
    std::string shown;
  };
  const Case cases[] = {
      {{"--ambiguous-width=1"}, {"LANG=ja_JP.SJIS"}, narrow},
      {{}, {"LC_ALL=xx_XX.cp932", "ISHIOKI_AMBIGUOUS_WIDTH=1"}, narrow},
      {{"--ambiguous-width=2"},
       {"LANG=ja_JP.SJIS", "ISHIOKI_AMBIGUOUS_WIDTH=1"},
       expected::SampleGame()},
      {{"--ambiguous-width=auto"},
       {"LANG=ja_JP.SJIS", "ISHIOKI_AMBIGUOUS_WIDTH=1"},
       expected::SampleGame()},
  };
  for (const Case& c : cases) {
    std::vector<std::string> command = e2e::ProgramCommand();
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    std::string name = c.env.back() + (c.arguments.empty() ? "" : " " + c.arguments[0]);
    TerminalRun run = RunOnTerminal(command, c.env, GameInput);
    EXPECT_EQ(run.exit_status, 0) << name;
    EXPECT_TRUE(expected::SameOutput(run.terminal, c.shown)) << name;
  }
}

TEST_F(TerminalPtyTest, ShiftJisLocaleNamesThatAreNotInstalledGetTheExactBytes) {
  // None of these locales is installed: the name alone tells the character set, and the
  // first of LC_ALL, LC_CTYPE and LANG that is set and not empty is the one that counts.
  const std::vector<std::vector<std::string>> shift_jis = {
      {"LANG=ja_JP.SJIS"},
      {"LC_CTYPE=xx_XX.Shift_JIS@mod", "LANG=C.UTF-8"},
      {"LC_ALL=xx_XX.cp932", "LC_CTYPE=C.UTF-8", "LANG=C.UTF-8"},
      {"LC_ALL=", "LC_CTYPE=", "LANG=xx_XX.WINDOWS-31J"},
  };
  for (const std::vector<std::string>& env : shift_jis) {
    TerminalRun run = RunOnTerminal(e2e::ProgramCommand(), env, GameInput);
    EXPECT_EQ(run.exit_status, 0) << env[0];
    EXPECT_TRUE(expected::SameOutput(run.terminal, expected::SampleGame())) << env[0];
  }
  // A name that says nothing, or another character set, in the place that counts.
  const std::vector<std::vector<std::string>> utf8 = {
      {"LC_ALL=C", "LANG=ja_JP.SJIS"},
      {"LC_CTYPE=POSIX", "LANG=ja_JP.SJIS"},
      {"LC_CTYPE=xx_XX", "LANG=ja_JP.SJIS"},
      {"LC_ALL=xx_XX.ISO-8859-1", "LANG=ja_JP.SJIS"},
  };
  for (const std::vector<std::string>& env : utf8) {
    TerminalRun run = RunOnTerminal(e2e::ProgramCommand(), env, GameInput);
    EXPECT_EQ(run.exit_status, 0) << env[0];
    EXPECT_TRUE(expected::SameOutput(run.terminal, Utf8SampleGame())) << env[0];
  }
}

TEST_F(TerminalPtyTest, ReportIsConvertedAndShowsANonAsciiProgramName) {
  // A copy under a Japanese name: the report names the file the program runs from.
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  fs::path copy = scratch.path() / "石置き";
  fs::copy_file(ISHIOKI_PROGRAM, copy);
  // Nothing typed shows: the report starts a new line of its own after the prompt.
  std::string before = Utf8Board(expected::EmptyBoard) + Utf8Turn(1) + Utf8MovePrompt + "\r\n";

  TerminalRun run = RunOnTerminal(e2e::ProgramCommand(), {"LC_ALL=C.UTF-8"}, "abc\n");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(expected::SameOutput(run.terminal,
                                   before + Utf8Report("ishioki", "入力値が数値ではありません")));

  run = RunOnTerminal({copy.string()}, {"LC_ALL=C.UTF-8"}, "abc\n");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(expected::SameOutput(run.terminal,
                                   before + Utf8Report("石置き", "入力値が数値ではありません")));

  // In a file the whole report is Shift_JIS, the name included.
  fs::path output = scratch.path() / "out";
  int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  run = RunOnTerminal({copy.string()}, {"LC_ALL=C.UTF-8"}, "abc\n", fd);
  close(fd);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(expected::SameOutput(
      ReadFile(output), expected::Board(expected::EmptyBoard) + expected::Turn(1) +
                            expected::MovePrompt +
                            expected::Report("EInOutError", expected::Hex("90 CE 92 75 82 AB"),
                                             expected::MessageNotANumber)));
}

TEST_F(TerminalPtyTest, ReportOnStandardErrorIsConvertedToo) {
  // Standard output takes nothing; the report goes to standard error, the terminal.
  int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  TerminalRun run = RunOnTerminal(e2e::ProgramCommand(), {"LC_ALL=C.UTF-8"}, GameInput, full);
  close(full);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(expected::SameOutput(run.terminal, Utf8Report("ishioki", "ディスクがいっぱいです")));
}

}  // namespace

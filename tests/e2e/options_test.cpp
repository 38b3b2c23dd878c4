// The command line of the built program: help and version on standard output with status
// 0, a usage error as one line on standard error with status 2, and never a game after an
// argument. The input is a whole game, so that a game started by mistake shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expected_output.h"
#include "support/program_under_test.h"

namespace {

const std::string kWholeGame = "23\r\n45\r\n11\r\n58\r\ny\r\n";

// A Windows program's text ends its lines in CR LF.
std::string Lines(std::string text) {
  if (!e2e::ProgramIsWindows()) return text;
  std::string crlf;
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  return crlf;
}

FileRun RunWith(const std::vector<std::string>& arguments) {
  FileRun run = e2e::RunProgram(kWholeGame, arguments);
  EXPECT_TRUE(run.result.exited) << HowItEnded(run.result);
  return run;
}

std::vector<std::vector<std::string>> HelpSpellings() {
  std::vector<std::vector<std::string>> spellings = {{"--help"}, {"-h"}};
  if (e2e::ProgramIsWindows()) spellings.push_back({"/?"});
  return spellings;
}

TEST(Options, HelpIsAShortUsageTextOnStandardOutput) {
  std::string first_help;
  for (const std::vector<std::string>& arguments : HelpSpellings()) {
    SCOPED_TRACE(arguments[0]);
    FileRun run = RunWith(arguments);
    EXPECT_EQ(run.result.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(
        run.out.rfind(Lines("Usage: ishioki [--ambiguous-width=WIDTH] [--help | --version]\n"), 0),
        0u)
        << run.out;
    // Windows has no manual pages: its zip holds README.txt.
    const char* documents = e2e::ProgramIsWindows() ? "README.txt" : "ishioki(6)";
    for (const char* named :
         {"--help", "-h", "--version", "--ambiguous-width", "ISHIOKI_AMBIGUOUS_WIDTH", documents}) {
      EXPECT_NE(run.out.find(named), std::string::npos) << "does not name " << named;
    }
    if (e2e::ProgramIsWindows()) {
      EXPECT_NE(run.out.find("/?"), std::string::npos);
    }
    EXPECT_EQ(run.out.find("\x81\x40"), std::string::npos) << "a game started";
    if (first_help.empty()) first_help = run.out;
    EXPECT_EQ(run.out, first_help) << "every spelling of help gives the same text";
  }
}

TEST(Options, VersionIsTheProjectsVersion) {
  FileRun run = RunWith({"--version"});
  EXPECT_EQ(run.result.exit_status, 0);
  EXPECT_EQ(run.out, Lines("ishioki " ISHIOKI_VERSION "\n"));
  EXPECT_EQ(run.err, "");
}

// A width said by option or variable is for terminals: a file gets the exact bytes whatever
// is said and whatever the locale, a Shift_JIS one included.
TEST(Options, WidthsLeaveFilesTheExactBytes) {
  const std::string game = "23\r\n45\r\n11\r\n58\r\ny\r\n";
  const std::vector<std::vector<std::string>> settings = {
      {"LC_ALL=C.UTF-8", "ISHIOKI_AMBIGUOUS_WIDTH=1"},
      {"LC_ALL=C.UTF-8", "--ambiguous-width=2"},
      {"LC_ALL=ja_JP.SJIS", "ISHIOKI_AMBIGUOUS_WIDTH=1"},
      {"LC_ALL=ja_JP.SJIS", "--ambiguous-width=1"},
      {"LC_ALL=ja_JP.SJIS", "ISHIOKI_AMBIGUOUS_WIDTH=2", "--ambiguous-width=1"},
  };
  for (const std::vector<std::string>& said : settings) {
    // The variables through env(1), then the program and its option.
    std::vector<std::string> command = {"env"};
    std::vector<std::string> options;
    for (const std::string& word : said) (word[0] == '-' ? options : command).push_back(word);
    for (const std::string& word : e2e::ProgramCommand()) command.push_back(word);
    command.insert(command.end(), options.begin(), options.end());
    std::string shown;
    for (const std::string& word : said) shown += " " + word;
    SCOPED_TRACE(shown);
    FileRun run = RunWithFiles(command, game);
    EXPECT_EQ(run.result.exit_status, 0) << HowItEnded(run.result);
    EXPECT_EQ(run.out, expected::SampleGame());
    EXPECT_EQ(run.err, "");
  }
}

TEST(Options, AnyOtherArgumentIsAUsageErrorAndNoGameStarts) {
  const std::string kWidths = "' for '--ambiguous-width' (1, 2 or auto)";
  struct Case {
    std::vector<std::string> arguments;
    std::string says;  // what the line says before "; see 'ishioki --help'"
  };
  std::vector<Case> cases = {
      {{"foo"}, "unknown argument 'foo'"},
      {{"-x"}, "unknown argument '-x'"},
      {{"--HELP"}, "unknown argument '--HELP'"},
      {{"--help=all"}, "unknown argument '--help=all'"},
      {{"--"}, "unknown argument '--'"},
      {{""}, "unknown argument ''"},
      {{"--help", "foo"}, "unknown argument 'foo'"},
      {{"--version", "--help"}, "unknown argument '--help'"},
      {{"foo", "--help"}, "unknown argument 'foo'"},
      {{"--ambiguous-width:2"}, "unknown argument '--ambiguous-width:2'"},
      {{"--ambiguous-width=3"}, "invalid value '3" + kWidths},
      {{"--ambiguous-width", "wide"}, "invalid value 'wide" + kWidths},
      {{"--ambiguous-width"}, "missing value for '--ambiguous-width' (1, 2 or auto)"},
      {{"--ambiguous-width", "--version"}, "missing value for '--ambiguous-width' (1, 2 or auto)"},
      {{"--ambiguous-width=1", "--ambiguous-width", "2"}, "'--ambiguous-width' given twice"},
  };
  if (!e2e::ProgramIsWindows()) cases.push_back({{"/?"}, "unknown argument '/?'"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    FileRun run = RunWith(c.arguments);
    EXPECT_EQ(run.result.exit_status, 2);
    EXPECT_EQ(run.out, "") << "a game started, or help was written";
    EXPECT_EQ(run.err, Lines("ishioki: " + c.says + "; see 'ishioki --help'\n"));
  }
}

}  // namespace

// The command line of the built program: help and version on standard output with status
// 0, a usage error as one line on standard error with status 2, and never a game after an
// argument. The input is a whole game, so that a game started by mistake shows. The options
// and their values are read from the program's own table (play/options.h), so that a new
// option is tested as it is added.
#include "play/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/expected_output.h"
#include "support/program_under_test.h"

namespace {

const std::string WholeGame = "23\r\n45\r\n11\r\n58\r\ny\r\n";

// A Windows program's text ends its lines in CR LF.
std::string Lines(std::string text) {
  if (!e2e::ProgramIsWindows()) return text;
  std::string crlf;
  for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  return crlf;
}

FileRun RunWith(const std::vector<std::string>& arguments) {
  FileRun run = e2e::RunProgram(WholeGame, arguments);
  EXPECT_TRUE(run.result.exited) << HowItEnded(run.result);
  return run;
}

std::vector<std::vector<std::string>> HelpSpellings() {
  std::vector<std::vector<std::string>> spellings = {{"--help"}, {"-h"}};
  if (e2e::ProgramIsWindows()) spellings.push_back({"/?"});
  return spellings;
}

// The help's lines, without their line ends.
std::vector<std::string> HelpLines(const std::string& help) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    std::size_t length = end - start - (end > start && help[end - 1] == '\r' ? 1 : 0);
    lines.push_back(help.substr(start, length));
  }
  EXPECT_EQ(start, help.size()) << "the help's last line has no line end";
  return lines;
}

// The help names every option of the program's table in its usage line and at the head of a
// line in its list, fits an 80-column terminal, and says where to read more.
TEST(Options, HelpIsAShortUsageTextOnStandardOutput) {
  std::string first_help;
  for (const std::vector<std::string>& arguments : HelpSpellings()) {
    SCOPED_TRACE(arguments[0]);
    FileRun run = RunWith(arguments);
    EXPECT_EQ(run.result.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("\x81\x40"), std::string::npos) << "a game started";
    std::vector<std::string> lines = HelpLines(run.out);
    ASSERT_FALSE(lines.empty());
    // The usage: its first paragraph.
    std::string usage;
    for (const std::string& line : lines) {
      if (line.empty()) break;
      usage += line + " ";
    }
    EXPECT_TRUE(usage.starts_with("Usage: ishioki [")) << usage;
    for (const Option& option : Options()) {
      std::string spelled(option.name);
      if (!option.value_name.empty()) spelled += "=" + std::string(option.value_name);
      SCOPED_TRACE(spelled);
      EXPECT_NE(usage.find(spelled), std::string::npos) << "the usage does not name it";
      bool listed = std::ranges::any_of(lines, [&](const std::string& line) {
        std::string head =
            option.short_name.empty() ? "  " : "  " + std::string(option.short_name) + ", ";
        return line.starts_with(head + spelled + "  ");
      });
      EXPECT_TRUE(listed) << "no line of the list starts with it";
    }
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 80u) << "wider than a terminal: " << line;
      EXPECT_TRUE(std::ranges::all_of(line, [](char ch) { return ch >= ' ' && ch <= '~'; }))
          << "not plain ASCII: " << line;
    }
    // Where to read more, in what comes with the program: the manual page, installed with it;
    // Windows has none, and its zip holds README.txt; the Node entry is built from the
    // sources, and names their documents. Under Node the terminal is not asked and no
    // report is held: its help promises neither.
    std::string last_paragraph;
    for (auto line = lines.rbegin(); line != lines.rend() && !line->empty(); ++line) {
      last_paragraph = *line + " " + last_paragraph;
    }
    if (e2e::ProgramIsNodeEntry()) {
      for (const char* document : {"README.md", "doc/ishioki.6", "doc/web.md"}) {
        EXPECT_NE(last_paragraph.find(document), std::string::npos) << last_paragraph;
      }
      for (const char* promise : {"to ask", "until a key"}) {
        EXPECT_EQ(run.out.find(promise), std::string::npos) << "promises " << promise;
      }
    } else {
      const char* documents = e2e::ProgramIsWindows() ? "README.txt" : "ishioki(6)";
      EXPECT_NE(last_paragraph.find(documents), std::string::npos) << last_paragraph;
    }
    EXPECT_NE(run.out.find("ISHIOKI_AMBIGUOUS_WIDTH"), std::string::npos);
    if (e2e::ProgramIsWindows()) {
      EXPECT_NE(run.out.find("\n  /?  "), std::string::npos);
    }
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

// The usage errors: each names the argument or the option, as the program's table of options
// spells it and lists its values.
TEST(Options, AnyOtherArgumentIsAUsageErrorAndNoGameStarts) {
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
      {{"--version", "--help"}, "only one request is taken: '--help' follows another"},
      {{"--help", "--version"}, "only one request is taken: '--version' follows another"},
      {{"foo", "--help"}, "unknown argument 'foo'"},
  };
  if (!e2e::ProgramIsWindows()) cases.push_back({{"/?"}, "unknown argument '/?'"});
  // Each setting: given twice, and without a value, with one it does not take, or joined to
  // something by another sign than '='.
  for (const Option& option : Options()) {
    if (option.request != Request::Play) continue;
    std::string name(option.name);
    std::string values(option.values);
    std::string a_value = values.substr(0, values.find_first_of(", "));
    std::string once = option.value_name.empty() ? name : name + "=" + a_value;
    cases.push_back({{once, "--version", once}, "'" + name + "' given twice"});
    cases.push_back({{name + ":" + a_value}, "unknown argument '" + name + ":" + a_value + "'"});
    if (option.value_name.empty()) {
      cases.push_back({{name + "=1"}, "unknown argument '" + name + "=1'"});
      continue;
    }
    std::string missing = "missing value for '" + name + "' (" + values + ")";
    cases.push_back({{name}, missing});
    cases.push_back({{name, "--version"}, missing});
    for (const std::vector<std::string>& invalid :
         std::vector<std::vector<std::string>>{{name + "=x" + a_value}, {name, "wide"}}) {
      std::string value = invalid.size() == 1 ? "x" + a_value : invalid[1];
      cases.push_back(
          {invalid, "invalid value '" + value + "' for '" + name + "' (" + values + ")"});
    }
  }
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& argument : c.arguments) shown += " '" + argument + "'";
    SCOPED_TRACE("arguments" + shown);
    FileRun run = RunWith(c.arguments);
    EXPECT_EQ(run.result.exit_status, 2);
    EXPECT_EQ(run.out, "") << "a game started, or help was written";
    EXPECT_EQ(run.err, Lines("ishioki: " + c.says + "; see 'ishioki --help'\n"));
  }
}

}  // namespace

// The command line as the program reads it: which request each argument list makes, and
// which argument a usage error names.
#include "play/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a program name in front, where argv[0] stands, so that each case spells only the arguments
// that follow it; the vector's data serves as the argv array.
CommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "ishioki");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

#ifdef _WIN32
// On Windows "/?" asks for help, as the "/?" case expects there.
constexpr Request SlashQuestion = Request::Help;
#else
// Elsewhere "/?" is no option, so that case expects a usage error that names "/?" as an unknown
// argument.
constexpr Request SlashQuestion = Request::UsageError;
#endif

TEST(CommandLineTest, EachArgumentListMakesItsRequest) {
  // The default error, so a case that gives none and expects a usage error expects
  // UnknownArgument.
  constexpr UsageError Unknown = UsageError::UnknownArgument;
  struct Case {
    std::vector<const char*> arguments;
    Request request;
    // Compared only when the request is a usage error; for Play, Help and Version the empty string
    // is never checked.
    std::string named;           // for a usage error
    UsageError error = Unknown;  // for a usage error
  };
  // For example, "--help --help" names the second "--help" as a SecondRequest, "--version x" names
  // "x" as unknown, and "--ambiguous-width=3" names only the value "3", as an InvalidValue.
  const Case cases[] = {
      {{}, Request::Play, ""},
      {{"--help"}, Request::Help, ""},
      {{"-h"}, Request::Help, ""},
      {{"--version"}, Request::Version, ""},
      {{"/?"}, SlashQuestion, "/?"},
      {{"-help"}, Request::UsageError, "-help"},
      {{"--vers"}, Request::UsageError, "--vers"},
      {{"-V"}, Request::UsageError, "-V"},
      {{"23"}, Request::UsageError, "23"},
      {{""}, Request::UsageError, ""},
      {{"--help", "--help"}, Request::UsageError, "--help", UsageError::SecondRequest},
      {{"--version", "-h"}, Request::UsageError, "-h", UsageError::SecondRequest},
      {{"--version", "x"}, Request::UsageError, "x"},
      {{"x", "--version"}, Request::UsageError, "x"},
      {{"x", "y", "z"}, Request::UsageError, "x"},
      {{"--ambiguous-width=2", "--help"}, Request::Help, ""},
      {{"--ambiguous-widths=2"}, Request::UsageError, "--ambiguous-widths=2"},
      // Only '=' joins the value to the option.
      {{"--ambiguous-width:2"}, Request::UsageError, "--ambiguous-width:2"},
      {{"--ambiguous-width 2"}, Request::UsageError, "--ambiguous-width 2"},
      {{"--ambiguous-width=1", "--ambiguous-width=2"},
       Request::UsageError,
       "--ambiguous-width=2",
       UsageError::RepeatedOption},
      // No value: at the end, empty, or another option in its place.
      {{"--ambiguous-width"}, Request::UsageError, "", UsageError::MissingValue},
      {{"--ambiguous-width="}, Request::UsageError, "", UsageError::MissingValue},
      {{"--ambiguous-width", ""}, Request::UsageError, "", UsageError::MissingValue},
      {{"--ambiguous-width", "--version"}, Request::UsageError, "", UsageError::MissingValue},
      {{"--ambiguous-width", "--help"}, Request::UsageError, "", UsageError::MissingValue},
      {{"--ambiguous-width", "-h"}, Request::UsageError, "", UsageError::MissingValue},
      {{"--ambiguous-width=3"}, Request::UsageError, "3", UsageError::InvalidValue},
      {{"--ambiguous-width", "wide"}, Request::UsageError, "wide", UsageError::InvalidValue},
      {{"--ambiguous-width=2x"}, Request::UsageError, "2x", UsageError::InvalidValue},
  };
  // Each case gets a parse of its own.
  for (const Case& c : cases) {
    std::string shown;
    // Each argument is quoted in the trace, so an empty argument shows as '' and one with a blank
    // in it stays one argument.
    for (const char* argument : c.arguments) shown += std::string(" '") + argument + "'";
    SCOPED_TRACE("arguments" + shown);
    CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.request, c.request);
    // Argument and error are checked only for a usage error.
    if (c.request == Request::UsageError) {
      EXPECT_EQ(line.argument, c.named);
      EXPECT_EQ(line.error, c.error);
    }
  }
}

TEST(CommandLineTest, AmbiguousWidthIsTakenInEitherSpellingBeforeOrAfterAnOption) {
  struct Case {
    std::vector<const char*> arguments;
    Request request;
    AmbiguousWidth width;
  };
  // A width given with "=" or as the next argument is kept even beside another request: "2" is
  // Wide, "1" Narrow, "auto" Ask.
  const Case cases[] = {
      {{"--ambiguous-width=2"}, Request::Play, AmbiguousWidth::Wide},
      {{"--ambiguous-width", "1"}, Request::Play, AmbiguousWidth::Narrow},
      {{"--ambiguous-width=auto"}, Request::Play, AmbiguousWidth::Ask},
      {{"--version", "--ambiguous-width", "2"}, Request::Version, AmbiguousWidth::Wide},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.request, c.request);
    // Stops the test at a case with no width, before the value is read.
    ASSERT_TRUE(line.ambiguous_width.has_value());
    EXPECT_EQ(*line.ambiguous_width, c.width);
  }
  // With no option given, no width is set at all.
  EXPECT_FALSE(Parse({}).ambiguous_width.has_value());
}

// The list of options is two columns: each option's help starts in one column for all, and
// its wrapped lines start in that column too.
TEST(CommandLineTest, HelpWrapsEachOptionsTextInItsColumn) {
  std::string help = HelpText();
  std::size_t list = help.find("Options:\n");
  ASSERT_NE(list, std::string::npos);
  // Nine is the length of "Options:\n", so rest starts at the first line of the list.
  std::string_view rest = std::string_view(help).substr(list + 9);
  std::size_t column = 0;
  int wrapped = 0;
  // An empty line, with '\n' at position 0, ends the list.
  for (std::size_t end; !rest.empty() && (end = rest.find('\n')) != 0;
       rest.remove_prefix(end + 1)) {
    std::string_view line = rest.substr(0, end);
    SCOPED_TRACE(std::string(line));
    std::size_t text = line.find_first_not_of(' ');
    ASSERT_NE(text, std::string_view::npos);
    // Text two columns in marks an option line; any other indentation marks a wrapped line of
    // help.
    if (text == 2) {
      // An option two blanks in, two blanks at least, its help.
      std::size_t help_at = line.find_first_not_of(' ', line.find("  ", text));
      // The first option line sets the column that every later option line and every wrapped line
      // must match.
      if (column == 0) column = help_at;
      EXPECT_EQ(help_at, column);
    } else {
      EXPECT_EQ(text, column);
      ++wrapped;
    }
  }
  // Without a wrapped line the check against the column for wrapped lines never runs.
  EXPECT_GT(wrapped, 0) << "no option's help wraps: the test shows nothing";
}

}  // namespace

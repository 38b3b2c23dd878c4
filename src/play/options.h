// The command line. Without arguments the game starts. --help and -h (and the platform's
// own spelling of a request for help) and --version say what they are asked and end; any
// other argument is a usage error, and then no game starts.
#pragma once

#include <optional>
#include <string_view>

#include "terminal/ambiguous_width.h"

enum class Request { kPlay, kHelp, kVersion, kUsageError };

// What a usage error is: an argument not understood, or --ambiguous-width without a value
// (at the end, or before another option), with one that is not a width, or given twice.
enum class UsageError { kUnknownArgument, kMissingValue, kInvalidValue, kRepeatedOption };

struct CommandLine {
  Request request = Request::kPlay;
  UsageError error = UsageError::kUnknownArgument;  // for a usage error
  std::string_view argument;  // the argument not understood, or the value that is no width
  // --ambiguous-width=WIDTH (or --ambiguous-width WIDTH), when given.
  std::optional<AmbiguousWidth> ambiguous_width;
};

// Reads the arguments after the program's name (argv[0]). --ambiguous-width may stand
// anywhere, once; besides it one option at most: a second argument is not understood,
// whatever it is. Its value is 1, 2 or auto; an argument that starts with '-' is an option,
// never its value.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The platform's own spelling of a request for help besides --help and -h ("/?" on
// Windows), or nothing. Each platform supplies it in its own file.
std::string_view PlatformHelpSpelling();

// The help's last line: where the player reads more, in the documents that come with the
// program on this platform.
std::string_view PlatformHelpDocuments();

// Carries out a request other than kPlay: writes its text (help and version to standard
// output, a usage error to standard error) and gives the process's exit status: 0, or 2
// for a usage error, or 1 when the text could not be written.
int AnswerRequest(const CommandLine& command_line);

// The command line. Without arguments the game starts. --help and -h (and the platform's
// own spelling of a request for help) and --version say what they are asked and end; any
// other argument is a usage error, and then no game starts.
//
// Every option is a row of one table (Options()): reading the arguments, --help's usage
// line and list of options, and the usage errors' messages are all made from it, so that a
// new option is a row, the field it sets in CommandLine, and what reads that field.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "terminal/ambiguous_width.h"

enum class Request { Play, Help, Version, UsageError };

// What a usage error is: an argument not understood, a setting without a value (at the end,
// or before another option), with one it does not take, or given twice, or a request after
// another (only one is taken).
enum class UsageError {
  UnknownArgument,
  MissingValue,
  InvalidValue,
  RepeatedOption,
  SecondRequest
};

struct Option;

struct CommandLine {
  Request request = Request::Play;
  // For a usage error: which one, the argument not understood or the value not taken, and
  // the option concerned (none for an argument not understood).
  UsageError error = UsageError::UnknownArgument;
  std::string_view argument;
  const Option* option = nullptr;
  // The settings, where given. --ambiguous-width=WIDTH (or --ambiguous-width WIDTH):
  std::optional<AmbiguousWidth> ambiguous_width;
  // --hold-report: the report of an error waits for a key on a terminal (report_hold.h).
  bool hold_report = false;
};

// One option. A request (--help, --version) is what the run does instead of a game; one at
// most is taken. A setting changes how the game plays and goes with anything, once.
struct Option {
  std::string_view name;        // "--ambiguous-width"
  std::string_view short_name;  // "-h", or empty
  // A setting's value as the help names it ("WIDTH"), and the values it takes as the usage
  // errors list them, the first a value it takes ("1, 2 or auto"); both empty for an option
  // without a value.
  std::string_view value_name;
  std::string_view values;
  Request request;  // Play for a setting
  // A setting's own reading of its value into the command line; false for a value it does
  // not take.
  bool (*take)(std::string_view value, CommandLine& line);
  std::string_view help;  // what --help says it does, one sentence that the help wraps
};

// The table, in the order the help lists it: the settings, then the requests.
std::span<const Option> Options();

// Reads the arguments after the program's name (argv[0]). A setting may stand anywhere,
// once; besides the settings one request at most (a second is refused as such), and no
// other argument. A setting's value follows '=' or comes as the next argument; an argument
// that starts with '-' is an option, never a value.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// What --help writes: the usage line, the options, where to read more; no line is wider
// than 80 columns.
std::string HelpText();

// The platform's own spelling of a request for help besides --help and -h ("/?" on
// Windows), or nothing. Each platform supplies it in its own file.
std::string_view PlatformHelpSpelling();

// The help's last line: where the player reads more, in the documents that come with the
// program on this platform; empty where none does.
std::string_view PlatformHelpDocuments();

// What the option named `name` does on this platform, where that differs from the table's
// help (Option::help); empty where the table's help holds.
std::string_view PlatformOptionHelp(std::string_view name);

// Carries out a request other than Play: writes its text (help and version to standard
// output, a usage error to standard error) and gives the process's exit status: 0, or 2
// for a usage error, or 1 when the text could not be written.
int AnswerRequest(const CommandLine& command_line);

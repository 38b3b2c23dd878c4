#include "play/options.h"

#include <cstdio>
#include <string>

#ifndef ISHIOKI_VERSION
#error "ISHIOKI_VERSION must come from the project's version in CMakeLists.txt"
#endif

namespace {

constexpr std::string_view kWidthOption = "--ambiguous-width";

bool IsHelp(std::string_view argument) {
  std::string_view platform = PlatformHelpSpelling();
  return argument == "--help" || argument == "-h" || (!platform.empty() && argument == platform);
}

std::string HelpText() {
  std::string text =
      "Usage: ishioki [--ambiguous-width=WIDTH] [--help | --version]\n"
      "\n"
      "A game for two players at one keyboard: they take turns placing stones on a board\n"
      "of 5 rows by 8 columns. Without options the game starts; moves and answers are\n"
      "read from standard input and the board is written to standard output, in Japanese.\n"
      "\n"
      "Options:\n"
      "  --ambiguous-width=WIDTH  how many columns the terminal draws a character of\n"
      "                           ambiguous width in (the board's frame and stones):\n"
      "                           1, 2, or auto to ask a UTF-8 terminal (the default);\n"
      "                           ISHIOKI_AMBIGUOUS_WIDTH=WIDTH sets it for every run\n"
      "  -h, --help               show this help and exit\n";
  std::string_view platform = PlatformHelpSpelling();
  if (!platform.empty()) {
    text += "  " + std::string(platform) + std::string(25 - platform.size(), ' ') +
            "the same as --help\n";
  }
  text += "  --version                show the version and exit\n\n";
  text += PlatformHelpDocuments();
  return text;
}

// What a usage error says, naming the argument or the option.
std::string UsageErrorText(const CommandLine& command_line) {
  std::string argument(command_line.argument);
  std::string option(kWidthOption);
  switch (command_line.error) {
    case UsageError::kMissingValue: return "missing value for '" + option + "' (1, 2 or auto)";
    case UsageError::kInvalidValue:
      return "invalid value '" + argument + "' for '" + option + "' (1, 2 or auto)";
    case UsageError::kRepeatedOption: return "'" + option + "' given twice";
    case UsageError::kUnknownArgument: break;
  }
  return "unknown argument '" + argument + "'";
}

// Writes `text` to `stream`; a text that did not reach it whole is an error, told on
// standard error.
bool WriteWhole(const std::string& text, std::FILE* stream) {
  std::fputs(text.c_str(), stream);
  if (std::fflush(stream) == 0 && !std::ferror(stream)) return true;
  std::perror("ishioki: cannot write");
  return false;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  auto refuse = [&](UsageError error, std::string_view argument) {
    result.request = Request::kUsageError;
    result.error = error;
    result.argument = argument;
    return result;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument.rfind(kWidthOption, 0) == 0) {
      std::string_view value = argument.substr(kWidthOption.size());
      if (value.empty()) {
        if (i + 1 < argc && argv[i + 1][0] != '-') value = argv[++i];
      } else if (value[0] == '=') {
        value.remove_prefix(1);
      } else {
        return refuse(UsageError::kUnknownArgument, argument);
      }
      AmbiguousWidth width = AmbiguousWidth::kAsk;
      if (result.ambiguous_width) return refuse(UsageError::kRepeatedOption, argument);
      if (value.empty()) return refuse(UsageError::kMissingValue, value);
      if (!ParseAmbiguousWidth(value, &width)) return refuse(UsageError::kInvalidValue, value);
      result.ambiguous_width = width;
    } else if (result.request != Request::kPlay) {
      return refuse(UsageError::kUnknownArgument, argument);
    } else if (IsHelp(argument)) {
      result.request = Request::kHelp;
    } else if (argument == "--version") {
      result.request = Request::kVersion;
    } else {
      return refuse(UsageError::kUnknownArgument, argument);
    }
  }
  return result;
}

int AnswerRequest(const CommandLine& command_line) {
  switch (command_line.request) {
    case Request::kHelp: return WriteWhole(HelpText(), stdout) ? 0 : 1;
    case Request::kVersion: return WriteWhole("ishioki " ISHIOKI_VERSION "\n", stdout) ? 0 : 1;
    case Request::kUsageError:
      WriteWhole("ishioki: " + UsageErrorText(command_line) + "; see 'ishioki --help'\n", stderr);
      return 2;
    case Request::kPlay: break;
  }
  return 0;
}

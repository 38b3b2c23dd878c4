#include "play/options.h"

#include <cstdio>
#include <string>

#ifndef ISHIOKI_VERSION
#error "ISHIOKI_VERSION must come from the project's version in CMakeLists.txt"
#endif

namespace {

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
  constexpr std::string_view kWidthOption = "--ambiguous-width";
  CommandLine result;
  auto refuse = [&](std::string_view argument) {
    result.request = Request::kUsageError;
    result.argument = argument;
    return result;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument.rfind(kWidthOption, 0) == 0) {
      std::string_view value = argument.substr(kWidthOption.size());
      if (value.empty() && i + 1 < argc) {
        value = argument = argv[++i];
      } else if (value.empty() || value[0] != '=') {
        return refuse(argument);
      } else {
        value.remove_prefix(1);
      }
      AmbiguousWidth width = AmbiguousWidth::kAsk;
      if (result.ambiguous_width || !ParseAmbiguousWidth(value, &width)) return refuse(argument);
      result.ambiguous_width = width;
    } else if (result.request != Request::kPlay) {
      return refuse(argument);
    } else if (IsHelp(argument)) {
      result.request = Request::kHelp;
    } else if (argument == "--version") {
      result.request = Request::kVersion;
    } else {
      return refuse(argument);
    }
  }
  return result;
}

int AnswerRequest(const CommandLine& command_line) {
  switch (command_line.request) {
    case Request::kHelp: return WriteWhole(HelpText(), stdout) ? 0 : 1;
    case Request::kVersion: return WriteWhole("ishioki " ISHIOKI_VERSION "\n", stdout) ? 0 : 1;
    case Request::kUsageError:
      WriteWhole("ishioki: unknown argument '" + std::string(command_line.argument) +
                     "'; see 'ishioki --help'\n",
                 stderr);
      return 2;
    case Request::kPlay: break;
  }
  return 0;
}

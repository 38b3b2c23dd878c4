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
      "Usage: ishioki [--help | --version]\n"
      "\n"
      "A game for two players at one keyboard: they take turns placing stones on a board\n"
      "of 5 rows by 8 columns. Without options the game starts; moves and answers are\n"
      "read from standard input and the board is written to standard output, in Japanese.\n"
      "\n"
      "Options:\n"
      "  -h, --help  show this help and exit\n";
  std::string_view platform = PlatformHelpSpelling();
  if (!platform.empty()) text += "  " + std::string(platform) + "          the same as --help\n";
  text += "  --version   show the version and exit\n\n";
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
  if (argc < 2) return {};
  std::string_view first = argv[1];
  CommandLine result{Request::kUsageError, first};
  if (IsHelp(first)) result = {Request::kHelp, {}};
  if (first == "--version") result = {Request::kVersion, {}};
  if (result.request != Request::kUsageError && argc > 2) result = {Request::kUsageError, argv[2]};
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

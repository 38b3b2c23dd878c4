// The table of options, and what is made of it: the reading of the arguments, --help's text
// and the usage errors' messages.
#include "play/options.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#ifndef ISHIOKI_VERSION
#error "ISHIOKI_VERSION must come from the project's version in CMakeLists.txt"
#endif

namespace {

bool TakeAmbiguousWidth(std::string_view value, CommandLine& line) {
  AmbiguousWidth width = AmbiguousWidth::Ask;
  if (!ParseAmbiguousWidth(value, &width)) return false;
  line.ambiguous_width = width;
  return true;
}

bool TakeHoldReport(std::string_view, CommandLine& line) {
  line.hold_report = true;
  return true;
}

// An array, not a std::array: GCC places a deduced std::array of pointers in writable data.
constexpr Option OptionTable[] = {
    Option{"--ambiguous-width", "", "WIDTH", "1, 2 or auto", Request::Play, TakeAmbiguousWidth,
           "how many columns the terminal draws a character of ambiguous width in (the board's "
           "frame and stones): 1, 2, or auto to ask the terminal (the default); "
           "ISHIOKI_AMBIGUOUS_WIDTH=WIDTH sets it for every run"},
    Option{"--hold-report", "", "", "", Request::Play, TakeHoldReport,
           "after an error, keep its report on a terminal until a key is pressed, for a window "
           "that closes when the game ends (the desktop entry starts it so)"},
    Option{"--help", "-h", "", "", Request::Help, nullptr, "show this help and exit"},
    Option{"--version", "", "", "", Request::Version, nullptr, "show the version and exit"},
};

constexpr std::size_t HelpColumns = 80;

// The words of `text`, at its blanks.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  while (!text.empty()) {
    std::size_t end = std::min(text.find(' '), text.size());
    words.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return words;
}

// `words` in lines of at most HelpColumns columns (the help is ASCII: a byte is a column),
// after `lead` on the first line and as many blanks on the others; each line ends in '\n'.
std::string Wrapped(std::string_view lead, const std::vector<std::string>& words) {
  std::string text(lead);
  std::size_t column = lead.size();
  bool line_empty = true;
  for (const std::string& word : words) {
    if (!line_empty && column + 1 + word.size() > HelpColumns) {
      text += '\n' + std::string(lead.size(), ' ');
      column = lead.size();
      line_empty = true;
    }
    if (!line_empty) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    line_empty = false;
  }
  return text + '\n';
}

// How the help shows an option in its list: "-h, --help", "--ambiguous-width=WIDTH".
std::string Spelling(const Option& option) {
  std::string spelling;
  if (!option.short_name.empty()) spelling = std::string(option.short_name) + ", ";
  spelling += option.name;
  if (!option.value_name.empty()) spelling += "=" + std::string(option.value_name);
  return spelling;
}

// "Usage: ishioki [--ambiguous-width=WIDTH] [--help | --version]": each setting in brackets
// of its own, the requests as one choice.
std::string UsageLine() {
  std::vector<std::string> words;
  std::string requests;
  for (const Option& option : OptionTable) {
    if (option.request == Request::Play) {
      std::string setting(option.name);
      if (!option.value_name.empty()) setting += "=" + std::string(option.value_name);
      words.push_back("[" + setting + "]");
    } else {
      requests += (requests.empty() ? "" : " | ") + std::string(option.name);
    }
  }
  words.push_back("[" + requests + "]");
  return Wrapped("Usage: ishioki ", words);
}

// The row that `argument` names, or none; `joined` is set to the value an '=' joins to it.
const Option* Named(std::string_view argument, std::optional<std::string_view>* joined) {
  for (const Option& option : OptionTable) {
    if (argument == option.name || (!option.short_name.empty() && argument == option.short_name))
      return &option;
    if (option.request == Request::Help && !PlatformHelpSpelling().empty() &&
        argument == PlatformHelpSpelling())
      return &option;
    if (!option.value_name.empty() && argument.starts_with(option.name) &&
        argument.substr(option.name.size()).starts_with('=')) {
      *joined = argument.substr(option.name.size() + 1);
      return &option;
    }
  }
  return nullptr;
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

std::span<const Option> Options() {
  return OptionTable;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine result;
  std::vector<const Option*> given;
  auto refuse = [&](UsageError error, std::string_view argument, const Option* option) {
    result.request = Request::UsageError;
    result.error = error;
    result.argument = argument;
    result.option = option;
    return result;
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    std::optional<std::string_view> joined;
    const Option* option = Named(argument, &joined);
    if (option == nullptr) return refuse(UsageError::UnknownArgument, argument, nullptr);
    if (option->request != Request::Play) {
      if (result.request != Request::Play) {
        return refuse(UsageError::SecondRequest, argument, option);
      }
      result.request = option->request;
      continue;
    }
    if (std::find(given.begin(), given.end(), option) != given.end()) {
      return refuse(UsageError::RepeatedOption, argument, option);
    }
    given.push_back(option);
    std::string_view value = joined.value_or("");
    if (!option->value_name.empty()) {
      if (!joined && i + 1 < argc && argv[i + 1][0] != '-') value = argv[++i];
      if (value.empty()) return refuse(UsageError::MissingValue, value, option);
    }
    if (!option->take(value, result)) return refuse(UsageError::InvalidValue, value, option);
  }
  return result;
}

std::string HelpText() {
  std::size_t column = 0;
  for (const Option& option : OptionTable) column = std::max(column, Spelling(option).size());
  // Two blanks before the option, two between it and what it does.
  auto item = [&](const std::string& spelling, std::string_view help) {
    std::string lead = "  " + spelling + std::string(column - spelling.size() + 2, ' ');
    return Wrapped(lead, Words(help));
  };
  std::string text = UsageLine() + "\n";
  text += Wrapped("", Words("A game for two players at one keyboard: they take turns placing "
                            "stones on a board of 5 rows by 8 columns. Without options the game "
                            "starts; moves and answers are read from standard input and the "
                            "board is written to standard output, in Japanese."));
  text += "\nOptions:\n";
  for (const Option& option : OptionTable) {
    std::string_view help = PlatformOptionHelp(option.name);
    text += item(Spelling(option), help.empty() ? option.help : help);
    std::string_view platform = PlatformHelpSpelling();
    if (option.request == Request::Help && !platform.empty()) {
      text += item(std::string(platform), "the same as " + std::string(option.name));
    }
  }
  std::string_view documents = PlatformHelpDocuments();
  if (documents.empty()) return text;
  return text + "\n" + Wrapped("", Words(documents));
}

namespace {

// What a usage error says, naming the argument or the option.
std::string UsageErrorText(const CommandLine& command_line) {
  std::string argument(command_line.argument);
  if (command_line.option == nullptr) return "unknown argument '" + argument + "'";
  std::string option(command_line.option->name);
  std::string values(command_line.option->values);
  switch (command_line.error) {
    case UsageError::MissingValue: return "missing value for '" + option + "' (" + values + ")";
    case UsageError::InvalidValue:
      return "invalid value '" + argument + "' for '" + option + "' (" + values + ")";
    case UsageError::RepeatedOption: return "'" + option + "' given twice";
    case UsageError::SecondRequest:
      return "only one request is taken: '" + argument + "' follows another";
    case UsageError::UnknownArgument: break;
  }
  return "unknown argument '" + argument + "'";
}

}  // namespace

int AnswerRequest(const CommandLine& command_line) {
  switch (command_line.request) {
    case Request::Help: return WriteWhole(HelpText(), stdout) ? 0 : 1;
    case Request::Version: return WriteWhole("ishioki " ISHIOKI_VERSION "\n", stdout) ? 0 : 1;
    case Request::UsageError:
      WriteWhole("ishioki: " + UsageErrorText(command_line) + "; see 'ishioki --help'\n", stderr);
      return 2;
    case Request::Play: break;
  }
  return 0;
}

// Which program the end-to-end tests run (ISHIOKI_COMMAND, ISHIOKI_MODULE) and the usual way
// of running it.
#include "support/program_under_test.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace e2e {

namespace {

// An unset variable and one set to the empty string both give `fallback`.
std::string EnvironmentOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

// The command is split on whitespace, so no word of it can contain a blank; without
// ISHIOKI_COMMAND it is the built-in ISHIOKI_PROGRAM.
std::vector<std::string> ProgramCommand() {
  std::istringstream words(EnvironmentOr("ISHIOKI_COMMAND", ISHIOKI_PROGRAM));
  std::vector<std::string> command;
  for (std::string word; words >> word;) command.push_back(word);
  return command;
}

// Without ISHIOKI_MODULE, a set ISHIOKI_COMMAND gives the file name of its last word, e.g. "node
// out/ishioki.cjs" gives "ishioki.cjs"; otherwise the name is "ishioki".
std::string ProgramModule() {
  std::string fallback = "ishioki";
  if (std::getenv("ISHIOKI_COMMAND") != nullptr) {
    std::vector<std::string> command = ProgramCommand();
    if (!command.empty()) fallback = std::filesystem::path(command.back()).filename().string();
  }
  return EnvironmentOr("ISHIOKI_MODULE", fallback.c_str());
}

// Each word is wrapped in double quotes and the words are joined by single blanks.
std::string ProgramShellCommand() {
  std::string line;
  for (const std::string& word : ProgramCommand()) {
    if (!line.empty()) line += ' ';
    line += '"' + word + '"';
  }
  return line;
}

bool ProgramIsWindows() {
  return ProgramModule().ends_with(".exe");
}

bool ProgramIsNodeEntry() {
  return ProgramCommand().back().ends_with(".cjs");
}

// The extra arguments follow the command's own words.
FileRun RunProgram(std::string_view input, const std::vector<std::string>& arguments) {
  std::vector<std::string> command = ProgramCommand();
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunWithFiles(command, std::string(input));
}

}  // namespace e2e

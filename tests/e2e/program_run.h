// Runs the built program as a child process, the way a user redirects it: standard input
// from a file, standard output (and standard error) to files, and gives back what it wrote
// and how it ended.
//
// Which program runs is a parameter, so that the same transcripts check every build. Two
// environment variables name it:
//   ISHIOKI_COMMAND  the command, as words separated by blanks; default this build's
//                    program, whose path CMake passes in. For example
//                    "/usr/lib/wine/wine64 /abs/path/build-windows/ishioki.exe", or with
//                    settings for the child in front:
//                    "/usr/bin/env WINEDEBUG=-all WINEPREFIX=/abs/path /usr/lib/wine/wine64 ..."
//   ISHIOKI_MODULE   the program's file name as its error report shows it; default the file
//                    name of the command's last word ("ishioki", "ishioki.exe").
// The rest of the environment is passed on to the child unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace e2e {

std::vector<std::string> ProgramCommand();
std::string ProgramModule();

struct ProgramRun {
  bool exited = false;   // ended by exit(), not by a signal, and in time
  int exit_status = -1;  // when exited
  std::string output;
  std::string error_output;
  std::string failure;  // why the run could not be made or did not end, when it did not
};

// Runs the program with `arguments` after its command and `input` as its standard input. A
// run that takes longer than a minute is killed and reported in `failure`.
ProgramRun RunProgram(std::string_view input, const std::vector<std::string>& arguments = {});

// Whether the program is a Windows one (its module an .exe), whose text files end their lines
// in CR LF and which takes "/?" for help.
bool ProgramIsWindows();

}  // namespace e2e

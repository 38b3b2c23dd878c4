// The program that the tests of the real program run, and the usual way to run it: standard
// input from a file, standard output and standard error to files, as a user redirects it.
//
// Which program runs is a parameter, so that the same tests check every build. Two
// environment variables name it (the wine and node test presets set them):
//   ISHIOKI_COMMAND  the command, as words separated by blanks; default this build's
//                    program, whose path CMake passes in. For example
//                    "/usr/lib/wine/wine64 /abs/path/build-windows/ishioki.exe" or
//                    "node /abs/path/build-web/ishioki.cjs".
//   ISHIOKI_MODULE   the program's file name as its error report shows it; default the file
//                    name of the command's last word ("ishioki", "ishioki.exe").
// The rest of the environment is passed on to the child unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/child_process.h"

namespace e2e {

std::vector<std::string> ProgramCommand();
std::string ProgramModule();

// The command as one line for a shell, each word quoted.
std::string ProgramShellCommand();

// Whether the program is a Windows one (its module an .exe), whose text files end their lines
// in CR LF and which takes "/?" for help.
bool ProgramIsWindows();

// Whether the program is the web build's Node entry (its command ends in a .cjs script).
bool ProgramIsNodeEntry();

// Runs the program with `arguments` after its command and `input` as its standard input,
// within a minute.
FileRun RunProgram(std::string_view input, const std::vector<std::string>& arguments = {});

}  // namespace e2e

// The native POSIX build's half of the command line: the help's spellings and the document
// it names, the manual page installed with the program.
#include "play/options.h"

// A Unix user asks with --help or -h; nothing else.
std::string_view PlatformHelpSpelling() {
  return {};
}

// The manual page is installed with the program, and it is in the sources.
std::string_view PlatformHelpDocuments() {
  return "The manual page ishioki(6) tells the rules, the dialogue and the exit statuses.";
}

// Every option does here what the table says.
std::string_view PlatformOptionHelp(std::string_view) {
  return {};
}

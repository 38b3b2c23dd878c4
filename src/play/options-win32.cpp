// The Windows half of the command line: "/?" for help, as Windows' own commands take it,
// and the README.txt of the zip as the document the help names.
#include "play/options.h"

// Windows' own commands take "/?" as a request for help, and so does this one.
std::string_view PlatformHelpSpelling() {
  return "/?";
}

// Windows has no manual pages: the zip holds README.txt beside the program.
std::string_view PlatformHelpDocuments() {
  return "README.txt, beside ishioki.exe, tells the rules and the dialogue.";
}

// Every option does here what the table says.
std::string_view PlatformOptionHelp(std::string_view) {
  return {};
}

#include "play/options.h"

// Windows' own commands take "/?" as a request for help, and so does this one.
std::string_view PlatformHelpSpelling() {
  return "/?";
}

// Windows has no manual pages: the zip holds README.txt beside the program.
std::string_view PlatformHelpDocuments() {
  return "README.txt, beside ishioki.exe, tells the rules and the dialogue.";
}

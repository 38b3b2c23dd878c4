// The Windows half of the command line: "/?" for help, as Windows' own commands take it,
// the README.txt of the zip as the document the help names, and what auto means here.
#include "play/options.h"

// Windows' own commands take "/?" as a request for help, and so does this one.
std::string_view PlatformHelpSpelling() {
  return "/?";
}

// Windows has no manual pages: the zip holds README.txt beside the program.
std::string_view PlatformHelpDocuments() {
  return "README.txt, beside ishioki.exe, tells the rules and the dialogue.";
}

// The console is not asked how wide it draws the characters.
std::string_view PlatformOptionHelp(std::string_view name) {
  if (name != "--ambiguous-width") return {};
  return "how many columns the console draws a character of ambiguous width in (the board's "
         "frame and stones): 1, 2, or auto (the default), which here is 1, or 2 on a console on "
         "code page 932, as the console is not asked; ISHIOKI_AMBIGUOUS_WIDTH=WIDTH sets it for "
         "every run";
}

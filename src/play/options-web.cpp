// The web build's half, for the Node entry (the page passes no arguments): the help says what
// the options do under Node, where the terminal is not asked and no report is held, and names
// the documents of the sources the entry is built from.
#include "play/options.h"

std::string_view PlatformHelpSpelling() {
  return {};
}

std::string_view PlatformHelpDocuments() {
  return "The rules, the dialogue and the exit statuses are the native program's: README.md and "
         "the manual page doc/ishioki.6 in the sources tell them, doc/web.md what differs under "
         "Node.";
}

std::string_view PlatformOptionHelp(std::string_view name) {
  if (name == "--ambiguous-width") {
    return "how many columns the terminal draws a character of ambiguous width in (the board's "
           "frame and stones): 1, 2, or auto (the default), which here is 1, or 2 on a Shift_JIS "
           "terminal, as the terminal is not asked; ISHIOKI_AMBIGUOUS_WIDTH=WIDTH sets it for "
           "every run";
  }
  if (name == "--hold-report") return "taken, and changes nothing here: no report is held";
  return {};
}

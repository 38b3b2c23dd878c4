#include "play/options.h"

// Windows' own commands take "/?" as a request for help, and so does this one.
std::string_view PlatformHelpSpelling() {
  return "/?";
}

#include "play/options.h"

// A Unix user asks with --help or -h; nothing else.
std::string_view PlatformHelpSpelling() {
  return {};
}

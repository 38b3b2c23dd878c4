// The web build's half, for the Node entry (the page passes no arguments): neither the page
// nor the web zip carries a manual page or a README, so the help names no document.
#include "play/options.h"

std::string_view PlatformHelpSpelling() {
  return {};
}

std::string_view PlatformHelpDocuments() {
  return {};
}

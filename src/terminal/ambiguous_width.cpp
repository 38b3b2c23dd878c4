// The player's word on the width of ambiguous characters: --ambiguous-width's and
// ISHIOKI_AMBIGUOUS_WIDTH's spelling.
#include "terminal/ambiguous_width.h"

#include <cstdlib>

bool ParseAmbiguousWidth(std::string_view text, AmbiguousWidth* width) {
  if (text == "1") {
    *width = AmbiguousWidth::Narrow;
  } else if (text == "2") {
    *width = AmbiguousWidth::Wide;
  } else if (text == "auto") {
    *width = AmbiguousWidth::Ask;
  } else {
    // Anything else, an empty text or "Auto" included, leaves *width as it was, so the caller's
    // own default stands.
    return false;
  }
  return true;
}

AmbiguousWidth AmbiguousWidthOfEnvironment() {
  const char* value = std::getenv("ISHIOKI_AMBIGUOUS_WIDTH");
  AmbiguousWidth width = AmbiguousWidth::Ask;
  // An unset variable (null) and a value not understood both end as Ask, just as "auto" does.
  if (value != nullptr && ParseAmbiguousWidth(value, &width)) return width;
  return AmbiguousWidth::Ask;
}

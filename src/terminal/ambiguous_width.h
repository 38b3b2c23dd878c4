// How wide a terminal draws the East Asian characters of ambiguous width: the box drawing of
// the board's frame, ● ○ and the like. Many Japanese users have their terminal draw them two
// columns wide, as a Shift_JIS console does; then the text needs no fillers to line up.
#pragma once

#include <string_view>

enum class AmbiguousWidth {
  Ask,     // not said: the terminal is asked, where it can be
  Narrow,  // one column
  Wide,    // two columns
};

// The spelling of --ambiguous-width and of ISHIOKI_AMBIGUOUS_WIDTH: "1", "2" or "auto".
// False for anything else.
bool ParseAmbiguousWidth(std::string_view text, AmbiguousWidth* width);

// What the player set in ISHIOKI_AMBIGUOUS_WIDTH; Ask when it is not set, or not understood.
AmbiguousWidth AmbiguousWidthOfEnvironment();

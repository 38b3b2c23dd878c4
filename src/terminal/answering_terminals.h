// Which terminals are known to answer "where is the cursor?" (ESC [ 6 n), by the name in
// TERM: such a terminal is waited for as long as a slow link needs, where one that may never
// answer would delay every start.
#pragma once

#include <string_view>

// Whether TERM names a terminal of a family known to answer: the family's name as spelt,
// alone or followed by '-' or '.' and more (xterm-256color, screen.xterm-256color,
// rxvt-unicode; not xterminal, nor XTERM): xterm (and the many terminals that call themselves so),
// rxvt, screen, tmux, linux (the console), the DEC terminals vt100 to vt520 whose reports these
// follow, and others that set a name of their own. Anything else, dumb and nothing at all included,
// is not known.
bool TermAnswersCursorReports(std::string_view term);

// The terminal families known to answer where the cursor is (see answering_terminals.h).
#include "terminal/answering_terminals.h"

namespace {

// Each answers ESC [ 6 n with ESC [ row ; column R. Emulators that call themselves xterm
// (GNOME Terminal and the other VTE terminals, Konsole, QTerminal, kitty's xterm-kitty,
// alacritty, iTerm2, Terminal.app, Windows Terminal, mintty, PuTTY, Tera Term) are counted
// under it.
constexpr std::string_view Answering[] = {
    "xterm",   "rxvt",  "screen", "tmux",    "linux",   "vt100",     "vt102",      "vt220", "vt320",
    "vt420",   "vt520", "st",     "foot",    "kitty",   "alacritty", "mlterm",     "kterm", "putty",
    "konsole", "gnome", "vte",    "wezterm", "contour", "mintty",    "ms-terminal"};

}  // namespace

bool TermAnswersCursorReports(std::string_view term) {
  for (std::string_view family : Answering) {
    if (term.substr(0, family.size()) != family) continue;
    if (term.size() == family.size()) return true;
    char next = term[family.size()];
    if (next == '-' || next == '.') return true;
  }
  return false;
}

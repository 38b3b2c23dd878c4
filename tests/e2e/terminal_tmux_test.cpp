// A whole game played in tmux, a real terminal emulator, with a UTF-8 locale: moves typed
// with send-keys, the screen read back with capture-pane. The board's lines must be equally
// wide, with bars and junctions in the same columns and every label over its squares.
#include <gtest/gtest.h>
#include <locale.h>
#include <stdio.h>
#include <unistd.h>
#include <wchar.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/expected_output.h"
#include "support/program_under_test.h"

namespace {

// tmux on a server of the test's own, with the configuration of nobody, starting the game
// through /bin/sh: not through the user's login shell, which may be nologin for a build user.
class Tmux {
 public:
  // A server of its own for every session: one that is still going away never stands in
  // the next one's way.
  Tmux()
      : prefix_("SHELL=/bin/sh LC_ALL=C.UTF-8 tmux -u -f /dev/null -L ishioki-test-" +
                std::to_string(getpid()) + "-" + std::to_string(++servers_) + " ") {}
  ~Tmux() { Run("kill-server"); }

  // Runs a tmux command and gives its exit status; its output goes to *out if given.
  int Run(const std::string& command, std::string* out = nullptr) const {
    FILE* pipe = popen((prefix_ + command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return -1;
    char block[4096];
    std::size_t got;
    while ((got = fread(block, 1, sizeof block, pipe)) > 0) {
      if (out != nullptr) out->append(block, got);
    }
    return pclose(pipe);
  }

  std::string Screen() const {
    std::string text;
    Run("capture-pane -p -t game", &text);
    return text;
  }

  // Waits up to thirty seconds for `text` to appear on the screen. Wine, on the first key
  // typed into its console in a fresh prefix, was seen to wait ten seconds for services of
  // its own.
  bool WaitFor(const std::string& text) const {
    for (int tries = 0; tries < 600; ++tries) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  static inline int servers_ = 0;
  std::string prefix_;
};

// A character of a line and the screen column it starts in.
struct Cell {
  int column;
  wchar_t character;
};

// Where each character of a UTF-8 line stands on screen, by the C library's widths.
std::vector<Cell> Cells(const std::string& line) {
  static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  locale_t previous = uselocale(utf8);
  std::vector<Cell> cells;
  mbstate_t state{};
  int column = 0;
  for (std::size_t at = 0; at < line.size();) {
    wchar_t character = 0;
    std::size_t length = mbrtowc(&character, line.data() + at, line.size() - at, &state);
    if (length == 0 || length > line.size() - at) {
      ADD_FAILURE() << "not UTF-8: " << expected::Escaped(line);
      break;
    }
    cells.push_back({column, character});
    column += wcwidth(character);
    at += length;
  }
  uselocale(previous);
  return cells;
}

int Width(const std::string& line) {
  std::vector<Cell> cells = Cells(line);
  return cells.empty() ? 0 : cells.back().column + wcwidth(cells.back().character);
}

bool IsBarOrJunction(wchar_t c) {
  return c == L'│' || c == L'┌' || c == L'┬' || c == L'┐' || c == L'├' || c == L'┼' || c == L'┤' ||
         c == L'└' || c == L'┴' || c == L'┘';
}

std::vector<int> BarColumns(const std::string& line) {
  std::vector<int> columns;
  for (const Cell& cell : Cells(line)) {
    if (IsBarOrJunction(cell.character)) columns.push_back(cell.column);
  }
  return columns;
}

// The character that starts in `column`, or 0 when none starts there.
wchar_t CharacterAt(const std::string& line, int column) {
  for (const Cell& cell : Cells(line)) {
    if (cell.column == column) return cell.character;
  }
  return 0;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

const std::string MovePrompt = "どこに置きますか [11～58] ?";
const std::string FinishPrompt = "終了しますか [y(Yes) / y以外(No)] ?";

// Starts the program in a session "game" with a UTF-8 locale, its input typed on the
// terminal or, when `piped_input` is given, printed into it by printf through a pipe.
// Exactly as wide as a board line: a line that came out any wider would wrap and break the
// board apart on the screen read back. When the program ends, the shell shows its exit
// status and waits, so that the screen stays to be read. (tmux's own record of a pane's
// exit status was seen to miss it.)
bool StartGame(const Tmux& tmux, const std::string& piped_input = "") {
  std::string pipe = piped_input.empty() ? "" : "printf \"" + piped_input + "\" | ";
  return tmux.Run("new-session -d -s game -x 38 -y 60 '" + pipe + "LC_ALL=C.UTF-8 " +
                  e2e::ProgramShellCommand() + "; echo \"[exit $?]\"; sleep 600'") == 0;
}

// Plays the four moves of the sample game, up to the finish prompt.
void PlaySampleGame(const Tmux& tmux) {
  const char* moves[] = {"23", "45", "11", "58"};
  const std::string next[] = {" 2手目：○ の番です", " 3手目：● の番です", " 4手目：○ の番です",
                              FinishPrompt};
  ASSERT_TRUE(tmux.WaitFor(MovePrompt)) << tmux.Screen();
  for (int i = 0; i < 4; ++i) {
    tmux.Run(std::string("send-keys -t game ") + moves[i] + " Enter");
    ASSERT_TRUE(tmux.WaitFor(next[i])) << "after " << moves[i] << ":\n" << tmux.Screen();
  }
}

// The line of the screen that starts with `start` (the last such), and the line before it,
// which must start with `before`: nothing glued to the end of that line, no blank line
// between.
void ExpectLineAfter(const std::string& screen, const std::string& start,
                     const std::string& before) {
  std::vector<std::string> lines = Lines(screen);
  std::size_t at = lines.size();
  while (at > 0 && lines[at - 1].rfind(start, 0) != 0) --at;
  ASSERT_GE(at, 2u) << "no line starts with " << start << ":\n" << screen;
  EXPECT_EQ(lines[at - 2].rfind(before, 0), 0u) << "not after " << before << ":\n" << screen;
}

TEST(TerminalTmuxTest, BoardLinesUpAndTheGameEndsWithY) {
  Tmux tmux;
  if (!StartGame(tmux)) GTEST_SKIP() << "tmux cannot start a session here";
  PlaySampleGame(tmux);
  if (HasFatalFailure()) return;

  // The last board drawn: twelve lines ending in the bottom frame.
  std::vector<std::string> lines = Lines(tmux.Screen());
  std::size_t bottom = lines.size();
  while (bottom > 0 && lines[bottom - 1].rfind("　　└", 0) != 0) --bottom;
  ASSERT_GE(bottom, 12u) << tmux.Screen();
  std::vector<std::string> board(lines.begin() + static_cast<std::ptrdiff_t>(bottom - 12),
                                 lines.begin() + static_cast<std::ptrdiff_t>(bottom));
  const std::string& caption = board[0];
  ASSERT_EQ(caption.rfind("　　　-1", 0), 0u) << tmux.Screen();

  // Frame lines, separators and row lines: one width, the bars under the junctions, four
  // columns apart as on a Shift_JIS console.
  std::vector<int> bars = BarColumns(board[1]);
  ASSERT_EQ(bars.size(), 9u) << board[1];
  for (std::size_t b = 1; b < bars.size(); ++b) EXPECT_EQ(bars[b] - bars[b - 1], 4);
  for (std::size_t i = 1; i < board.size(); ++i) {
    EXPECT_EQ(Width(board[i]), Width(board[1])) << board[i];
    EXPECT_EQ(BarColumns(board[i]), bars) << board[i];
  }

  // The label of column k stands over the k-th square of every row and over an unbroken
  // stretch of line in every frame line; the square shows what the game put there.
  const expected::Picture& picture = expected::SamplePictures[3];
  for (int k = 1; k <= 8; ++k) {
    int column = bars[static_cast<std::size_t>(k - 1)] + 2;
    EXPECT_EQ(CharacterAt(caption, column), L'-') << "label " << k;
    EXPECT_EQ(CharacterAt(caption, column + 1), static_cast<wchar_t>(L'0' + k)) << "label " << k;
    for (std::size_t i = 1; i < board.size(); ++i) {
      if (i % 2 == 1) {
        for (int c = bars[static_cast<std::size_t>(k - 1)] + 1;
             c < bars[static_cast<std::size_t>(k)]; ++c) {
          EXPECT_EQ(CharacterAt(board[i], c), L'─') << board[i] << " column " << c;
        }
      } else {
        char square = picture[i / 2 - 1][static_cast<std::size_t>(k - 1)];
        wchar_t glyph = square == 'B' ? L'●' : square == 'W' ? L'○' : square == 'x' ? L'・' : L'　';
        EXPECT_EQ(CharacterAt(board[i], column), glyph) << board[i] << " square " << k;
      }
    }
  }

  // The typed "y" and Enter showed on the terminal: the shell's line follows directly.
  tmux.Run("send-keys -t game y Enter");
  ASSERT_TRUE(tmux.WaitFor("[exit 0]")) << "after \"y\":\n" << tmux.Screen();
  ExpectLineAfter(tmux.Screen(), "[exit 0]", FinishPrompt + " y");
}

// Ctrl-D on an empty line ends the input; nothing of it shows. (The Windows program is not
// tried: Wine's console in tmux was seen to take neither Ctrl-D nor Ctrl-Z as the end.)
TEST(TerminalTmuxTest, CtrlDAtTheFinishPromptLeavesTheShellALineOfItsOwn) {
  if (e2e::ProgramIsWindows()) GTEST_SKIP() << "no key ends the input in Wine's console";
  Tmux tmux;
  if (!StartGame(tmux)) GTEST_SKIP() << "tmux cannot start a session here";
  PlaySampleGame(tmux);
  if (HasFatalFailure()) return;
  tmux.Run("send-keys -t game C-d");
  ASSERT_TRUE(tmux.WaitFor("[exit 0]")) << tmux.Screen();
  ExpectLineAfter(tmux.Screen(), "[exit 0]", FinishPrompt);
}

TEST(TerminalTmuxTest, CtrlDAtAMovePromptStartsTheReportOnALineOfItsOwn) {
  if (e2e::ProgramIsWindows()) GTEST_SKIP() << "no key ends the input in Wine's console";
  Tmux tmux;
  if (!StartGame(tmux)) GTEST_SKIP() << "tmux cannot start a session here";
  ASSERT_TRUE(tmux.WaitFor(MovePrompt)) << tmux.Screen();
  tmux.Run("send-keys -t game C-d");
  ASSERT_TRUE(tmux.WaitFor("[exit 1]")) << tmux.Screen();
  ExpectLineAfter(tmux.Screen(), "EInOutError", MovePrompt);
  EXPECT_NE(tmux.Screen().find("ファイルの末尾以降を読み込みました."), std::string::npos)
      << tmux.Screen();
}

// A move typed without Enter and ended with Ctrl-D (once for the line, once more for the
// input) plays, and its echo leaves the cursor after it: the board starts a line of its own.
TEST(TerminalTmuxTest, APartialLineEndedWithCtrlDLeavesTheBoardALineOfItsOwn) {
  if (e2e::ProgramIsWindows()) GTEST_SKIP() << "no key ends the input in Wine's console";
  Tmux tmux;
  if (!StartGame(tmux)) GTEST_SKIP() << "tmux cannot start a session here";
  ASSERT_TRUE(tmux.WaitFor(MovePrompt)) << tmux.Screen();
  tmux.Run("send-keys -t game 23 C-d C-d");
  ASSERT_TRUE(tmux.WaitFor("[exit 1]")) << tmux.Screen();
  ExpectLineAfter(tmux.Screen(), "　　　-1", MovePrompt + " 23");
}

// Input from a pipe shows nothing on the terminal: the program's own text leaves the cursor
// after a prompt, and the program starts a new line before the report and before it ends.
TEST(TerminalTmuxTest, InputFromAPipeEndingAtAPromptLeavesTidyLines) {
  struct Case {
    std::string input;
    std::string last_line;  // the program's last line before the one that must start anew
    std::string next;       // what starts that line
  };
  const Case cases[] = {
      {"23\\r\\n", MovePrompt, "EInOutError"},
      {"23\\r\\n45\\r\\n11\\r\\n58\\r\\n", FinishPrompt, "[exit 0]"},
      {"23\\r\\n45\\r\\n11\\r\\n58\\r\\ny\\r\\n", FinishPrompt, "[exit 0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("input " + c.input);
    Tmux tmux;
    if (!StartGame(tmux, c.input)) GTEST_SKIP() << "tmux cannot start a session here";
    ASSERT_TRUE(tmux.WaitFor("[exit ")) << tmux.Screen();
    ExpectLineAfter(tmux.Screen(), c.next, c.last_line);
  }
}

}  // namespace

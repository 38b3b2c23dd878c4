// The dialogue checker: reads a transcript back, board by board and prompt by prompt, and says
// where it departs from the game's rules and texts.
#include "support/dialogue_check.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "support/expected_output.h"

namespace dialogue {
namespace {

using expected::FinishPrompt;
using expected::LineEnd;
using expected::MovePrompt;
using expected::Refusal;
using expected::ReportAt;
using expected::ReportModule;
using expected::ReportOccurred;

// Indexed by cell code: empty, black stone, white stone, blocked.
const std::array<std::string, 4> Glyphs = {expected::IdeographicSpace, expected::BlackStone,
                                           expected::WhiteStone, expected::MiddleDot};
// Indexes into Glyphs: 0 is empty and 3 is blocked; 1 and 2 are the stones.
constexpr int EmptyCell = 0;
constexpr int BlockedCell = 3;

const std::string CaptionText = expected::Caption();
const std::string TopFrameText = expected::TopFrame();
const std::string SeparatorText = expected::Separator();
const std::string BottomFrameText = expected::BottomFrame();

// Upper case only, so an address in lower-case hex is not taken for one.
bool IsUpperHex(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
}

// Shows at most 24 bytes, two hex digits and a space each, for example "41 42 ". The buffer holds
// those three characters and the NUL.
std::string Shown(std::string_view rest) {
  std::string out;
  for (std::size_t i = 0; i < rest.size() && i < 24; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(rest[i]));
    out += hex;
  }
  return rest.empty() ? "the end" : out;
}

// Reads forward over a view whose text must outlive the cursor. Take advances only on a whole
// match.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  std::string_view Rest() const { return text_.substr(pos_); }
  std::size_t Offset() const { return pos_; }
  bool Take(std::string_view literal) {
    if (!Rest().starts_with(literal)) return false;
    pos_ += literal.size();
    return true;
  }
  std::string Fail(const std::string& expected) const {
    return "at byte " + std::to_string(pos_) + ": expected " + expected + ", found " +
           Shown(Rest());
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Returns an empty string on success, else a Fail text. The listed messages are tried first, in
// table order.
std::string ParseMessage(Cursor& in, int* status) {
  for (const expected::ListedMessage& message : expected::ListedMessages) {
    if (in.Take(message.bytes)) {
      *status = message.status;
      return {};
    }
  }
  // Any other status shows its own number, a number of the table included: a system error
  // that the table's words do not describe keeps its number.
  if (!in.Take(expected::IoErrorOpen)) return in.Fail("a message of the table");
  std::string_view rest = in.Rest();
  std::size_t digits = 0;
  while (digits < rest.size() && digits < 9 && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  if (digits == 0 || rest[0] == '0') return in.Fail("a status number");
  *status = std::stoi(std::string(rest.substr(0, digits)));
  in.Take(rest.substr(0, digits));
  if (!in.Take(")")) return in.Fail("\")\" after the status number");
  return {};
}

// The layout is: kind, module text, module name, ReportAt, eight upper hex digits, the occurred
// text, LF, the message, '.', the line end, then nothing more.
std::string ParseReportAt(Cursor& in, Report* report) {
  if (in.Take("EInOutError")) {
    report->kind = "EInOutError";
  } else if (in.Take("EOutOfMemory")) {
    report->kind = "EOutOfMemory";
  } else {
    return in.Fail("the kind of an error");
  }
  if (!in.Take(ReportModule)) return in.Fail("\"がモジュール \"");
  // The module name runs up to the first " の " that is followed by an address.
  std::string_view rest = in.Rest();
  std::size_t at = 0;
  // After a ReportAt not followed by eight hex digits, the search goes on from the next byte. A
  // module name containing ReportAt still parses.
  for (;; ++at) {
    at = rest.find(ReportAt, at);
    if (at == std::string_view::npos) return in.Fail("\" の \" and an address");
    std::string_view address = rest.substr(at + ReportAt.size(), 8);
    if (address.size() == 8 && std::all_of(address.begin(), address.end(), IsUpperHex)) break;
  }
  report->module = std::string(rest.substr(0, at));
  if (report->module.empty() || report->module.find('/') != std::string::npos) {
    return in.Fail("a file name without a directory");
  }
  // These Takes cannot fail, because the bytes were just found in Rest.
  in.Take(report->module);
  in.Take(ReportAt);
  report->address = std::string(in.Rest().substr(0, 8));
  in.Take(report->address);
  if (!in.Take(ReportOccurred)) return in.Fail("\" で発生しました。\"");
  if (!in.Take("\n")) return in.Fail("one line feed");
  if (std::string error = ParseMessage(in, &report->status); !error.empty()) return error;
  if (!in.Take(".")) return in.Fail("the full stop");
  if (!in.Take(LineEnd)) return in.Fail("the report's line end");
  if (!in.AtEnd()) return in.Fail("nothing after the report");
  return {};
}

// Cell codes by position; the frame, never drawn, stays blocked.
using Squares = std::array<int, 70>;

// Square row*10+column: row 3, column 4 is 34. Only rows 1–5 and columns 1–8 are playable. Frame
// squares such as 10, 19 and 60 stay blocked, so every neighbour of a playable square is a valid
// index.
Squares EmptyBoard() {
  Squares board;
  board.fill(BlockedCell);
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 8; ++column)
      board[static_cast<std::size_t>(row * 10 + column)] = EmptyCell;
  }
  return board;
}

bool IsStone(int code) {
  return code == 1 || code == 2;
}

std::string ParseBoard(Cursor& in, Squares* board) {
  // Filled with blocked first, so only drawn cells are overwritten and the frame stays blocked.
  board->fill(BlockedCell);
  if (!in.Take(CaptionText)) return in.Fail("the caption");
  if (!in.Take(TopFrameText)) return in.Fail("the top frame");
  for (int row = 1; row <= 5; ++row) {
    std::string label = "  " + std::to_string(row) + "-" + expected::VerticalBar;
    if (!in.Take(label)) return in.Fail("the label of row " + std::to_string(row));
    for (int column = 1; column <= 8; ++column) {
      int code = 0;
      while (code < 4 && !in.Take(Glyphs[static_cast<std::size_t>(code)])) ++code;
      if (code == 4) return in.Fail("a cell glyph");
      (*board)[static_cast<std::size_t>(row * 10 + column)] = code;
      if (!in.Take(expected::VerticalBar)) return in.Fail("the bar after a cell");
    }
    if (!in.Take(LineEnd)) return in.Fail("the end of a row line");
    if (row < 5 && !in.Take(SeparatorText)) return in.Fail("a separator");
  }
  if (!in.Take(BottomFrameText)) return in.Fail("the bottom frame");
  // It checks only the right and lower neighbours, which together cover every adjacent pair once.
  // At pos 58, pos+10 is 68, still inside the array.
  for (std::size_t pos = 11; pos <= 58; ++pos) {
    if (IsStone((*board)[pos]) && (IsStone((*board)[pos + 1]) || IsStone((*board)[pos + 10]))) {
      return "a board ending at byte " + std::to_string(in.Offset()) +
             " has two stones side by side at " + std::to_string(pos);
    }
  }
  return {};
}

// The board after a move is the board before it with one stone of `player` on a square that
// was empty, and its four neighbours blocked.
std::string CheckMove(const Squares& before, const Squares& after, int player, int* square) {
  *square = 0;
  // A new stone is a square that was empty before and holds a stone after. More than one, or none,
  // is an error.
  for (std::size_t pos = 11; pos <= 58; ++pos) {
    if (before[pos] == EmptyCell && IsStone(after[pos])) {
      if (*square != 0) return "two new stones";
      *square = static_cast<int>(pos);
    }
  }
  if (*square == 0) return "no new stone";
  Squares expected = before;
  std::size_t pos = static_cast<std::size_t>(*square);
  expected[pos] = player;
  // A stone on 23 blocks 13, 22, 24 and 33. At an edge such as 11, the neighbours 1 and 10 are
  // frame and already blocked.
  for (std::size_t neighbour : {pos - 10, pos - 1, pos + 1, pos + 10})
    expected[neighbour] = BlockedCell;
  if (after != expected)
    return "the board is not the one before plus the stone on " + std::to_string(*square);
  return {};
}

// Holds the cursor, the transcript it fills, the error from a report and whether the output has
// ended. Each game is an empty board, up to four moves and the finish prompt, repeated until the
// output ends.
class Parser {
 public:
  Parser(std::string_view output, Transcript* transcript) : in_(output), t_(*transcript) {}

  std::string Run() {
    for (;;) {
      if (AtBoundary()) return error_;
      Squares board;
      if (std::string error = ParseBoard(in_, &board); !error.empty()) return error;
      if (board != EmptyBoard())
        return "the first board of a game, before byte " + Where() + ", is not empty";
      Saw(Element::Board);
      t_.games.emplace_back();
      for (int move = 1; move <= 4; ++move) {
        // PlayMove returns an empty error with done_ set when the output ended mid-game; that ends
        // Run with error_.
        if (std::string error = PlayMove(move, &board); !error.empty() || done_) return error;
      }
      if (AtBoundary()) return error_;
      if (!in_.Take(FinishPrompt)) return in_.Fail("the finish prompt");
      Saw(Element::FinishPrompt);
      ++t_.finish_prompts;
    }
  }

 private:
  std::string PlayMove(int move, Squares* board) {
    if (AtBoundary()) return error_;
    if (!in_.Take(expected::Turn(move)))
      return in_.Fail("the announcement of move " + std::to_string(move));
    Saw(Element::Announcement);
    if (AtBoundary()) return error_;
    if (!in_.Take(MovePrompt)) return in_.Fail("the move prompt");
    Saw(Element::MovePrompt);
    for (;;) {
      if (AtBoundary()) return error_;
      if (!in_.Take(Refusal)) break;
      Saw(Element::Refusal);
      ++t_.refusals;
      if (AtBoundary()) return error_;
      if (!in_.Take(MovePrompt)) return in_.Fail("the move prompt after a refusal");
      Saw(Element::MovePrompt);
    }
    Squares next;
    if (std::string error = ParseBoard(in_, &next); !error.empty()) return error;
    int square = 0;
    // Odd moves place black (1) and even moves white (2).
    if (std::string error = CheckMove(*board, next, move % 2 == 1 ? 1 : 2, &square);
        !error.empty()) {
      return "move " + std::to_string(move) + ", board before byte " + Where() + ": " + error;
    }
    Saw(Element::Board);
    t_.games.back().push_back(square);
    *board = next;
    return {};
  }

  // True where the output stops: at its end, or at a report, which must then be complete
  // and the last thing in the output.
  bool AtBoundary() {
    // Any text starting with 'E' is taken for a report, and the parse ends there either way.
    // error_ stays empty when the output simply ends, and Run returns it.
    if (in_.AtEnd()) return done_ = true;
    if (!in_.Rest().starts_with("E")) return false;
    Report report;
    // Recorded before parsing, so a report that fails to parse still marks where it began.
    t_.report_offset = in_.Offset();
    error_ = ParseReportAt(in_, &report);
    if (error_.empty()) t_.report = report;
    return done_ = true;
  }

  void Saw(Element element) {
    // `last` tells where the output stopped; only boards are counted.
    t_.last = element;
    if (element == Element::Board) ++t_.boards;
  }

  std::string Where() const { return std::to_string(in_.Offset()); }

  Cursor in_;
  Transcript& t_;
  std::string error_;
  bool done_ = false;
};

}  // namespace

std::string Parse(std::string_view output, Transcript* transcript) {
  *transcript = Transcript{};
  return Parser(output, transcript).Run();
}

std::string ParseReport(std::string_view text, Report* report) {
  // The text must be exactly one report and nothing after it.
  Cursor in(text);
  return ParseReportAt(in, report);
}

std::string MaskReports(std::string_view output) {
  std::string masked;
  for (;;) {
    // Each report's module name and address, between ReportModule and ReportOccurred, become
    // "<module>", ReportAt and "<address>". The loop stops when no ReportModule is followed by
    // ReportOccurred.
    std::size_t module = output.find(ReportModule);
    std::size_t occurred =
        module == std::string_view::npos ? module : output.find(ReportOccurred, module);
    if (occurred == std::string_view::npos) break;
    masked += output.substr(0, module + ReportModule.size());
    masked += "<module>" + ReportAt + "<address>";
    // The rest of the output resumes at the occurred text, so a later report is masked too.
    output.remove_prefix(occurred);
  }
  return masked + std::string(output);
}

}  // namespace dialogue

// Reads the program's standard output back as the dialogue it has to be: boards, turn
// announcements, prompts, refusals, finish prompts and at most one unhandled-error report at
// the very end. Every text is the one of expected_output.h, spelled independently of the
// program, and every drawn board is checked against the game it belongs to: the first board of a
// game is empty, and each later one is the board before it plus exactly one stone of the player to
// move, with that stone's neighbours blocked. Used without GoogleTest, so that the fuzzer can
// use it too.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/expected_output.h"

namespace dialogue {

// The parts the output is made of, in the order in which they can follow one another.
enum class Element { Nothing, Board, Announcement, MovePrompt, Refusal, FinishPrompt };

struct Report {
  std::string kind;     // "EInOutError" or "EOutOfMemory"
  std::string module;   // the program's file name, as shown
  std::string address;  // eight upper-case hex digits
  // The status that the message stands for: a number of the table, the n of
  // "I/O エラー (n)", or OutOfMemoryMessage.
  int status = 0;
};
inline constexpr int OutOfMemoryMessage = expected::OutOfMemoryStatus;

struct Transcript {
  // The squares taken in each game begun, in order, as read off the board drawings.
  std::vector<std::vector<int>> games;
  int boards = 0;
  int refusals = 0;
  int finish_prompts = 0;
  Element last = Element::Nothing;  // the last element before the end or the report
  std::optional<Report> report;
  std::size_t report_offset = 0;  // where the report begins in the output
};

// Parses a whole output. The output may end after any complete element, or with a report
// after any complete element; whether that ending fits the run is the caller's to judge.
// Gives an empty string when the output parses, else what is wrong and where.
std::string Parse(std::string_view output, Transcript* transcript);

// Parses `text` as exactly one complete report, with its closing line end.
std::string ParseReport(std::string_view text, Report* report);

// The output with the module name and address of every report replaced by fixed text: they
// legitimately differ between two executables running the same code.
std::string MaskReports(std::string_view output);

}  // namespace dialogue

// Fuzzes the whole dialogue in-process: the fuzzer's bytes are standard input, memory is
// standard output. Every run must end (finish or report) without reading past the end it was
// shown, and its output must parse as the dialogue; the same input must give the same output
// however it arrives, and a standard output that fails part-way must give a truncated copy of
// that output, no success and the report on standard error. A violation aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "play/game.h"
#include "support/dialogue_check.h"
#include "support/memory_streams.h"

namespace {

constexpr int ReadPastEnd = 100;
constexpr int NotANumber = 106;
constexpr int DiskFull = 101;  // what MemoryStreams reports once its write budget is spent

[[noreturn]] void Violation(const std::string& what) {
  std::fprintf(stderr, "property violated: %s\n", what.c_str());
  std::abort();
}

void Require(bool holds, const std::string& what) {
  if (!holds) Violation(what);
}

struct Run {
  int exit_status;
  dialogue::Transcript transcript;
};

// The properties of a run whose streams never fail.
Run CheckCleanRun(MemoryStreams& streams) {
  Run run{RunGames(streams), {}};
  Require(streams.reads_after_end() == 0, "read again after the input had ended");
  if (std::string error = dialogue::Parse(streams.output(), &run.transcript); !error.empty()) {
    Violation("output is not the dialogue: " + error);
  }
  const dialogue::Transcript& t = run.transcript;
  Require(streams.error_output().empty(), "wrote to standard error");
  if (run.exit_status == 0) {
    // Finished: after "y", or at the end of input at the finish prompt.
    Require(!t.report && t.last == dialogue::Element::FinishPrompt,
            "exit status 0 without ending at the finish prompt");
  } else {
    // Only the input can end a clean run: a token that is no number, or no token at all.
    Require(run.exit_status == 1, "exit status neither 0 nor 1");
    Require(t.report && t.report->kind == "EInOutError", "exit status 1 without a report");
    Require(t.report->status == ReadPastEnd || t.report->status == NotANumber,
            "a report for a status that input alone cannot cause");
    Require(t.last == dialogue::Element::MovePrompt, "a report that does not follow a prompt");
  }
  // Exactly five boards in every game that was not cut short by the report.
  std::size_t finished_games = t.games.size() - (t.report ? 1 : 0);
  for (std::size_t game = 0; game < finished_games; ++game) {
    Require(t.games[game].size() == 4, "a game without exactly four moves");
  }
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);

  // To a file: output leaves in whole 128-byte blocks and the rest at exit.
  MemoryStreams file(input);
  Run run = CheckCleanRun(file);
  const std::vector<std::size_t>& writes = file.writes();
  for (std::size_t i = 0; i < writes.size(); ++i) {
    bool last = i + 1 == writes.size();
    Require(writes[i] == 128 || (last && writes[i] > 0 && writes[i] < 128),
            "a write to a file that is not a whole block");
  }

  // To a console, with the input arriving one byte per read: the same dialogue.
  MemoryStreams console(input, true);
  console.read_block_limit = 1;
  Run trickled = CheckCleanRun(console);
  Require(trickled.exit_status == run.exit_status, "exit status depends on how input arrives");
  Require(console.output() == file.output(), "output depends on how input arrives");

  // Standard output failing part-way: what got out is the start of the dialogue, the program
  // stops at once, and the report goes to standard error.
  MemoryStreams full(input);
  std::size_t budget = (size * 131) % (file.output().size() + 1);
  full.write_budget = budget;
  int status = RunGames(full);
  Require(full.reads_after_end() == 0, "read again after the input had ended (failing output)");
  if (budget == file.output().size()) {
    Require(status == run.exit_status && full.output() == file.output(),
            "a run whose output just fitted differs");
  } else {
    Require(status == 1, "lost output but exit status 0");
    Require(full.output() == file.output().substr(0, budget),
            "failing output is not the start of the dialogue");
    dialogue::Report report;
    if (std::string error = dialogue::ParseReport(full.error_output(), &report); !error.empty()) {
      Violation("standard error does not hold one report: " + error);
    }
    // A write that fails only while the report itself goes out leaves that report's status.
    // Before the report, only the whole blocks in front of it have been handed over.
    std::size_t written_before_report = run.transcript.report_offset / 128 * 128;
    bool failed_before_report = !run.transcript.report || budget < written_before_report;
    int expected = failed_before_report ? DiskFull : run.transcript.report->status;
    Require(report.status == expected, "the report on standard error is for the wrong error");
  }
  return 0;
}

// The whole dialogue, run in-process over in-memory streams.
#include "play/game.h"

#include <gtest/gtest.h>

#include <string>

#include "support/dialogue_scenarios.h"
#include "support/memory_streams.h"
#include "support/same_output.h"

namespace {

using expected::Board;
using expected::SameOutput;
using expected::SampleGame;
using expected::SampleGameUpToPrompt;

struct Outcome {
  int exit_status;
  std::string output;
  std::string error_output;
  int reads_after_end;
};

Outcome Play(const std::string& input, std::size_t write_budget = SIZE_MAX) {
  MemoryStreams streams(input);
  streams.write_budget = write_budget;
  int exit_status = RunGames(streams);
  return {exit_status, streams.output(), streams.error_output(), streams.reads_after_end()};
}

std::string ReportFor(const std::string& message) {
  return expected::Report("EInOutError", ProgramFileName().view(), message);
}

const std::string SampleMoves = "23\r\n45\r\n11\r\n58\r\n";

class Dialogue : public testing::TestWithParam<expected::Scenario> {};

// In-process, the input is also seen never to be asked for again once it has ended.
TEST_P(Dialogue, IsTheDialogueSpelledOut) {
  const expected::Scenario& scenario = GetParam();
  Outcome run = Play(scenario.input);
  EXPECT_EQ(run.exit_status, scenario.exit_status);
  EXPECT_TRUE(SameOutput(run.output, scenario.OutputFor(ProgramFileName().view())));
  EXPECT_EQ(run.error_output, "");
  EXPECT_EQ(run.reads_after_end, 0);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Dialogue, testing::ValuesIn(expected::DialogueScenarios()),
                         expected::ScenarioName());

TEST(DialogueFault, AFailedReadKeepsItsErrorWhenTheInputEndsAfterIt) {
  // EIO, which the table does not describe, then the end: the report names the error, at a
  // move prompt and at the finish prompt alike, and nothing is written after that prompt.
  struct ReadFault {
    std::string input;
    std::string before_report;
  };
  const ReadFault faults[] = {
      {"23\r\n", SampleGameUpToPrompt(2)},
      {"23\r\n \t", SampleGameUpToPrompt(2)},
      {SampleMoves, SampleGame()},
  };
  for (const ReadFault& fault : faults) {
    MemoryStreams streams(fault.input);
    streams.end_read_status = IoStatus{5, true};
    EXPECT_EQ(RunGames(streams), 1);
    std::string report = ReportFor(expected::IoErrorMessage(5));
    EXPECT_TRUE(SameOutput(streams.output(), fault.before_report + report))
        << expected::Escaped(fault.input);
  }
}

TEST(DialogueFault, ReportGoesToTheErrorStreamWhenOutputFails) {
  // The first 128-byte block cannot be written in full.
  Outcome run = Play(SampleMoves + "y\r\n", 100);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output, Board(expected::EmptyBoard).substr(0, 100));
  EXPECT_TRUE(SameOutput(run.error_output, ReportFor(expected::MessageDiskFull)));

  // The last write at shutdown, after "y", fails: lost output is no success.
  std::size_t all = SampleGame().size();
  run = Play(SampleMoves + "y\r\n", all - 1);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output, SampleGame().substr(0, all - 1));
  EXPECT_TRUE(SameOutput(run.error_output, ReportFor(expected::MessageDiskFull)));
}

}  // namespace

// Whole runs of the built program with standard input from a file and standard output to a
// file, compared byte for byte with the dialogue spelled out independently; only the eight
// hex digits of the report's address may be any. The scenarios are those that the in-process
// harness runs too.
#include <gtest/gtest.h>

#include <string>

#include "support/dialogue_scenarios.h"
#include "support/program_under_test.h"
#include "support/same_output.h"

namespace {

using expected::Scenario;

class Transcript : public testing::TestWithParam<Scenario> {};

TEST_P(Transcript, IsTheDialogueSpelledOut) {
  const Scenario& scenario = GetParam();
  FileRun run = e2e::RunProgram(scenario.input);
  ASSERT_TRUE(run.result.exited) << HowItEnded(run.result) << "\nstandard error: " << run.err;
  EXPECT_EQ(run.result.exit_status, scenario.exit_status);
  EXPECT_TRUE(expected::SameOutput(run.out, scenario.OutputFor(e2e::ProgramModule())));
  EXPECT_EQ(run.err, "") << "the report belongs on standard output";
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Transcript, testing::ValuesIn(expected::DialogueScenarios()),
                         expected::ScenarioName());

}  // namespace

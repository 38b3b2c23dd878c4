// Whole runs of the built program with standard input from a file and standard output to a
// file, compared byte for byte with the dialogue spelled out independently; only the eight
// hex digits of the report's address may be any.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/program_run.h"
#include "support/same_output.h"

namespace {

using expected::Board;
using expected::kMovePrompt;
using expected::kRefusal;
using expected::kSampleGame;
using expected::SampleGame;
using expected::SampleGameUpToPrompt;
using expected::Turn;

std::string ReportFor(const std::string& message) {
  return expected::Report("EInOutError", e2e::ProgramModule(), message);
}

void ExpectRun(std::string_view input, const std::string& expected_output, int exit_status) {
  SCOPED_TRACE("input \"" + expected::Escaped(input.substr(0, 60)) + "\"");
  e2e::ProgramRun run = e2e::RunProgram(input);
  ASSERT_TRUE(run.exited) << run.failure << "\nstandard error: " << run.error_output;
  EXPECT_EQ(run.exit_status, exit_status);
  EXPECT_TRUE(expected::SameOutput(run.output, expected_output));
  EXPECT_EQ(run.error_output, "") << "the report belongs on standard output";
}

const std::string kSampleMoves = "23\r\n45\r\n11\r\n58\r\n";

TEST(Transcript, AWholeGameEndingWithY) {
  ExpectRun(kSampleMoves + "y\r\n", SampleGame(), 0);
}

TEST(Transcript, RefusalsAskAgain) {
  ExpectRun("19\r\n0\r\n267\r\n23\r\n24\r\n45\r\n11\r\n58\r\ny\r\n",
            Board(expected::kEmpty) + Turn(1) + expected::Repeat(kMovePrompt + kRefusal, 3) +
                kMovePrompt + Board(kSampleGame[0]) + Turn(2) + kMovePrompt + kRefusal +
                kMovePrompt + Board(kSampleGame[1]) + Turn(3) + kMovePrompt +
                Board(kSampleGame[2]) + Turn(4) + kMovePrompt + Board(kSampleGame[3]) +
                expected::kFinishPrompt,
            0);
}

TEST(Transcript, ANonNumberAtAMovePromptEndsWithTheReport) {
  ExpectRun("23\r\nabc\r\n45\r\n",
            SampleGameUpToPrompt(2) + ReportFor(expected::kMessageNotANumber), 1);
}

TEST(Transcript, EndOfInputAtAMovePromptEndsWithTheReport) {
  ExpectRun("23\r\n", SampleGameUpToPrompt(2) + ReportFor(expected::kMessageReadPastEnd), 1);
}

TEST(Transcript, EndOfInputAtTheFinishPromptFinishes) {
  ExpectRun(kSampleMoves, SampleGame(), 0);
}

TEST(Transcript, SeveralGames) {
  ExpectRun(kSampleMoves + "n\r\n" + kSampleMoves + "\r\n" + kSampleMoves + "y\r\n",
            SampleGame() + SampleGame() + SampleGame(), 0);
}

TEST(Transcript, LinesEndingInCrLfLfOrCr) {
  for (std::string end : {"\r\n", "\n", "\r"}) {
    std::string input = "23" + end + "45 11" + end + end + "11" + end + "58" + end + "no" + end;
    input += "23" + end + "45" + end + "11" + end + "58" + end + "y" + end;
    ExpectRun(input, SampleGame() + SampleGame(), 0);
  }
}

}  // namespace

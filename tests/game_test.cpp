// The whole dialogue, run in-process over in-memory streams.
#include "play/game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/runtime.h"
#include "support/memory_streams.h"
#include "support/same_output.h"

namespace {

using expected::Board;
using expected::kFinishPrompt;
using expected::kMovePrompt;
using expected::kRefusal;
using expected::kSampleGame;
using expected::SameOutput;
using expected::SampleGame;
using expected::SampleGameUpToPrompt;
using expected::Turn;

struct Outcome {
  int exit_status;
  std::string output;
  std::string error_output;
  int reads_after_end;
};

Outcome Play(const std::string& input, std::size_t write_budget = SIZE_MAX) {
  MemoryStreams streams(input);
  streams.write_budget = write_budget;
  int exit_status = RunConsoleProgram(streams, PlayUntilFinished);
  return {exit_status, streams.output(), streams.error_output(), streams.reads_after_end()};
}

std::string ReportFor(const std::string& message) {
  return expected::Report("EInOutError", ProgramFileName(), message);
}

const std::string kSampleMoves = "23\r\n45\r\n11\r\n58\r\n";

TEST(Dialogue, AWholeGameEndsWithY) {
  Outcome run = Play(kSampleMoves + "y\r\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(SameOutput(run.output, SampleGame()));
  EXPECT_EQ(run.error_output, "");
}

TEST(Dialogue, RefusesEverySquareThatIsNotFreeAndAsksAgain) {
  // Off the board, on the frame, out of the byte range; then taken and blocked squares.
  Outcome run = Play(
      "10\r\n59\r\n19\r\n20\r\n0\r\n60\r\n267\r\n256\r\n-245\r\n-1\r\n23\r\n"
      "23\r\n13\r\n22\r\n24\r\n33\r\n45\r\n11\r\n58\r\ny\r\n");
  std::string refused_twice = kMovePrompt + kRefusal;
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(SameOutput(
      run.output, Board(expected::kEmpty) + Turn(1) + expected::Repeat(refused_twice, 10) +
                      kMovePrompt + Board(kSampleGame[0]) + Turn(2) +
                      expected::Repeat(refused_twice, 5) + kMovePrompt + Board(kSampleGame[1]) +
                      Turn(3) + kMovePrompt + Board(kSampleGame[2]) + Turn(4) + kMovePrompt +
                      Board(kSampleGame[3]) + kFinishPrompt));
}

TEST(Dialogue, ReadsMovesInEveryFormAndPassesOverEmptyLines) {
  // +23; empty lines and blanks without a new prompt; $2D is 45 and the rest of its line
  // is discarded; x0B is 11; 0x3A is 58, directly followed by the end of its line.
  Outcome run = Play("\r\n  \t\r\n+23\r\n$2D 11\r\nx0B\tz\r\n0x3A\ny\r\n");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(SameOutput(run.output, SampleGame()));
}

TEST(Dialogue, TheCornersAreOnTheBoard) {
  Outcome run = Play("11\r\n18\r\n51\r\n58\r\ny\r\n");
  const expected::Picture after[4] = {
      {"Bx......", "x.......", "........", "........", "........"},
      {"Bx....xW", "x......x", "........", "........", "........"},
      {"Bx....xW", "x......x", "........", "x.......", "Bx......"},
      {"Bx....xW", "x......x", "........", "x......x", "Bx....xW"},
  };
  std::string expected_output = Board(expected::kEmpty);
  for (int move = 1; move <= 4; ++move) {
    expected_output += Turn(move) + kMovePrompt + Board(after[move - 1]);
  }
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(SameOutput(run.output, expected_output + kFinishPrompt));
}

TEST(Dialogue, OnlyYFinishesAnyOtherAnswerStartsAFreshGame) {
  const std::vector<std::string> answers = {
      "Y", "yes", " y", "y ", "", "\x82\x99" /* double-width y */, "\ty", std::string(600, 'n')};
  for (const std::string& answer : answers) {
    Outcome run = Play(kSampleMoves + answer + "\r\n" + kSampleMoves + "y\r\n");
    EXPECT_EQ(run.exit_status, 0) << "answer \"" << answer << "\"";
    EXPECT_TRUE(SameOutput(run.output, SampleGame() + SampleGame()))
        << "answer \"" << answer << "\"";
  }
}

TEST(Dialogue, YFollowedByTheEndOrAByte26Finishes) {
  for (const std::string& ending : {std::string("y"), std::string("y\x1a"), std::string("y\n"),
                                    std::string("y\r"), std::string("y\x1a\r\n23\r\n")}) {
    Outcome run = Play(kSampleMoves + ending);
    EXPECT_EQ(run.exit_status, 0) << expected::Escaped(ending);
    EXPECT_TRUE(SameOutput(run.output, SampleGame())) << expected::Escaped(ending);
  }
}

TEST(Dialogue, EndOfInputAtTheFinishPromptFinishesQuietly) {
  for (const std::string& ending :
       {std::string(""), std::string("\x1a"), std::string("\x1a\r\n23\r\n")}) {
    Outcome run = Play(kSampleMoves + ending);
    EXPECT_EQ(run.exit_status, 0) << expected::Escaped(ending);
    EXPECT_TRUE(SameOutput(run.output, SampleGame())) << expected::Escaped(ending);
    EXPECT_EQ(run.reads_after_end, 0);
  }
  // The last move directly before the end is still taken.
  Outcome run = Play("23\r\n45\r\n11\r\n58");
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_TRUE(SameOutput(run.output, SampleGame()));
}

TEST(Dialogue, EndOfInputAtAMovePromptEndsWithTheReport) {
  for (const std::string& input : {std::string("23\r\n"), std::string("23\r\n\r\n \t\r\n"),
                                   std::string("23\r\n\x1a"
                                               "45\r\n"),
                                   std::string("23\r\n \x1a")}) {
    Outcome run = Play(input);
    EXPECT_EQ(run.exit_status, 1) << expected::Escaped(input);
    EXPECT_TRUE(
        SameOutput(run.output, SampleGameUpToPrompt(2) + ReportFor(expected::kMessageReadPastEnd)))
        << expected::Escaped(input);
  }
  // An empty answer starts a new game, whose first prompt then meets the end.
  Outcome run = Play(kSampleMoves + "\r\n");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(SameOutput(run.output, SampleGame() + SampleGameUpToPrompt(1) +
                                         ReportFor(expected::kMessageReadPastEnd)));
}

TEST(Dialogue, AFailedReadKeepsItsErrorWhenTheInputEndsAfterIt) {
  // EIO, which the table does not describe, then the end: the report names the error.
  for (const std::string& input : {std::string("23\r\n"), std::string("23\r\n \t")}) {
    MemoryStreams streams(input);
    streams.end_read_status = IoStatus{5, true};
    EXPECT_EQ(RunConsoleProgram(streams, PlayUntilFinished), 1);
    std::string report = ReportFor(expected::IoErrorMessage(5));
    EXPECT_TRUE(SameOutput(streams.output(), SampleGameUpToPrompt(2) + report))
        << expected::Escaped(input);
  }
}

TEST(Dialogue, ANonNumberEndsTheProgramWithoutARefusal) {
  Outcome run = Play("23\r\nabc\r\n45\r\n");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(
      SameOutput(run.output, SampleGameUpToPrompt(2) + ReportFor(expected::kMessageNotANumber)));

  // At a repeated prompt too.
  run = Play("23\r\n23\r\n2147483648\r\n");
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_TRUE(SameOutput(run.output, SampleGameUpToPrompt(2) + kRefusal + kMovePrompt +
                                         ReportFor(expected::kMessageNotANumber)));
}

TEST(Dialogue, ReportGoesToTheErrorStreamWhenOutputFails) {
  // The first 128-byte block cannot be written in full.
  Outcome run = Play(kSampleMoves + "y\r\n", 100);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output, Board(expected::kEmpty).substr(0, 100));
  EXPECT_TRUE(SameOutput(run.error_output, ReportFor(expected::kMessageDiskFull)));

  // The last write at shutdown, after "y", fails: lost output is no success.
  std::size_t all = SampleGame().size();
  run = Play(kSampleMoves + "y\r\n", all - 1);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.output, SampleGame().substr(0, all - 1));
  EXPECT_TRUE(SameOutput(run.error_output, ReportFor(expected::kMessageDiskFull)));
}

}  // namespace

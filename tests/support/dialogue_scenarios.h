// The dialogue's scenarios: an input, and the output and exit status it must give, spelled
// with expected_output.h. One table for both harnesses: the whole dialogue in-process over
// in-memory streams (game_test.cpp) and the real program end to end (e2e/transcript_test.cpp),
// so that the two cannot drift apart. Needs no GoogleTest.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/expected_output.h"

namespace expected {

struct Scenario {
  std::string name;  // letters, digits and '_' only: it names the test
  std::string input;
  std::string output;          // what comes before the report, or all of it when there is none
  std::string report_message;  // the report's message, empty when the program finishes
  int exit_status = 0;

  // The whole output for a program whose report names `module`.
  std::string OutputFor(std::string_view module) const {
    if (report_message.empty()) return output;
    return output + Report("EInOutError", module, report_message);
  }
};

// Names each test of a scenario (for INSTANTIATE_TEST_SUITE_P).
struct ScenarioName {
  template <typename ParamInfo>
  std::string operator()(const ParamInfo& param) const {
    return param.param.name;
  }
};

// A failing test shows the scenario by its name, not its bytes.
inline void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

inline std::vector<Scenario> DialogueScenarios() {
  const std::string moves = "23\r\n45\r\n11\r\n58\r\n";  // the sample game
  const std::string refused = MovePrompt + Refusal;
  std::vector<Scenario> scenarios = {
      {"AWholeGameEndsWithY", moves + "y\r\n", SampleGame(), "", 0},
      // Off the board, on the frame, out of the byte range; then taken and blocked squares.
      {"EverySquareThatIsNotFreeIsRefusedAndAskedAgain",
       "10\r\n59\r\n19\r\n20\r\n0\r\n60\r\n267\r\n256\r\n-245\r\n-1\r\n23\r\n"
       "23\r\n13\r\n22\r\n24\r\n33\r\n45\r\n11\r\n58\r\ny\r\n",
       Board(EmptyBoard) + Turn(1) + Repeat(refused, 10) + MovePrompt + Board(SamplePictures[0]) +
           Turn(2) + Repeat(refused, 5) + MovePrompt + Board(SamplePictures[1]) + Turn(3) +
           MovePrompt + Board(SamplePictures[2]) + Turn(4) + MovePrompt + Board(SamplePictures[3]) +
           FinishPrompt,
       "", 0},
      // +23; empty lines and blanks without a new prompt; $2D is 45 and the rest of its line
      // is discarded; x0B is 11; 0x3A is 58, directly followed by the end of its line.
      {"MovesInEveryFormAndEmptyLinesPassedOver",
       "\r\n  \t\r\n+23\r\n$2D 11\r\nx0B\tz\r\n0x3A\ny\r\n", SampleGame(), "", 0},
      {"TheCornersAreOnTheBoard", "11\r\n18\r\n51\r\n58\r\ny\r\n",
       Board(EmptyBoard) + Turn(1) + MovePrompt +
           Board({"Bx......", "x.......", "........", "........", "........"}) + Turn(2) +
           MovePrompt + Board({"Bx....xW", "x......x", "........", "........", "........"}) +
           Turn(3) + MovePrompt +
           Board({"Bx....xW", "x......x", "........", "x.......", "Bx......"}) + Turn(4) +
           MovePrompt + Board({"Bx....xW", "x......x", "........", "x......x", "Bx....xW"}) +
           FinishPrompt,
       "", 0},
      {"SeveralGames", moves + "n\r\n" + moves + "\r\n" + moves + "y\r\n",
       SampleGame() + SampleGame() + SampleGame(), "", 0},
      // The last move directly before the end is still taken.
      {"TheLastMoveBeforeTheEndIsTaken", "23\r\n45\r\n11\r\n58", SampleGame(), "", 0},
      {"ANonNumberEndsTheProgramWithoutARefusal", "23\r\nabc\r\n45\r\n", SampleGameUpToPrompt(2),
       MessageNotANumber, 1},
      {"ANumberBeyond32BitsAtARepeatedPromptEndsTheProgram", "23\r\n23\r\n2147483648\r\n",
       SampleGameUpToPrompt(2) + Refusal + MovePrompt, MessageNotANumber, 1},
      // An empty answer starts a new game, whose first prompt then meets the end.
      {"EndOfInputAtTheFirstPromptOfANewGame", moves + "\r\n",
       SampleGame() + SampleGameUpToPrompt(1), MessageReadPastEnd, 1},
  };

  struct Variant {
    const char* name;
    std::string text;
  };
  // Only y finishes; any other answer starts a fresh game.
  const Variant answers[] = {
      {"UpperCaseY", "Y"},  {"Yes", "yes"},
      {"BlankThenY", " y"}, {"YThenBlank", "y "},
      {"Empty", ""},        {"DoubleWidthY", Hex("82 99")},
      {"TabThenY", "\ty"},  {"LongLine", std::string(600, 'n')},
  };
  for (const Variant& answer : answers) {
    scenarios.push_back({std::string("AnotherGameAfterTheAnswer") + answer.name,
                         moves + answer.text + "\r\n" + moves + "y\r\n",
                         SampleGame() + SampleGame(), "", 0});
  }
  // y followed by the end or a byte 26 finishes; so does the end, or a byte 26, at the
  // finish prompt, and nothing after it is read.
  const Variant finishes[] = {
      {"YAndTheEnd", "y"},
      {"YAndByte26", "y\x1a"},
      {"YAndLf", "y\n"},
      {"YAndCr", "y\r"},
      {"YAndByte26AndMore", "y\x1a\r\n23\r\n"},
      {"TheEnd", ""},
      {"Byte26", "\x1a"},
      {"Byte26AndMore", "\x1a\r\n23\r\n"},
  };
  for (const Variant& ending : finishes) {
    scenarios.push_back(
        {std::string("FinishedBy") + ending.name, moves + ending.text, SampleGame(), "", 0});
  }
  // The end of input, or a byte 26, at a move prompt ends the program with the report.
  const Variant move_prompt_ends[] = {
      {"TheEnd", "23\r\n"},
      {"BlankLinesAndTheEnd", "23\r\n\r\n \t\r\n"},
      {"Byte26",
       "23\r\n\x1a"
       "45\r\n"},
      {"BlanksAndByte26", "23\r\n \x1a"},
  };
  for (const Variant& ending : move_prompt_ends) {
    scenarios.push_back({std::string("AtAMovePrompt") + ending.name, ending.text,
                         SampleGameUpToPrompt(2), MessageReadPastEnd, 1});
  }
  // Lines may end in CR LF, LF or CR alike.
  const Variant line_ends[] = {{"CrLf", "\r\n"}, {"Lf", "\n"}, {"Cr", "\r"}};
  for (const Variant& end : line_ends) {
    const std::string e = end.text;
    scenarios.push_back({std::string("LinesEndingIn") + end.name,
                         "23" + e + "45 11" + e + e + "11" + e + "58" + e + "no" + e + "23" + e +
                             "45" + e + "11" + e + "58" + e + "y" + e,
                         SampleGame() + SampleGame(), "", 0});
  }
  return scenarios;
}

}  // namespace expected

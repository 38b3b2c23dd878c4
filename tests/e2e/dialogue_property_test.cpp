// Many seeded random dialogues, each run twice: in-process over memory streams, as the
// fuzzer and the in-process tests run the program, and as the real program with standard
// input and output on files. Both must give the same bytes and the same exit status, so that
// the in-process harness cannot drift from what the program does. The report's module name
// and address differ between the two executables and are masked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "play/game.h"
#include "support/child_process.h"
#include "support/dialogue_check.h"
#include "support/memory_streams.h"

namespace {

template <typename T>
const T& Pick(std::mt19937& rng, const std::vector<T>& choices) {
  return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(rng)];
}

bool Chance(std::mt19937& rng, double p) {
  return std::bernoulli_distribution(p)(rng);
}

std::string LineEnd(std::mt19937& rng) {
  // Mostly one of the three line ends; now and then LF CR, which is two.
  return Pick<std::string>(rng, {"\n", "\n", "\r\n", "\r\n", "\r", "\n\r"});
}

// A square in one of the forms a number may take.
std::string Number(std::mt19937& rng, int square) {
  char hex[8];
  std::snprintf(hex, sizeof hex, Chance(rng, 0.5) ? "%x" : "%X", square);
  switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
    case 0: return "+" + std::to_string(square);
    case 1: return "000" + std::to_string(square);
    case 2: return Pick<std::string>(rng, {"$", "x", "X", "0x", "0X"}) + hex;
    default: return std::to_string(square);
  }
}

// The board as the players see it, so that most moves are legal and games reach their end.
struct Squares {
  std::vector<int> free;   // the squares a stone may go on
  std::vector<int> taken;  // the squares that are refused: stones and their neighbours

  Squares() {
    for (int row = 1; row <= 5; ++row) {
      for (int column = 1; column <= 8; ++column) free.push_back(row * 10 + column);
    }
  }
  void Place(int square) {
    for (int pos : {square, square - 10, square - 1, square + 1, square + 10}) {
      auto it = std::find(free.begin(), free.end(), pos);
      if (it != free.end()) {
        free.erase(it);
        taken.push_back(pos);
      }
    }
  }
};

std::string Move(std::mt19937& rng, Squares& board) {
  std::string line;
  while (Chance(rng, 0.1)) line += Pick<std::string>(rng, {"", " ", "\t", "  \t "}) + LineEnd(rng);
  while (Chance(rng, 0.2)) {
    std::string refused =
        !board.taken.empty() && Chance(rng, 0.5)
            ? Number(rng, Pick(rng, board.taken))
            : Pick<std::string>(rng, {"0", "10", "59", "19", "20", "60", "256", "267", "-245",
                                      "2147483647", "$FFFFFFFF", "99"});
    line += refused + LineEnd(rng);
  }
  if (Chance(rng, 0.02)) {
    line += Pick<std::string>(rng, {"abc", "1.5", "-$19", "$", "+", "2147483648", "$100000000",
                                    "\x82\x50\x82\x51", "25abc"});
  } else {
    int square = Pick(rng, board.free);
    board.Place(square);
    line += Pick<std::string>(rng, {"", "", "", " ", "\t"}) + Number(rng, square);
  }
  if (Chance(rng, 0.1)) line += Pick<std::string>(rng, {" 36", "\tand more", "  25 36"});
  return line + LineEnd(rng);
}

std::string Answer(std::mt19937& rng) {
  return Pick<std::string>(
             rng, {"y", "y", "", "n", "Y", "yes", " y", "y ", "\x82\x99", std::string(300, 'n')}) +
         LineEnd(rng);
}

std::string RandomDialogue(std::mt19937& rng) {
  std::string input;
  int games = std::uniform_int_distribution<int>(1, 3)(rng);
  for (int game = 0; game < games; ++game) {
    Squares board;
    for (int move = 0; move < 4; ++move) input += Move(rng, board);
    input += Answer(rng);
  }
  if (Chance(rng, 0.05)) {
    input.insert(std::uniform_int_distribution<std::size_t>(0, input.size())(rng), "\x1A");
  }
  if (Chance(rng, 0.3)) {
    input.resize(std::uniform_int_distribution<std::size_t>(0, input.size())(rng));
  }
  return input;
}

TEST(DialogueProperty, InProcessRunMatchesTheRealProgram) {
  int finished = 0;
  int reported = 0;
  int refusals = 0;
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    std::string input = RandomDialogue(rng);
    SCOPED_TRACE("seed " + std::to_string(seed));

    MemoryStreams memory(input);
    int status = RunGames(memory);
    FileRun real = RunWithFiles({ISHIOKI_PROGRAM}, input);

    ASSERT_TRUE(real.result.exited) << "signal " << real.result.signal;
    ASSERT_EQ(real.result.exit_status, status);
    ASSERT_EQ(dialogue::MaskReports(real.out), dialogue::MaskReports(memory.output()));
    ASSERT_EQ(real.err, memory.error_output());

    dialogue::Transcript transcript;
    ASSERT_EQ(dialogue::Parse(real.out, &transcript), "");
    (status == 0 ? finished : reported) += 1;
    refusals += transcript.refusals;
  }
  // The generator reaches both endings and the refusal, or the comparison says little.
  EXPECT_GT(finished, 30);
  EXPECT_GT(reported, 30);
  EXPECT_GT(refusals, 30);
}

}  // namespace

// Writes the exact output of the game in one_game.txt (23, 45, 11, 58, then y), as the
// tests spell it independently of the program, for the checks that play that game with an
// installed program and compare the bytes with cmp.
#include <iostream>

#include "support/expected_output.h"

int main() {
  std::cout << expected::SampleGame() << std::flush;
  return std::cout ? 0 : 1;
}

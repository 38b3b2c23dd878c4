// Comparing a program's output with the expected bytes of expected_output.h, for GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "support/expected_output.h"

namespace expected {

// Byte for byte, except that each AnyHexDigit of `expected` takes any of 0-9 and A-F.
inline testing::AssertionResult SameOutput(std::string_view actual, std::string_view expected) {
  std::size_t common = std::min(actual.size(), expected.size());
  std::size_t at = 0;
  for (; at < common; ++at) {
    char want = expected[at];
    char got = actual[at];
    bool hex_digit = (got >= '0' && got <= '9') || (got >= 'A' && got <= 'F');
    if (want == AnyHexDigit ? !hex_digit : got != want) break;
  }
  if (at == actual.size() && at == expected.size()) return testing::AssertionSuccess();
  std::size_t from = at < 40 ? 0 : at - 40;
  return testing::AssertionFailure()
         << "outputs differ at byte " << at << " (actual " << actual.size() << " bytes, expected "
         << expected.size() << ")\n  actual:   ..." << Escaped(actual.substr(from, 80))
         << "\n  expected: ..." << Escaped(expected.substr(from, 80));
}

}  // namespace expected

// The cursor's position reports picked out of a terminal's input: only as many as are
// awaited, whole or cut anywhere between two reads; everything else goes on as typed.
#include "terminal/position_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Taken {
  std::string typed;
  std::vector<std::pair<int, int>> reports;
};

// Feeds `input` in pieces of `piece` bytes to a reader awaiting `awaited` reports.
Taken Take(const std::string& input, int awaited, std::size_t piece, bool release = false) {
  PositionReports reports;
  reports.Await(awaited);
  Taken taken;
  for (std::size_t at = 0; at < input.size(); at += piece) {
    std::string part = input.substr(at, piece);
    std::vector<std::uint8_t> out(part.size() + PositionReports::MaxHeld);
    std::size_t size =
        reports.Take(reinterpret_cast<const std::uint8_t*>(part.data()), part.size(), out.data());
    taken.typed.append(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(size));
  }
  if (release) {
    std::uint8_t out[PositionReports::MaxHeld];
    taken.typed.append(out, out + reports.Release(out));
  }
  for (int i = 0; i < reports.ReceivedCount() && i < PositionReports::MaxReports; ++i) {
    taken.reports.emplace_back(reports.Received(i).row, reports.Received(i).column);
  }
  return taken;
}

TEST(PositionReportsTest, ReportsArePickedOutOfTypedInputWhereverItIsCut) {
  struct Case {
    const char* name;
    std::string input;
    int awaited;
    std::string typed;
    std::vector<std::pair<int, int>> reports;
  };
  const Case cases[] = {
      {"two among keys", "2\x1b[5;1R3\x1b[12;34R\n", 2, "23\n", {{5, 1}, {12, 34}}},
      {"one awaited, the second is typed", "\x1b[5;1R\x1b[5;3R", 1, "\x1b[5;3R", {{5, 1}}},
      {"none awaited", "\x1b[5;1R23\n", 0, "\x1b[5;1R23\n", {}},
      {"an arrow key", "\x1b[A\x1b[1;5R", 1, "\x1b[A", {{1, 5}}},
      {"another final byte", "\x1b[5;1H9", 1, "\x1b[5;1H9", {}},
      {"escape before a report", "\x1b\x1b[7;9R", 1, "\x1b", {{7, 9}}},
      {"no row", "\x1b[;9R", 1, "\x1b[;9R", {}},
      {"no column", "\x1b[9;R", 1, "\x1b[9;R", {}},
      {"five digits", "\x1b[12345;1R", 1, "\x1b[12345;1R", {}},
      {"four digits", "\x1b[9999;9999R", 1, "", {{9999, 9999}}},
      // Pasted, not a report, as long as one can be: every held byte goes on as typed.
      {"four digits, another final byte", "\x1b[1234;5678X", 1, "\x1b[1234;5678X", {}},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {c.input.size(), std::size_t{1}, std::size_t{3}}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
      Taken taken = Take(c.input, c.awaited, piece);
      EXPECT_EQ(taken.typed, c.typed);
      EXPECT_EQ(taken.reports, c.reports);
    }
  }
}

TEST(PositionReportsTest, ALateAnswerCutRightAfterItsEscapeIsNotReadAsAMove) {
  // The answer comes while the program waits for a move: its ESC alone in one read, the
  // rest with the move in the next.
  PositionReports reports;
  reports.Await(1);
  std::uint8_t out[64];
  const std::string first = "\x1b";
  const std::string rest = "[5;3R23\n";
  EXPECT_EQ(reports.Take(reinterpret_cast<const std::uint8_t*>(first.data()), first.size(), out),
            0u);
  EXPECT_TRUE(reports.Pending());
  std::size_t size =
      reports.Take(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size(), out);
  EXPECT_EQ(std::string(out, out + size), "23\n");
  EXPECT_FALSE(reports.Pending());
  ASSERT_EQ(reports.ReceivedCount(), 1);
  EXPECT_EQ(reports.Received(0).column, 3);
}

// Given up on while one was under way: from then on the input is typed, a look-alike of a
// report after an escape included.
TEST(PositionReportsTest, NothingIsPickedOutOnceNoReportIsAwaited) {
  PositionReports reports;
  reports.Await(1);
  std::uint8_t out[32];
  const std::uint8_t escape = 0x1b;
  EXPECT_EQ(reports.Take(&escape, 1, out), 0u);
  reports.Await(0);
  const std::string rest = "\x1b[5;1R";
  std::size_t size =
      reports.Take(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size(), out);
  EXPECT_EQ(std::string(out, out + size), "\x1b" + rest);
  EXPECT_EQ(reports.ReceivedCount(), 0);
}

TEST(PositionReportsTest, TheStartOfAReportAtTheEndOfInputIsReleasedAsTyped) {
  Taken taken = Take("1\x1b[5;", 2, 2, /*release=*/true);
  EXPECT_EQ(taken.typed, "1\x1b[5;");
  EXPECT_TRUE(taken.reports.empty());
}

}  // namespace

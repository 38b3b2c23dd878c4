// The console layer over in-memory streams: the number and line readers at any block size,
// output handed over in blocks or by statement, and the I/O status.
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/memory_streams.h"

namespace {

constexpr std::size_t WholeBlocks = SIZE_MAX;

// Every reader test runs twice: with the input arriving in blocks of 128 bytes, and one byte
// per read, so that nothing depends on where a block happens to end.
class ReaderTest : public testing::TestWithParam<std::size_t> {
 protected:
  MemoryStreams& Input(std::string bytes) {
    streams_ = std::make_unique<MemoryStreams>(std::move(bytes));
    streams_->read_block_limit = GetParam();
    console_ = std::make_unique<Console>(*streams_);
    return *streams_;
  }
  Console& console() { return *console_; }

 private:
  std::unique_ptr<MemoryStreams> streams_;
  std::unique_ptr<Console> console_;
};

std::string BlockName(const testing::TestParamInfo<std::size_t>& info) {
  return info.param == WholeBlocks ? "WholeBlocks" : "OneBytePerRead";
}

// What is left of the current line, as far as the text reader tells it.
struct Rest {
  std::uint64_t length;
  char first;  // 0 for an empty rest
};

Rest RestOfLine(Console& console) {
  LineText text = console.ReadText();
  return {text.length, text.length > 0 ? static_cast<char>(text.first) : '\0'};
}

// ---- The number reader ---------------------------------------------------------------------

struct NumberCase {
  std::string input;
  std::int32_t value;
  int status;  // 0 or 106
  Rest rest;   // what the reader left of the line
};

class ReadNumberTest : public ReaderTest {};

TEST_P(ReadNumberTest, ConvertsEveryTokenForm) {
  const std::vector<NumberCase> cases = {
      // Decimal, signs, leading zeros, the ends of the 32-bit range.
      {"25", 25, 0, {0, 0}},
      {"+25", 25, 0, {0, 0}},
      {"025", 25, 0, {0, 0}},
      {"-1", -1, 0, {0, 0}},
      {"0", 0, 0, {0, 0}},
      {"2147483647", 2147483647, 0, {0, 0}},
      {"-2147483648", -2147483647 - 1, 0, {0, 0}},
      {"2147483648", 0, 106, {0, 0}},
      {"-2147483649", 0, 106, {0, 0}},
      {"99999999999999999999", 0, 106, {0, 0}},
      // Hexadecimal prefixes; at most eight significant digits as a signed 32-bit pattern.
      {"$19", 25, 0, {0, 0}},
      {"x19", 25, 0, {0, 0}},
      {"X19", 25, 0, {0, 0}},
      {"0x19", 25, 0, {0, 0}},
      {"0X19", 25, 0, {0, 0}},
      {"$aBcD", 0xABCD, 0, {0, 0}},
      // Lower case up to f, after every prefix.
      {"x1f", 31, 0, {0, 0}},
      {"0x2f", 47, 0, {0, 0}},
      {"$f", 15, 0, {0, 0}},
      {"$FFFFFFFF", -1, 0, {0, 0}},
      {"$80000000", -2147483647 - 1, 0, {0, 0}},
      {"$000000000019", 25, 0, {0, 0}},
      {"$100000000", 0, 106, {0, 0}},
      // Not numbers.
      {"abc", 0, 106, {0, 0}},
      {"25abc", 0, 106, {0, 0}},
      {"1.5", 0, 106, {0, 0}},
      {"2:5", 0, 106, {0, 0}},  // the bytes either side of the digits are no digits
      {"2/5", 0, 106, {0, 0}},
      {"-$19", 0, 106, {0, 0}},
      {"+0x19", 0, 106, {0, 0}},
      {"00x19", 0, 106, {0, 0}},
      {"$", 0, 106, {0, 0}},
      {"0x", 0, 106, {0, 0}},
      {"-", 0, 106, {0, 0}},
      {"+", 0, 106, {0, 0}},
      {"$1G", 0, 106, {0, 0}},
      {"\x82\x51\x82\x54", 0, 106, {0, 0}},  // double-width digits 2 and 5
      {"25\x82\x51", 0, 106, {0, 0}},        // high bytes belong to the token
      // Blanks and control bytes before the token are passed over, lines included; the byte
      // that ends the token stays.
      {" \t\r\n\r\n\x01\x7f", 0, 106, {0, 0}},
      {" \t\r\n\x01\x1f\r25", 25, 0, {0, 0}},
      {"25 36\r\n", 25, 0, {3, ' '}},
      {"25\tx\r\n", 25, 0, {2, '\t'}},
      {"-7\r\n", -7, 0, {0, 0}},
      // A token is at most 32 bytes; what follows it stays unread.
      {std::string(30, '0') + "25 9", 25, 0, {2, ' '}},
      {std::string(31, '0') + "25", 2, 0, {1, '5'}},
      {std::string(32, '0') + "abc", 0, 0, {3, 'a'}},
      {std::string(40, 'a'), 0, 106, {8, 'a'}},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE("input \"" + c.input + "\"");
    Input(c.input);
    NumberRead number = console().ReadNumber();
    EXPECT_TRUE(number.found);
    EXPECT_EQ(console().CurrentStatus().code, c.status);
    if (c.status == 0) {
      EXPECT_EQ(number.value, c.value);
    }
    console().ClearStatus();
    Rest rest = RestOfLine(console());
    EXPECT_EQ(rest.length, c.rest.length);
    EXPECT_EQ(rest.first, c.rest.first);
  }
}

TEST_P(ReadNumberTest, FindsNoTokenAtTheEndOfInputOrAByte26) {
  for (std::string input : {"", " \r\n\t ",
                            "\x1a"
                            "25",
                            "  \r\n\x1a 25\r\n"}) {
    SCOPED_TRACE("input \"" + input + "\"");
    MemoryStreams& streams = Input(input);
    NumberRead number = console().ReadNumber();
    EXPECT_FALSE(number.found);
    EXPECT_EQ(number.value, 0);
    EXPECT_EQ(console().CurrentStatus().code, 0) << "meeting the end is no error";
    EXPECT_TRUE(console().InputEnded());
    // The end is final: nothing more is asked of the system.
    EXPECT_FALSE(console().ReadNumber().found);
    EXPECT_EQ(streams.reads_after_end(), 0);
  }
}

// A token of the longest length ends the reading of it: nothing beyond it is asked of the
// system, so that a terminal's player is not waited for after a full token.
TEST_P(ReadNumberTest, AsksNothingBeyondATokenOfTheLongestLength) {
  Input(std::string(30, '0') + "25");
  EXPECT_EQ(console().ReadNumber().value, 25);
  EXPECT_FALSE(console().InputEnded()) << "the input was read past the token";
}

TEST_P(ReadNumberTest, TakesATokenDirectlyBeforeTheEnd) {
  Input(
      "58\x1a"
      "36");
  EXPECT_EQ(console().ReadNumber().value, 58);
  EXPECT_FALSE(console().ReadNumber().found);

  Input("47");
  EXPECT_EQ(console().ReadNumber().value, 47);
  EXPECT_FALSE(console().ReadNumber().found);
}

TEST_P(ReadNumberTest, NothingAfterAByte26IsEverRead) {
  MemoryStreams& streams = Input("1\x1a\r\n2\r\n");
  console().ReadNumber();
  console().SkipLine();
  console().ReadText();
  console().ReadNumber();
  if (GetParam() == 1) {
    EXPECT_EQ(streams.input_consumed(), 2u);
  }
  EXPECT_TRUE(console().InputEnded());
}

INSTANTIATE_TEST_SUITE_P(Blocks, ReadNumberTest, testing::Values(WholeBlocks, 1), BlockName);

// ---- The line skipper and the text reader --------------------------------------------------

struct SkipCase {
  std::string input;
  Rest next_line;  // what the text reader finds after one skip
  bool ended;      // ... or that the input ends there
};

class SkipLineTest : public ReaderTest {};

TEST_P(SkipLineTest, ConsumesOneLineEndOfAnyKind) {
  const std::vector<SkipCase> cases = {
      {"abc\r\nxy", {2, 'x'}, false},
      {"abc\rxy", {2, 'x'}, false},
      {"abc\nxy", {2, 'x'}, false},
      {"\r\nxy", {2, 'x'}, false},
      // Only one LF belongs to a CR; the next line end is an empty line.
      {"abc\r\n\nxy", {0, 0}, false},
      {"abc\r\r\nxy", {0, 0}, false},
      {"abc\n\r\nxy", {0, 0}, false},
      // Bytes after a CR other than LF stay.
      {"abc\r\x1a", {0, 0}, true},
      {"abc\r y", {2, ' '}, false},
      // A byte 26 or the end stops the skipper.
      {"abc\x1a\r\nxy", {0, 0}, true},
      {"abc", {0, 0}, true},
      {"", {0, 0}, true},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE("input \"" + c.input + "\"");
    Input(c.input);
    console().SkipLine();
    LineText text = console().ReadText();
    EXPECT_EQ(text.length, c.next_line.length);
    EXPECT_EQ(text.length > 0 ? static_cast<char>(text.first) : '\0', c.next_line.first);
    EXPECT_EQ(text.ended_first, c.ended);
  }
}

TEST_P(SkipLineTest, DiscardsTheRestOfALineThatFailedToConvert) {
  Input("abc 25\r\n36\r\n");
  console().ReadNumber();
  console().SkipLine();
  EXPECT_EQ(console().CurrentStatus().code, 106)
      << "the skipper neither tests nor clears the status";
  console().ClearStatus();
  EXPECT_EQ(console().ReadNumber().value, 36);
}

TEST_P(SkipLineTest, LinesEndTheSameWithCrLfCrAndLf) {
  // Numbers and lines in the way the move prompt reads them: number, then skip the line.
  for (std::string input :
       {"1 a\r\n2 b\r\n3 c\r\n", "1 a\r2 b\r3 c\r", "1 a\n2 b\n3 c\n", "1 a\r\n2 b\n3 c\r"}) {
    SCOPED_TRACE("input \"" + input + "\"");
    Input(input);
    std::vector<std::int32_t> numbers;
    for (NumberRead n = console().ReadNumber(); n.found; n = console().ReadNumber()) {
      numbers.push_back(n.value);
      console().SkipLine();
    }
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(console().CurrentStatus().code, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, SkipLineTest, testing::Values(WholeBlocks, 1), BlockName);

struct TextCase {
  std::string input;
  std::uint64_t length;
  char first;
  bool ended_first;  // the input ended before anything of the line
};

class ReadTextTest : public ReaderTest {};

TEST_P(ReadTextTest, ReadsTheRestOfTheLineUnchanged) {
  const std::vector<TextCase> cases = {
      {"y\r\n", 1, 'y', false},
      {"y", 1, 'y', false},
      {"y\x1a", 1, 'y', false},
      {"y\n", 1, 'y', false},
      {" y \r\n", 3, ' ', false},
      {"\t\x82\x99\x01\r", 4, '\t', false},
      {"\r\n", 0, 0, false},
      {"\r", 0, 0, false},
      {"\n", 0, 0, false},
      {"", 0, 0, true},
      {"\x1a"
       "y\r\n",
       0, 0, true},
      {std::string(1000, 'n') + "\r\n", 1000, 'n', false},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE("input \"" + c.input.substr(0, 20) + "\"");
    Input(c.input);
    LineText text = console().ReadText();
    EXPECT_EQ(text.length, c.length);
    if (c.length > 0) {
      EXPECT_EQ(static_cast<char>(text.first), c.first);
    }
    EXPECT_EQ(text.ended_first, c.ended_first);
    EXPECT_EQ(console().CurrentStatus().code, 0);
  }
}

TEST_P(ReadTextTest, LeavesTheLineEndForTheSkipper) {
  Input("no\r\ny\r\n");
  EXPECT_EQ(console().ReadText().length, 2u);
  EXPECT_EQ(console().ReadText().length, 0u) << "the line end is not consumed";
  console().SkipLine();
  EXPECT_TRUE(console().ReadText().Equals('y'));
}

TEST_P(ReadTextTest, AfterTheEndEveryReadIsEmptyAndAsksNothingMore) {
  MemoryStreams& streams = Input("y");
  EXPECT_TRUE(console().ReadText().Equals('y'));
  console().SkipLine();
  EXPECT_TRUE(console().ReadText().ended_first);
  EXPECT_TRUE(console().ReadText().ended_first);
  EXPECT_EQ(streams.reads_after_end(), 0);
}

INSTANTIATE_TEST_SUITE_P(Blocks, ReadTextTest, testing::Values(WholeBlocks, 1), BlockName);

TEST(Readers, AFailedReadOrOpenSetsTheStatus) {
  MemoryStreams streams("25\r\n");
  streams.open_input_status = StatusInputNotOpen;
  Console console(streams);
  EXPECT_FALSE(console.ReadNumber().found);
  EXPECT_EQ(console.CurrentStatus().code, 104);

  MemoryStreams failing("25\r\n");
  failing.read_status = IoStatus{5};
  Console failing_console(failing);
  EXPECT_FALSE(failing_console.ReadText().ended_first) << "a failed read is not the end of input";
  EXPECT_EQ(failing_console.CurrentStatus().code, 5);
}

// ---- Output --------------------------------------------------------------------------------

std::string Bytes(std::size_t count, char fill) {
  return std::string(count, fill);
}

TEST(Output, ToAFileLeavesOnlyIn128ByteBlocksUntilTheEnd) {
  MemoryStreams file("");
  Console console(file);
  for (int i = 0; i < 30; ++i) {
    console.WriteText(Bytes(9, 'a'));
    console.EndStatement();
  }
  EXPECT_EQ(file.writes(), (std::vector<std::size_t>{128, 128}));
  console.WriteText(Bytes(300, 'b'));  // fills the buffer more than once within one call
  EXPECT_EQ(file.writes(), (std::vector<std::size_t>{128, 128, 128, 128}));
  console.FlushOutput();
  EXPECT_EQ(file.writes(), (std::vector<std::size_t>{128, 128, 128, 128, 58}));
  EXPECT_EQ(file.output(), Bytes(270, 'a') + Bytes(300, 'b'));
}

TEST(Output, OnACharacterDeviceEachStatementIsHandedOverAsItEnds) {
  MemoryStreams device("", /*is_char_device=*/true);
  Console console(device);
  console.WriteText("ab");
  console.WriteText("cd");
  EXPECT_TRUE(device.writes().empty()) << "nothing leaves before the statement ends";
  console.EndStatement();
  console.WriteText(Bytes(200, 'x'));
  console.EndStatement();
  console.EndStatement();  // nothing pending: no empty write
  EXPECT_EQ(device.writes(), (std::vector<std::size_t>{4, 128, 72}));
  EXPECT_EQ(device.output(), "abcd" + Bytes(200, 'x'));
}

TEST(Output, ReadingNeverHandsPendingOutputOver) {
  MemoryStreams device("25\r\ny\r\n", /*is_char_device=*/true);
  Console console(device);
  console.WriteText("prompt");
  console.ReadNumber();
  console.SkipLine();
  console.ReadText();
  EXPECT_TRUE(device.writes().empty());
}

TEST(Output, WritesIntegersRightAlignedInAField) {
  struct IntCase {
    long value;
    int width;
    std::string text;
  };
  const std::vector<IntCase> cases = {
      {1, 3, "  1"},   {4, 2, " 4"},
      {12, 2, "12"},   {123, 2, "123"},
      {0, 1, "0"},     {0, 0, "0"},
      {-5, 3, " -5"},  {-12, 2, "-12"},
      {7, 5, "    7"}, {-2147483648L, 1, "-2147483648"},
  };
  for (const IntCase& c : cases) {
    MemoryStreams file("");
    Console console(file);
    console.WriteInt(c.value, c.width);
    console.WriteLineEnd();
    console.FlushOutput();
    EXPECT_EQ(file.output(), c.text + "\r\n") << c.value << " in width " << c.width;
  }
}

// ---- The status ----------------------------------------------------------------------------

TEST(Status, AFailedWriteIsRaisedByTheStatementsTest) {
  MemoryStreams full("", /*is_char_device=*/true);
  full.write_budget = 3;
  Console console(full);
  console.WriteText("abcdef");
  try {
    console.EndStatement();
    FAIL() << "EndStatement did not raise";
  } catch (const IoError& error) {
    EXPECT_EQ(error.status.code, 101);
    EXPECT_NE(error.address, nullptr);
  }
  EXPECT_EQ(full.output(), "abc");
}

TEST(Status, EveryStepRunsAndTheLastFailureWins) {
  MemoryStreams streams("abc\r\n", /*is_char_device=*/true);
  streams.write_status = IoStatus{28, true};
  streams.write_budget = 0;
  Console console(streams);
  console.ReadNumber();  // 106
  console.WriteText("x");
  EXPECT_THROW(console.EndStatement(), IoError);
  EXPECT_EQ(console.CurrentStatus().code, 28) << "the write ran after the failed conversion";
  EXPECT_EQ(streams.writes().size(), 1u);
}

TEST(Status, OutputThatCannotBeOpenedIs103) {
  MemoryStreams streams("");
  streams.open_output_status = StatusOutputNotOpen;
  Console console(streams);
  console.WriteText("abc");
  EXPECT_THROW(console.EndStatement(), IoError);
  EXPECT_EQ(console.CurrentStatus().code, 103);
  EXPECT_TRUE(streams.writes().empty());
}

TEST(Status, TheTestIsSilentWhileAllIsWell) {
  MemoryStreams streams("");
  Console console(streams);
  console.WriteText("abc");
  EXPECT_NO_THROW(console.EndStatement());
  EXPECT_NO_THROW(console.TestStatus());
  console.SetStatus(IoStatus{2});
  EXPECT_THROW(console.TestStatus(), IoError);
}

}  // namespace

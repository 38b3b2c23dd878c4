// What a converted terminal is given besides the text: pieces of bounded size, the new line
// before the report and at the end, the cursor followed through output and echoed input; and
// exact bytes, with nothing added, everywhere else.
#include "terminal/converting_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expected_output.h"

namespace {

using expected::Hex;

// A platform whose conversion is visible: each converted piece is written as "[piece]", the
// end of a conversion as "<end>", and exact bytes as they are; standard output and standard
// error are kept apart.
class FakeRaw final : public RawStreams {
 public:
  bool echoed = false;
  bool output_converted = false;
  bool error_converted = false;
  std::string input;
  IoStatus converted_write_status;  // returned by every converted write once set
  bool resumes = false;             // the next read finds the program stopped and gone on

  std::string written[2];  // standard output, standard error
  int error_conversions = 0;

  IoStatus OpenInput(bool* is_echoed) override {
    *is_echoed = echoed;
    return {};
  }
  IoStatus OpenOutput(bool* is_char_device, bool* converted) override {
    *is_char_device = true;
    *converted = output_converted;
    return {};
  }
  IoStatus Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count,
                TypedInput* typed) override {
    typed->resumed = resumes;
    resumes = false;
    *count = typed->resumed ? 0 : std::min(capacity, input.size());
    input.copy(reinterpret_cast<char*>(buffer), *count);
    input.erase(0, *count);
    return {};
  }
  IoStatus WriteExact(Stream stream, const std::uint8_t* data, std::size_t size) override {
    written[stream].append(reinterpret_cast<const char*>(data), size);
    return {};
  }
  bool StartErrorConversion() override {
    ++error_conversions;
    return error_converted;
  }
  IoStatus WriteConverted(Stream stream, const std::uint8_t* data, std::size_t size) override {
    EXPECT_LE(size, MaxPiece);
    if (converted_write_status.failed()) return converted_write_status;
    written[stream] += "[" + std::string(reinterpret_cast<const char*>(data), size) + "]";
    return {};
  }
  IoStatus FinishConverted(Stream stream) override {
    written[stream] += "<end>";
    return {};
  }
};

IoStatus Write(SystemStreams& streams, const std::string& text) {
  return streams.Write(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void Report(SystemStreams& streams, const std::string& text) {
  streams.WriteToErrorStream(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Opens both streams, writes `output`, then reads all of the input.
void OpenAndWrite(ConvertingStreams& streams, FakeRaw& raw, const std::string& output) {
  bool is_char_device = false;
  ASSERT_FALSE(streams.OpenInput().failed());
  ASSERT_FALSE(streams.OpenOutput(&is_char_device).failed());
  ASSERT_FALSE(Write(streams, output).failed());
  std::uint8_t buffer[16];
  std::size_t count = 0;
  while (!raw.input.empty()) ASSERT_FALSE(streams.Read(buffer, sizeof buffer, &count).failed());
}

TEST(ConvertingStreamsTest, ExactBytesGetNothingAdded) {
  FakeRaw raw;
  {
    ConvertingStreams streams(raw);
    OpenAndWrite(streams, raw, "? ");
    EXPECT_FALSE(streams.StartLine().failed());
    Report(streams, "report");
  }
  EXPECT_EQ(raw.written[RawStreams::Output], "? ");
  EXPECT_EQ(raw.written[RawStreams::Error], "report");
}

TEST(ConvertingStreamsTest, ConvertedTextGoesInPiecesAndEndsOnANewLine) {
  const std::string long_text(MaxPiece * 2 + 3, 'x');
  FakeRaw raw;
  raw.output_converted = true;
  {
    ConvertingStreams streams(raw);
    OpenAndWrite(streams, raw, long_text);
  }
  EXPECT_EQ(raw.written[RawStreams::Output], "[" + std::string(MaxPiece, 'x') + "][" +
                                                 std::string(MaxPiece, 'x') + "][xxx]" +
                                                 "<end>[\r\n]");
}

TEST(ConvertingStreamsTest, NoNewLineAtTheEndAfterALineFeed) {
  FakeRaw raw;
  raw.output_converted = true;
  {
    ConvertingStreams streams(raw);
    OpenAndWrite(streams, raw, "board\r\n");
    EXPECT_FALSE(streams.StartLine().failed());
  }
  EXPECT_EQ(raw.written[RawStreams::Output], "[board\r\n]<end>");
}

// The report on a converted terminal starts a line of its own wherever the cursor was left,
// by the program's output or by the terminal's echo of what was typed.
TEST(ConvertingStreamsTest, TheReportStartsALineOfItsOwn) {
  struct Case {
    const char* name;
    bool echoed;
    std::string input;
    std::string output;
    std::string error;
  };
  const Case cases[] = {
      {"after a prompt", false, "", "? ", "[\r\n][report]<end>"},
      {"after a board", false, "", "board\r\n", "[report]<end>"},
      {"after a line typed and echoed", true, "23\n", "? ", "[report]<end>"},
      {"after input that is not echoed", false, "23\n", "? ", "[\r\n][report]<end>"},
      {"after a line typed without its end", true, "23", "? ", "[\r\n][report]<end>"},
  };
  for (const Case& c : cases) {
    FakeRaw raw;
    raw.output_converted = true;
    raw.error_converted = true;
    raw.echoed = c.echoed;
    raw.input = c.input;
    ConvertingStreams streams(raw);
    OpenAndWrite(streams, raw, c.output);
    Report(streams, "report");
    EXPECT_EQ(raw.written[RawStreams::Error], c.error) << c.name;
  }
}

// A report of its own follows the first on the same line only if the first left it there;
// each report has a conversion of its own, ended with it.
TEST(ConvertingStreamsTest, EachReportHasAConversionOfItsOwn) {
  FakeRaw raw;
  raw.error_converted = true;
  ConvertingStreams streams(raw);
  OpenAndWrite(streams, raw, "? ");
  Report(streams, "one\r\n");
  Report(streams, Hex("82"));
  EXPECT_EQ(raw.written[RawStreams::Error], "[one\r\n]<end>[" + Hex("82") + "]<end>");
  EXPECT_EQ(raw.error_conversions, 2);
}

// A converted write that fails stops there: the report's end is not written after its text
// failed, and the output's failure is the caller's.
TEST(ConvertingStreamsTest, AFailedConvertedWriteStops) {
  FakeRaw raw;
  raw.output_converted = true;
  raw.error_converted = true;
  raw.converted_write_status = IoStatus{101};
  ConvertingStreams streams(raw);
  bool is_char_device = false;
  ASSERT_FALSE(streams.OpenOutput(&is_char_device).failed());
  EXPECT_EQ(Write(streams, "board").code, 101);
  Report(streams, "report");
  EXPECT_EQ(raw.written[RawStreams::Error], "");
}

// After a stop, the line awaiting an answer is shown again from its start, up to the first
// 256 bytes of a longer one.
TEST(ConvertingStreamsTest, TheLineUnderWayIsShownAgainAfterAStop) {
  for (std::size_t length : {std::size_t{20}, std::size_t{300}}) {
    FakeRaw raw;
    raw.output_converted = true;
    raw.echoed = true;
    ConvertingStreams streams(raw);
    std::string line(length, 'a');
    OpenAndWrite(streams, raw, "board\r\n" + line);
    raw.written[RawStreams::Output].clear();
    raw.resumes = true;
    raw.input = "5";
    std::uint8_t buffer[16];
    std::size_t count = 0;
    ASSERT_FALSE(streams.Read(buffer, sizeof buffer, &count).failed());
    EXPECT_EQ(count, 1u);
    std::string shown = raw.written[RawStreams::Output];
    std::erase(shown, '[');
    std::erase(shown, ']');
    EXPECT_EQ(shown, "\r" + line.substr(0, 256)) << length;
  }
}

TEST(TerminalCursorTest, AtTheStartOfALineOnlyAfterALineFeed) {
  struct Case {
    std::vector<std::string> shown;  // in order
    bool at_line_start;
  };
  const Case cases[] = {
      {{}, true},
      {{"board\r\n"}, true},
      {{"board\r\n", "? "}, false},                    // a prompt
      {{"? ", "23\n"}, true},                          // the echo of a line typed
      {{"? ", ""}, false},                             // the end of input shows nothing
      {{"? ", "y\r"}, false},                          // a carriage return stays on the line
      {{"a\n", Hex("82")}, false},                     // a lead byte waiting for its pair
      {{"EInOutError ... \n", "message.\r\n"}, true},  // the report
  };
  for (const Case& c : cases) {
    TerminalCursor cursor;
    std::string all;
    for (const std::string& text : c.shown) {
      cursor.Shown(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
      all += "[" + expected::Escaped(text) + "]";
    }
    EXPECT_EQ(cursor.AtLineStart(), c.at_line_start) << all;
  }
}

}  // namespace

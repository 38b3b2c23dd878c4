// The console text operations: buffered output to standard output, the readers of standard
// input, and the one I/O status that every statement is tested against.
//
// A statement is a run of operations followed by one status test. Operations never look at
// the status before they work, so every step of a statement runs; a failing operation
// replaces the status with its own number, and the test after the statement raises
// IoError, which ends the program with the unhandled-error report.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/system.h"

// Raised by a status test that finds the status set; the report names it "EInOutError".
struct IoError {
  IoStatus status;
  const void* address;  // the code address of the failed status test
};

struct NumberRead {
  std::int32_t value;  // 0 when there was no token, or when the token was not a number
  bool found;          // false when the input ended (or failed) before a token
};

// What the text reader keeps of a line. The answer to the finish prompt is only ever
// compared with "y", so a line of any length is read in constant memory.
struct LineText {
  std::uint64_t length = 0;
  std::uint8_t first = 0;    // the first byte, when length > 0
  bool ended_first = false;  // the input ended (or a byte 26 came) before anything of the line

  bool Equals(char c) const { return length == 1 && first == static_cast<std::uint8_t>(c); }
};
// The console over a pair of streams, made afresh for each run: empty buffers, status 0,
// neither stream opened yet.
class Console {
 public:
  explicit Console(SystemStreams& streams) : streams_(streams) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // ---- The status --------------------------------------------------------------------------

  IoStatus CurrentStatus() const { return status_; }
  void SetStatus(IoStatus status) { status_ = status; }
  void ClearStatus() { status_ = IoStatus{}; }
  // The status test: raises IoError when the status is set.
  void TestStatus() const;

  // ---- Output ------------------------------------------------------------------------------

  void WriteText(std::string_view bytes);
  // `value` right-aligned in a field of `width`; a longer number is written whole.
  void WriteInt(long value, int width);
  // CR LF.
  void WriteLineEnd();
  // Ends an output statement: on a character device pending output is handed over now, so
  // that the text is on screen before the program waits. Then the status test.
  void EndStatement();
  // Hands over whatever is pending, whatever standard output is (at shutdown).
  void FlushOutput();
  // Before the report: on a character device pending output is handed over and the streams
  // start a new line where the terminal's cursor is not at the start of one. A file or a pipe
  // is left as it is, to the byte and to the hand-over.
  void StartLine();

  // ---- Input -------------------------------------------------------------------------------

  // True once the input has ended for good: a read delivered no bytes, or a byte 26 came.
  bool InputEnded() const { return input_ended_; }
  // The number reader: passes over control bytes and blanks, then converts one token of at
  // most 32 bytes. A token that is not a number sets status 106.
  NumberRead ReadNumber();
  // The line skipper: discards the input up to and including the next line end (CR LF, CR or
  // LF). Stops at once at a byte 26 or at the end of input.
  void SkipLine();
  // The text reader: the rest of the current line, without its line end, which stays unread.
  LineText ReadText();

 private:
  static constexpr std::size_t OutputBufferSize = 128;
  static constexpr std::size_t InputBlockSize = 128;

  bool OpenOutput();
  void HandOver();
  bool FillInput();
  int PeekByte();
  void ConsumeByte() { ++input_pos_; }

  SystemStreams& streams_;
  IoStatus status_;

  bool output_open_ = false;
  bool output_is_char_device_ = false;
  std::uint8_t output_[OutputBufferSize];
  std::size_t pending_ = 0;

  bool input_open_ = false;
  bool input_ended_ = false;
  // A CR ended the last line; one LF directly after it belongs to that line end. It is
  // dropped when the next byte is wanted rather than looked for at once, so that a CR at
  // the end of what has arrived never makes the program wait for more.
  bool drop_lf_ = false;
  std::uint8_t input_[InputBlockSize];
  std::size_t input_pos_ = 0;
  std::size_t input_len_ = 0;
};

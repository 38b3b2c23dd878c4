// The console text operations: buffered output to standard output, the readers of standard
// input, and the one I/O status that every statement is tested against.
//
// A statement is a run of operations followed by one status test. Operations never look at
// the status before they work, so every step of a statement runs; a failing operation
// replaces the status with its own number, and the test after the statement raises
// EInOutError, which ends the program with the unhandled-error report.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/system.h"

// Raised by a status test that finds the status set.
struct EInOutError {
  IoStatus status;
  const void* address;  // the code address of the failed status test
};

// Binds the console to a pair of streams and starts it afresh: empty buffers, status 0,
// neither stream opened yet.
void BindConsole(SystemStreams* streams);

// ---- The status ----------------------------------------------------------------------------

IoStatus CurrentStatus();
void SetStatus(IoStatus status);
void ClearStatus();
// The status test: raises EInOutError when the status is set.
void TestStatus();

// ---- Output --------------------------------------------------------------------------------

inline constexpr std::size_t OutputBufferSize = 128;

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

// ---- Input ---------------------------------------------------------------------------------

inline constexpr std::size_t InputBlockSize = 128;

// True once the input has ended for good: a read delivered no bytes, or a byte 26 came.
bool InputEnded();

struct NumberRead {
  std::int32_t value;  // 0 when there was no token, or when the token was not a number
  bool found;          // false when the input ended (or failed) before a token
};
// The number reader: passes over control bytes and blanks, then converts one token of at
// most 32 bytes. A token that is not a number sets status 106.
NumberRead ReadNumber();

// The line skipper: discards the input up to and including the next line end (CR LF, CR or
// LF). Stops at once at a byte 26 or at the end of input.
void SkipLine();

// What the text reader keeps of a line. The answer to the finish prompt is only ever
// compared with "y", so a line of any length is read in constant memory.
struct LineText {
  std::uint64_t length = 0;
  std::uint8_t first = 0;    // the first byte, when length > 0
  bool ended_first = false;  // the input ended (or a byte 26 came) before anything of the line

  bool Equals(char c) const { return length == 1 && first == static_cast<std::uint8_t>(c); }
};
// The text reader: the rest of the current line, without its line end, which stays unread.
LineText ReadText();

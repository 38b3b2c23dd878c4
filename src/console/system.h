// What the console layer needs of the system: the two standard streams as raw bytes, and
// the few facts about the running program that the error report shows. Each platform
// supplies its half in its own file (system-posix.cpp, system-win32.cpp, system-web.cpp); tests and
// the fuzzer supply byte sources and sinks of their own through the same interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "terminal/ambiguous_width.h"

// The console's I/O status. Zero while all is well; otherwise the number of the failure.
struct IoStatus {
  int code = 0;
  // A system error number that the report's message table does not describe. It is shown
  // as "I/O エラー (n)" with its own number, whatever that number means in the table.
  bool unlisted = false;

  bool failed() const { return code != 0; }
};

// Statuses the console itself sets.
inline constexpr IoStatus StatusReadPastEnd{100};
inline constexpr IoStatus StatusOutputNotOpen{103};
inline constexpr IoStatus StatusInputNotOpen{104};
inline constexpr IoStatus StatusNotANumber{106};

class SystemStreams {
 public:
  virtual ~SystemStreams() = default;

  // Opens standard input for reading. Fails with StatusInputNotOpen.
  virtual IoStatus OpenInput() = 0;
  // Opens standard output and tells whether it is a character device such as a console.
  // Fails with StatusOutputNotOpen.
  virtual IoStatus OpenOutput(bool* is_char_device) = 0;
  // Reads at most `capacity` bytes. A success with *count == 0 is the end of input, and so
  // is a read that finds the writing end of a pipe closed.
  virtual IoStatus Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count) = 0;
  // Writes all of `data` or fails; an interrupted or short write goes on.
  virtual IoStatus Write(const std::uint8_t* data, std::size_t size) = 0;
  // The last resort for the error report once standard output has failed. Best effort.
  virtual void WriteToErrorStream(const std::uint8_t* data, std::size_t size) = 0;
  // Starts a new line on a terminal whose text is converted, unless its cursor stands at
  // the start of one (see terminal/converting_stream.h). Files, pipes and terminals
  // that take the exact bytes get nothing, and neither do streams of tests.
  virtual IoStatus StartLine() { return {}; }
};

// ---- The platform half ---------------------------------------------------------------------

// The process's own standard input and output, made once by the entry point, with the
// player's word on how wide the terminal draws the characters of ambiguous width.
std::unique_ptr<SystemStreams> MakeStandardStreams(AmbiguousWidth ambiguous_width);

// Process-wide settings made once before anything runs (a broken pipe and the file-size
// limit must arrive as errors of the write, not as signals that kill the process).
void PrepareProcess();

// The running program's file name without its directory, in the bytes the report shows. It
// is looked up when the report needs it, without taking memory: the report may be about
// memory running out.
struct FileName {
  char bytes[4096];
  std::size_t size = 0;
  std::string_view view() const { return {bytes, size}; }
};
FileName ProgramFileName();

// The offset of a code address from the start of the program's loaded image.
std::uint32_t ImageOffset(const void* address);

// The standard streams as the console sees them, on every platform: exact bytes to files,
// pipes and terminals that decode Shift_JIS, converted text to a terminal that does not.
// Each platform supplies only its raw streams and its conversion (RawStreams below); what a
// converted terminal is given besides the text, a new line before the report and at the end
// when its cursor is not at the start of one, is decided here alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/system.h"
#include "terminal/terminal_text.h"

// What a platform supplies: its standard streams as raw bytes, and for each of output and
// error that is a terminal that does not decode Shift_JIS, a conversion on its way there.
class RawStreams {
 public:
  enum Stream { kOutput, kError };

  virtual ~RawStreams() = default;

  // Opens standard input. *echoed tells whether it is a terminal that shows what is typed
  // on it. Fails with kStatusInputNotOpen.
  virtual IoStatus OpenInput(bool* echoed) = 0;
  // Opens standard output; *is_char_device as for SystemStreams::OpenOutput, *converted
  // whether it takes converted text. Fails with kStatusOutputNotOpen.
  virtual IoStatus OpenOutput(bool* is_char_device, bool* converted) = 0;
  // As SystemStreams::Read.
  virtual IoStatus Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count) = 0;
  // Writes all of `data` to `stream` exactly as it is, or fails.
  virtual IoStatus WriteExact(Stream stream, const std::uint8_t* data, std::size_t size) = 0;
  // Whether standard error is a terminal that takes converted text; if it is, its
  // conversion starts afresh.
  virtual bool StartErrorConversion() = 0;
  // Converts a piece of at most kMaxPiece bytes for `stream` and writes the result. A lead
  // byte at the end of the piece waits for its trail byte in the next one.
  virtual IoStatus WriteConverted(Stream stream, const std::uint8_t* data, std::size_t size) = 0;
  // The text of `stream` has ended: a lead byte still waiting is written as U+FFFD.
  virtual IoStatus FinishConverted(Stream stream) = 0;
};

// Where a terminal's cursor stands, as far as the program can tell: at the start of a line
// once a line feed was the last thing shown there, whether the program wrote it or the
// terminal echoed it as the user pressed Enter. Nothing shown yet counts as the start of a
// line.
class TerminalCursor {
 public:
  // Text shown on the terminal, in the program's bytes or as the user typed it.
  void Shown(const std::uint8_t* data, std::size_t size) {
    if (size > 0) at_line_start_ = data[size - 1] == '\n';
  }
  bool AtLineStart() const { return at_line_start_; }

 private:
  bool at_line_start_ = true;
};

class ConvertingStreams final : public SystemStreams {
 public:
  explicit ConvertingStreams(RawStreams& raw) : raw_(raw) {}
  ConvertingStreams(const ConvertingStreams&) = delete;
  ConvertingStreams& operator=(const ConvertingStreams&) = delete;
  // A character cut short at the very end of the output is shown as U+FFFD; then a
  // converted terminal is left at the start of a line, for the shell's prompt.
  ~ConvertingStreams() override;

  IoStatus OpenInput() override;
  IoStatus OpenOutput(bool* is_char_device) override;
  IoStatus Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count) override;
  IoStatus Write(const std::uint8_t* data, std::size_t size) override;
  // The report comes here whole, so its conversion ends with it. On a converted terminal it
  // starts a line of its own: standard error is taken to be the terminal that the program's
  // input and output showed on.
  void WriteToErrorStream(const std::uint8_t* data, std::size_t size) override;
  IoStatus StartLine() override;

 private:
  IoStatus WritePieces(RawStreams::Stream stream, const std::uint8_t* data, std::size_t size);

  RawStreams& raw_;
  bool converting_ = false;    // standard output takes converted text
  bool input_echoed_ = false;  // standard input is a terminal that shows what is typed
  TerminalCursor cursor_;
};

// The standard streams as the console sees them, on every platform: exact bytes to files,
// pipes and terminals that decode Shift_JIS, converted text to a terminal that does not.
// Each platform supplies only its raw streams and its conversion (RawStreams below); what a
// converted terminal is given besides the text is decided here alone: a new line before the
// report, at the end, and before text written after input that left the cursor off the
// start of a line (a line ended by the end of input); a line typed before its prompt showed,
// shown again at the prompt where it plays; and the line awaiting an answer shown again when
// the program goes on after a stop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "console/system.h"
#include "terminal/terminal_text.h"

// What a read from a terminal is told and tells besides the bytes.
struct TypedInput {
  // Told: where the program's text left the cursor, in columns from the start of its line.
  int column = 0;
  // The bytes had been typed before the read began, before the program started or while it
  // wrote: the terminal showed them then, before the text written last (or they were
  // cleared away since). A converted terminal shows them again where they play.
  bool typed_earlier = false;
  // Nothing was read: the program was stopped (Ctrl-Z) and has gone on, and the terminal's
  // screen may have other text at the end. The line awaiting an answer is to be shown again;
  // the next read shows again what was being typed on it.
  bool resumed = false;
};

// What a platform supplies: its standard streams as raw bytes, and for each of output and
// error that is a terminal that does not decode Shift_JIS, a conversion on its way there.
class RawStreams {
 public:
  enum Stream { Output, Error };

  virtual ~RawStreams() = default;

  // Opens standard input. *echoed tells whether it is a terminal that shows what is typed
  // on it. Fails with StatusInputNotOpen.
  virtual IoStatus OpenInput(bool* echoed) = 0;
  // Opens standard output; *is_char_device as for SystemStreams::OpenOutput, *converted
  // whether it takes converted text. Fails with StatusOutputNotOpen.
  virtual IoStatus OpenOutput(bool* is_char_device, bool* converted) = 0;
  // As SystemStreams::Read, and *typed as above.
  virtual IoStatus Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count,
                        TypedInput* typed) = 0;
  // Writes all of `data` to `stream` exactly as it is, or fails.
  virtual IoStatus WriteExact(Stream stream, const std::uint8_t* data, std::size_t size) = 0;
  // Whether standard error is a terminal that takes converted text; if it is, its
  // conversion starts afresh.
  virtual bool StartErrorConversion() = 0;
  // Converts a piece of at most MaxPiece bytes for `stream` and writes the result. A lead
  // byte at the end of the piece waits for its trail byte in the next one.
  virtual IoStatus WriteConverted(Stream stream, const std::uint8_t* data, std::size_t size) = 0;
  // The text of `stream` has ended: a lead byte still waiting is written as U+FFFD.
  virtual IoStatus FinishConverted(Stream stream) = 0;
};

// Where a terminal's cursor stands, as far as the program can tell: at the start of a line
// once a line feed was the last thing shown there, whether the program wrote it or the
// terminal echoed it as the user pressed Enter; and how many columns from the start of that
// line, as many as the program's bytes there (each Shift_JIS byte takes a column on a
// terminal whose text is converted: the fillers see to that). Nothing shown yet counts as
// the start of a line.
class TerminalCursor {
 public:
  // Text shown on the terminal, in the program's bytes or as the user typed it.
  void Shown(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      column_ = data[i] == '\n' || data[i] == '\r' ? 0 : column_ + 1;
    }
    if (size > 0) at_line_start_ = data[size - 1] == '\n';
  }
  bool AtLineStart() const { return at_line_start_; }
  int Column() const { return column_; }

 private:
  bool at_line_start_ = true;
  int column_ = 0;
};

class ConvertingStreams final : public SystemStreams {
 public:
  explicit ConvertingStreams(RawStreams& raw) : raw_(raw) {}
  // The standard streams: the conversion owns its raw streams, which outlive it.
  explicit ConvertingStreams(std::unique_ptr<RawStreams> raw)
      : owned_(std::move(raw)), raw_(*owned_) {}
  ConvertingStreams(const ConvertingStreams&) = delete;
  ConvertingStreams& operator=(const ConvertingStreams&) = delete;
  // A character cut short at the very end of the output is shown as U+FFFD; then a
  // converted terminal is left at the start of a line, for the shell's prompt.
  ~ConvertingStreams() override;

  IoStatus OpenInput() override;
  IoStatus OpenOutput(bool* is_char_device) override;
  // On an echoing terminal the cursor follows what is typed, unless it was typed earlier.
  IoStatus Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count) override;
  IoStatus Write(const std::uint8_t* data, std::size_t size) override;
  // The report comes here whole, so its conversion ends with it. On a converted terminal it
  // starts a line of its own: standard error is taken to be the terminal that the program's
  // input and output showed on.
  void WriteToErrorStream(const std::uint8_t* data, std::size_t size) override;
  IoStatus StartLine() override;

 private:
  IoStatus WritePieces(RawStreams::Stream stream, const std::uint8_t* data, std::size_t size);
  // The program's text on the cursor's line, written again from the line's start.
  IoStatus ShowLineAgain();
  // What was typed, in the terminal's own encoding, shown as its echo would show it.
  IoStatus ShowTyped(const std::uint8_t* data, std::size_t size);

  std::unique_ptr<RawStreams> owned_;
  RawStreams& raw_;
  bool converting_ = false;    // standard output takes converted text
  bool input_echoed_ = false;  // standard input is a terminal that shows what is typed
  TerminalCursor cursor_;
  bool after_input_ = false;  // input was read on the echoing terminal since the last output
  // The program's text since the last line feed (its start, if it grows long): the prompt
  // that awaits an answer.
  std::string line_;
};

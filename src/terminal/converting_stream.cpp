// The standard streams on their way to a converting terminal: the text handed to the
// platform's conversion, and a new line started where the cursor stands after a prompt.
#include "terminal/converting_stream.h"

namespace {

// What starts a new line on a terminal: CR LF, like every line end the program writes.
constexpr std::uint8_t kNewLine[] = {'\r', '\n'};

}  // namespace

ConvertingStreams::~ConvertingStreams() {
  if (!converting_) return;
  if (raw_.FinishConverted(RawStreams::kOutput).failed()) return;
  StartLine();
}

IoStatus ConvertingStreams::OpenInput() {
  return raw_.OpenInput(&input_echoed_);
}

IoStatus ConvertingStreams::OpenOutput(bool* is_char_device) {
  return raw_.OpenOutput(is_char_device, &converting_);
}

IoStatus ConvertingStreams::Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count) {
  IoStatus status = raw_.Read(buffer, capacity, count);
  if (input_echoed_) cursor_.Shown(buffer, *count);
  return status;
}

IoStatus ConvertingStreams::Write(const std::uint8_t* data, std::size_t size) {
  if (!converting_) return raw_.WriteExact(RawStreams::kOutput, data, size);
  cursor_.Shown(data, size);
  return WritePieces(RawStreams::kOutput, data, size);
}

void ConvertingStreams::WriteToErrorStream(const std::uint8_t* data, std::size_t size) {
  if (!raw_.StartErrorConversion()) {
    raw_.WriteExact(RawStreams::kError, data, size);
    return;
  }
  if (!cursor_.AtLineStart() &&
      WritePieces(RawStreams::kError, kNewLine, sizeof kNewLine).failed()) {
    return;
  }
  cursor_.Shown(data, size);
  if (WritePieces(RawStreams::kError, data, size).failed()) return;
  raw_.FinishConverted(RawStreams::kError);
}

IoStatus ConvertingStreams::StartLine() {
  if (!converting_ || cursor_.AtLineStart()) return {};
  return Write(kNewLine, sizeof kNewLine);
}

IoStatus ConvertingStreams::WritePieces(RawStreams::Stream stream, const std::uint8_t* data,
                                        std::size_t size) {
  while (size > 0) {
    std::size_t piece = size < kMaxPiece ? size : kMaxPiece;
    IoStatus status = raw_.WriteConverted(stream, data, piece);
    if (status.failed()) return status;
    data += piece;
    size -= piece;
  }
  return {};
}

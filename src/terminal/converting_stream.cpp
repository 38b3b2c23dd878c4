// The standard streams on their way to a converting terminal: the text handed to the
// platform's conversion, and a new line started where the cursor stands after a prompt.
#include "terminal/converting_stream.h"

namespace {

// What starts a new line on a terminal: CR LF, like every line end the program writes.
constexpr std::uint8_t NewLine[] = {'\r', '\n'};
// The longest line kept to be shown again: the prompts are far shorter.
constexpr std::size_t MaxLineKept = 256;

}  // namespace

ConvertingStreams::~ConvertingStreams() {
  if (!converting_) return;
  if (raw_.FinishConverted(RawStreams::Output).failed()) return;
  StartLine();
}

IoStatus ConvertingStreams::OpenInput() {
  return raw_.OpenInput(&input_echoed_);
}

IoStatus ConvertingStreams::OpenOutput(bool* is_char_device) {
  return raw_.OpenOutput(is_char_device, &converting_);
}

IoStatus ConvertingStreams::Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count) {
  for (;;) {
    TypedInput typed;
    typed.column = cursor_.Column();
    IoStatus status = raw_.Read(buffer, capacity, count, &typed);
    if (typed.resumed && !status.failed()) {
      if (converting_) status = ShowLineAgain();
      if (!status.failed()) continue;
    }
    if (input_echoed_) {
      // What was typed earlier showed above, or was cleared away since: it shows again at the
      // prompt where it plays, on a converted terminal.
      if (typed.typed_earlier && converting_ && !status.failed())
        status = ShowTyped(buffer, *count);
      if (!typed.typed_earlier || converting_) cursor_.Shown(buffer, *count);
      after_input_ = true;
    }
    return status;
  }
}

IoStatus ConvertingStreams::Write(const std::uint8_t* data, std::size_t size) {
  if (!converting_) return raw_.WriteExact(RawStreams::Output, data, size);
  if (after_input_) {
    IoStatus status = StartLine();
    if (status.failed()) return status;
  }
  cursor_.Shown(data, size);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') {
      line_.clear();
    } else if (line_.size() < MaxLineKept) {
      line_.push_back(static_cast<char>(data[i]));
    }
  }
  return WritePieces(RawStreams::Output, data, size);
}

IoStatus ConvertingStreams::ShowTyped(const std::uint8_t* data, std::size_t size) {
  // As the terminal echoes: a control byte but the line's end and a tab as ^ and a letter,
  // so that a key that sends one (an arrow's escape) shows and does not act.
  std::string echo;
  for (std::size_t i = 0; i < size; ++i) {
    std::uint8_t byte = data[i];
    bool control = (byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F;
    if (control) echo.push_back('^');
    echo.push_back(static_cast<char>(control ? byte ^ 0x40 : byte));
  }
  return raw_.WriteExact(RawStreams::Output, reinterpret_cast<const std::uint8_t*>(echo.data()),
                         echo.size());
}

IoStatus ConvertingStreams::ShowLineAgain() {
  if (line_.empty()) return {};
  std::string again = "\r" + line_;
  return WritePieces(RawStreams::Output, reinterpret_cast<const std::uint8_t*>(again.data()),
                     again.size());
}

void ConvertingStreams::WriteToErrorStream(const std::uint8_t* data, std::size_t size) {
  if (!raw_.StartErrorConversion()) {
    raw_.WriteExact(RawStreams::Error, data, size);
    return;
  }
  if (!cursor_.AtLineStart() && WritePieces(RawStreams::Error, NewLine, sizeof NewLine).failed()) {
    return;
  }
  cursor_.Shown(data, size);
  if (WritePieces(RawStreams::Error, data, size).failed()) return;
  raw_.FinishConverted(RawStreams::Error);
}

IoStatus ConvertingStreams::StartLine() {
  after_input_ = false;
  if (!converting_ || cursor_.AtLineStart()) return {};
  return Write(NewLine, sizeof NewLine);
}

IoStatus ConvertingStreams::WritePieces(RawStreams::Stream stream, const std::uint8_t* data,
                                        std::size_t size) {
  while (size > 0) {
    std::size_t piece = size < MaxPiece ? size : MaxPiece;
    IoStatus status = raw_.WriteConverted(stream, data, piece);
    if (status.failed()) return status;
    data += piece;
    size -= piece;
  }
  return {};
}

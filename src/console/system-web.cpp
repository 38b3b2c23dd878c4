// The WebAssembly half of the system interface (Emscripten). The host, the page or the Node
// entry, supplies the three standard streams through the functions of web/host-library.js;
// a read waits for the host without blocking it (Asyncify), so the game's code stays as it
// is everywhere else.
#include <cstdint>

#include "console/system.h"
#include "console/web_terminal.h"

extern "C" {
// What a stream is: kFileOrPipe, kDevice or kTerminal; kMissing when there is none.
int ishioki_stream_kind(int fd);
// Waits for input and reads at most `capacity` bytes: their number, 0 at the end of input,
// or the system's error number negated.
int ishioki_read(std::uint8_t* buffer, unsigned capacity);
// Writes all of `data`: 0, or the system's error number.
int ishioki_write(int fd, const std::uint8_t* data, unsigned size);
}

namespace {

constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

enum StreamKind { kMissing = -1, kFileOrPipe = 0, kDevice = 1, kTerminal = 2 };

// The host's error numbers are Linux's (Node reports the system's own). As on POSIX, only
// those that mean what the table says take its numbers; every other one keeps its own
// number under "I/O エラー (n)".
IoStatus StatusOfError(int error) {
  switch (error) {
    case 2: return {2};     // ENOENT
    case 23:                // ENFILE
    case 24: return {4};    // EMFILE
    case 1:                 // EPERM
    case 13: return {5};    // EACCES
    case 28: return {101};  // ENOSPC
    default: return {error, true};
  }
}

IoStatus WriteRaw(int fd, const std::uint8_t* data, std::size_t size) {
  int error = ishioki_write(fd, data, static_cast<unsigned>(size));
  return error == 0 ? IoStatus{} : StatusOfError(error);
}

// Shift_JIS text to the terminal behind `fd` in UTF-8, piece by piece.
IoStatus WriteConverted(int fd, WebTerminal& terminal, const std::uint8_t* data, std::size_t size) {
  char utf8[WebTerminal::kMaxUtf8];
  while (size > 0) {
    std::size_t piece = size < WebTerminal::kMaxPiece ? size : WebTerminal::kMaxPiece;
    std::size_t length = terminal.Convert(data, piece, utf8);
    IoStatus status = WriteRaw(fd, reinterpret_cast<const std::uint8_t*>(utf8), length);
    if (status.failed()) return status;
    data += piece;
    size -= piece;
  }
  return {};
}

class WebStreams final : public SystemStreams {
 public:
  // A character cut short at the very end of the output is shown as U+FFFD; then the
  // terminal is left at the start of a line.
  ~WebStreams() override {
    if (!converting_) return;
    char utf8[WebTerminal::kMaxUtf8];
    std::size_t length = terminal_.Finish(utf8);
    if (WriteRaw(kStandardOutput, reinterpret_cast<const std::uint8_t*>(utf8), length).failed()) {
      return;
    }
    StartLine();
  }

  // A terminal shows what is typed on it, the page's as a console's does.
  IoStatus OpenInput() override {
    int kind = ishioki_stream_kind(0);
    if (kind == kMissing) return kStatusInputNotOpen;
    input_echoed_ = kind == kTerminal;
    return {};
  }

  // The page's terminal is a character device, as a console is: every statement reaches it
  // as it ends. A terminal gets the text converted; a file, a pipe and any other device the
  // exact bytes.
  IoStatus OpenOutput(bool* is_char_device) override {
    int kind = ishioki_stream_kind(kStandardOutput);
    if (kind == kMissing) return kStatusOutputNotOpen;
    *is_char_device = kind != kFileOrPipe;
    converting_ = kind == kTerminal;
    return {};
  }

  IoStatus Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count) override {
    int got = ishioki_read(buffer, static_cast<unsigned>(capacity));
    *count = got > 0 ? static_cast<std::size_t>(got) : 0;
    if (input_echoed_) cursor_.Shown(buffer, *count);
    return got < 0 ? StatusOfError(-got) : IoStatus{};
  }

  IoStatus Write(const std::uint8_t* data, std::size_t size) override {
    if (!converting_) return WriteRaw(kStandardOutput, data, size);
    cursor_.Shown(data, size);
    return WriteConverted(kStandardOutput, terminal_, data, size);
  }

  // The report comes here whole, so the conversion ends with it. On a terminal it starts a
  // line of its own; standard error is taken to be the terminal of the input and output.
  void WriteToErrorStream(const std::uint8_t* data, std::size_t size) override {
    if (ishioki_stream_kind(kStandardError) != kTerminal) {
      WriteRaw(kStandardError, data, size);
      return;
    }
    WebTerminal terminal;
    if (!cursor_.AtLineStart() &&
        WriteConverted(kStandardError, terminal, kNewLine, sizeof kNewLine).failed()) {
      return;
    }
    cursor_.Shown(data, size);
    if (WriteConverted(kStandardError, terminal, data, size).failed()) return;
    char utf8[WebTerminal::kMaxUtf8];
    std::size_t length = terminal.Finish(utf8);
    WriteRaw(kStandardError, reinterpret_cast<const std::uint8_t*>(utf8), length);
  }

  IoStatus StartLine() override {
    if (!converting_ || cursor_.AtLineStart()) return {};
    return Write(kNewLine, sizeof kNewLine);
  }

 private:
  bool converting_ = false;
  WebTerminal terminal_;
  bool input_echoed_ = false;  // standard input is a terminal that shows what is typed
  TerminalCursor cursor_;
};

}  // namespace

SystemStreams& StandardStreams() {
  static WebStreams streams;
  return streams;
}

// Nothing to prepare: the host turns a broken pipe into an error of the write.
void PrepareProcess() {}

// The program has no file of its own here, in the page least of all: it goes by its name.
std::string_view ProgramFileName() {
  return "ishioki";
}

// A code address here is already an offset into the program's image: the byte offset of
// the call in the WebAssembly module, as the engine's stack trace gives it.
std::uint32_t ImageOffset(const void* address) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}

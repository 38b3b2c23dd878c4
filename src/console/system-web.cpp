// The WebAssembly half of the system interface (Emscripten). The host, the page or the Node
// entry, supplies the three standard streams through the functions of web/host/host-library.js;
// a read waits for the host without blocking it (Asyncify), so the game's code stays as it
// is everywhere else.
#include <cstdint>
#include <string_view>

#include "console/linux_errors.h"
#include "console/system.h"
#include "terminal/ambiguous_width.h"
#include "terminal/converting_stream.h"
#include "terminal/unicode_terminal.h"

extern "C" {
// What a stream is: FileOrPipe, Device, Terminal or ShiftJisTerminal; Missing when
// there is none.
int ishioki_stream_kind(int fd);
// Waits for input and reads at most `capacity` bytes: their number, 0 at the end of input,
// or the system's error number negated.
int ishioki_read(std::uint8_t* buffer, unsigned capacity);
// Writes all of `data`: 0, or the system's error number.
int ishioki_write(int fd, const std::uint8_t* data, unsigned size);
// Writes the name of the program's own file, as the report shows it, to `name`: its size.
unsigned ishioki_program_file_name(char* name, unsigned capacity);
}

namespace {

constexpr int StandardOutput = 1;
constexpr int StandardError = 2;

enum StreamKind {
  Missing = -1,
  FileOrPipe = 0,
  Device = 1,
  Terminal = 2,
  ShiftJisTerminal = 3,  // a terminal that decodes Shift_JIS itself
  EucJpTerminal = 4,     // a terminal whose host writes the Shift_JIS text in EUC-JP
};

// Whether a stream of `kind` takes converted text, `terminal` made ready for it: a terminal
// that does not decode Shift_JIS; one whose host turns Shift_JIS into EUC-JP, which gets the
// exact bytes with the fillers of a UTF-8 terminal; and one that decodes Shift_JIS but is
// said to draw the characters of ambiguous width one column wide, which gets them too.
bool StartConversion(int kind, AmbiguousWidth width, WebTerminal* terminal) {
  *terminal = WebTerminal();
  bool shift_jis_with_fillers = kind == ShiftJisTerminal && width == AmbiguousWidth::Narrow;
  if (shift_jis_with_fillers || kind == EucJpTerminal) terminal->KeepShiftJis();
  // Only the player can say it: the host's terminal is not asked.
  if (width == AmbiguousWidth::Wide) terminal->DrawAmbiguousWide();
  return kind == Terminal || kind == EucJpTerminal || shift_jis_with_fillers;
}

// The host's error numbers are Linux's (Node reports the system's own).
IoStatus WriteRaw(int fd, const std::uint8_t* data, std::size_t size) {
  int error = ishioki_write(fd, data, static_cast<unsigned>(size));
  return error == 0 ? IoStatus{} : StatusOfLinuxError(error);
}

int Descriptor(RawStreams::Stream stream) {
  return stream == RawStreams::Output ? StandardOutput : StandardError;
}

class WebStreams final : public RawStreams {
 public:
  explicit WebStreams(AmbiguousWidth said) : said_(said) {}

  // A terminal shows what is typed on it, the page's as a console's does.
  IoStatus OpenInput(bool* echoed) override {
    int kind = ishioki_stream_kind(0);
    if (kind == Missing) return StatusInputNotOpen;
    *echoed = kind == Terminal || kind == ShiftJisTerminal || kind == EucJpTerminal;
    return {};
  }

  // The page's terminal is a character device, as a console is: every statement reaches it
  // as it ends. A terminal gets the text converted (see StartConversion); a file, a pipe and
  // any other device the exact bytes.
  IoStatus OpenOutput(bool* is_char_device, bool* converted) override {
    int kind = ishioki_stream_kind(StandardOutput);
    if (kind == Missing) return StatusOutputNotOpen;
    *is_char_device = kind != FileOrPipe;
    *converted = StartConversion(kind, said_, &terminals_[Output]);
    return {};
  }

  IoStatus Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count,
                TypedInput*) override {
    int got = ishioki_read(buffer, static_cast<unsigned>(capacity));
    *count = got > 0 ? static_cast<std::size_t>(got) : 0;
    return got < 0 ? StatusOfLinuxError(-got) : IoStatus{};
  }

  IoStatus WriteExact(Stream stream, const std::uint8_t* data, std::size_t size) override {
    return WriteRaw(Descriptor(stream), data, size);
  }

  bool StartErrorConversion() override {
    return StartConversion(ishioki_stream_kind(StandardError), said_, &terminals_[Error]);
  }

  IoStatus WriteConverted(Stream stream, const std::uint8_t* data, std::size_t size) override {
    char utf8[WebTerminal::MaxUnits];
    std::size_t length = terminals_[stream].Convert(data, size, utf8);
    return WriteRaw(Descriptor(stream), reinterpret_cast<const std::uint8_t*>(utf8), length);
  }

  IoStatus FinishConverted(Stream stream) override {
    char utf8[WebTerminal::MaxUnits];
    std::size_t length = terminals_[stream].Finish(utf8);
    return WriteRaw(Descriptor(stream), reinterpret_cast<const std::uint8_t*>(utf8), length);
  }

 private:
  AmbiguousWidth said_;
  WebTerminal terminals_[2];  // the conversion of output and of error
};

}  // namespace

std::unique_ptr<SystemStreams> MakeStandardStreams(AmbiguousWidth ambiguous_width) {
  return std::make_unique<ConvertingStreams>(std::make_unique<WebStreams>(ambiguous_width));
}

// Nothing to prepare: the host turns a broken pipe into an error of the write.
void PrepareProcess() {}

// The host names the file: the Node entry its own, the page none (then the program's name).
FileName ProgramFileName() {
  FileName name;
  name.size = ishioki_program_file_name(name.bytes, sizeof name.bytes);
  return name;
}

// A code address here is already an offset into the program's image: the byte offset of
// the call in the WebAssembly module, as the engine's stack trace gives it.
std::uint32_t ImageOffset(const void* address) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}

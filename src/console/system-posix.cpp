// The POSIX half of the system interface: file descriptors 0, 1 and 2.
#include <dlfcn.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

#include "console/linux_errors.h"
#include "console/system.h"
#include "terminal/answering_terminals.h"
#include "terminal/converting_stream.h"
#include "terminal/terminal_settings.h"
#include "terminal/utf8_terminal.h"
#include "terminal/width_question.h"

namespace {

// The error numbers are Linux's, as the table's mapping takes them.
static_assert(EPERM == linux_errors::Eperm && ENOENT == linux_errors::Enoent &&
              EACCES == linux_errors::Eacces && ENFILE == linux_errors::Enfile &&
              EMFILE == linux_errors::Emfile && ENOSPC == linux_errors::Enospc);

// Whether a read or write on `fd` that failed with errno is to be tried again: it was
// interrupted, or the descriptor is non-blocking (a non-blocking pipe, or a terminal that
// a crashed program left so) and not ready, and then this waits until it is, as a blocking
// one would have waited. `events` is POLLIN or POLLOUT.
bool TryAgain(int fd, short events) {
  if (errno == EINTR) return true;
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  pollfd ready{fd, events, 0};
  while (poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Writes all of `data` to `fd`, going on after an interrupted or short write.
IoStatus WriteAll(int fd, const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t put = write(fd, at, size);
    if (put < 0) {
      if (TryAgain(fd, POLLOUT)) continue;
      return StatusOfLinuxError(errno);
    }
    at += put;
    size -= static_cast<std::size_t>(put);
  }
  return {};
}

class PosixStreams final : public RawStreams {
 public:
  explicit PosixStreams(AmbiguousWidth said) : said_(said) {}

  IoStatus OpenInput(bool* echoed) override {
    struct stat info;
    if (fstat(STDIN_FILENO, &info) != 0) return StatusInputNotOpen;
    *echoed = question_.InputEchoed(STDIN_FILENO);
    return {};
  }

  // A terminal that does not decode Shift_JIS gets the text converted, and a Shift_JIS one
  // said to draw the characters of ambiguous width one column wide, or asked and answering
  // so, gets fillers; everything else gets the exact bytes. On a converted terminal the line
  // awaiting an answer is shown again when the program goes on after a stop.
  IoStatus OpenOutput(bool* is_char_device, bool* converted) override {
    struct stat info;
    if (fstat(STDOUT_FILENO, &info) != 0) return StatusOutputNotOpen;
    *is_char_device = S_ISCHR(info.st_mode);
    shift_jis_served_ = ShiftJisServed();
    if (*is_char_device) {
      terminals_[Output] = PosixTerminal::For(STDOUT_FILENO, shift_jis_served_);
    }
    *converted = terminals_[Output] != nullptr;
    if (!*converted) return {};
    WatchForResume();
    wide_ = AmbiguousCharactersAreWide();
    if (wide_) terminals_[Output]->DrawAmbiguousWide();
    return {};
  }

  IoStatus Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count,
                TypedInput* typed) override {
    for (;;) {
      ssize_t got = question_.Read(STDIN_FILENO, buffer, capacity, typed);
      // The terminal answered late, at the prompt: the boards from now on are drawn as it
      // draws them.
      if (question_.TakeLateWide()) terminals_[Output]->DrawAmbiguousWide();
      if (got >= 0) {
        *count = static_cast<std::size_t>(got);
        return {};
      }
      if (!TryAgain(STDIN_FILENO, POLLIN)) {
        *count = 0;
        return StatusOfLinuxError(errno);
      }
    }
  }

  IoStatus WriteExact(Stream stream, const std::uint8_t* data, std::size_t size) override {
    return WriteAll(Descriptor(stream), data, size);
  }

  // The report is drawn as the output was.
  bool StartErrorConversion() override {
    terminals_[Error] = PosixTerminal::For(STDERR_FILENO, shift_jis_served_);
    if (terminals_[Error] != nullptr && wide_) terminals_[Error]->DrawAmbiguousWide();
    return terminals_[Error] != nullptr;
  }

  IoStatus WriteConverted(Stream stream, const std::uint8_t* data, std::size_t size) override {
    char utf8[PosixTerminal::MaxUtf8];
    IoStatus status =
        WriteAll(Descriptor(stream), utf8, terminals_[stream]->Convert(data, size, utf8));
    question_.Wrote(STDIN_FILENO);
    return status;
  }

  IoStatus FinishConverted(Stream stream) override {
    char utf8[PosixTerminal::MaxUtf8];
    return WriteAll(Descriptor(stream), utf8, terminals_[stream]->Finish(utf8));
  }

 private:
  static int Descriptor(Stream stream) { return stream == Output ? STDOUT_FILENO : STDERR_FILENO; }

  // Whether a Shift_JIS terminal gets fillers where it draws the characters of ambiguous
  // width one column wide: the player said it does, or it is to be asked, which it is only
  // where its TERM names a terminal known to answer (one that never does would cost every
  // start the question's wait, and Shift_JIS consoles draw them two columns wide).
  bool ShiftJisServed() const {
    if (said_ == AmbiguousWidth::Narrow) return true;
    const char* term = std::getenv("TERM");
    return said_ == AmbiguousWidth::Ask && term != nullptr && TermAnswersCursorReports(term) &&
           WidthQuestion::CanAsk(STDIN_FILENO, STDOUT_FILENO);
  }

  // As the player said, or else as the terminal answers when it can be asked.
  bool AmbiguousCharactersAreWide() {
    AmbiguousWidth width = said_;
    if (width == AmbiguousWidth::Ask && WidthQuestion::CanAsk(STDIN_FILENO, STDOUT_FILENO)) {
      width = question_.Ask(STDIN_FILENO, STDOUT_FILENO, *terminals_[Output]);
    }
    return width == AmbiguousWidth::Wide;
  }

  AmbiguousWidth said_;
  // The conversion of each stream that is a terminal needing one.
  std::unique_ptr<PosixTerminal> terminals_[2];
  bool shift_jis_served_ = false;  // see ShiftJisServed
  bool wide_ = false;              // the terminal draws the characters of ambiguous width wide
  WidthQuestion question_;
};

}  // namespace

std::unique_ptr<SystemStreams> MakeStandardStreams(AmbiguousWidth ambiguous_width) {
  return std::make_unique<ConvertingStreams>(std::make_unique<PosixStreams>(ambiguous_width));
}

// A write to a pipe whose reader has gone, and a write beyond the file-size limit
// (ulimit -f), would end the process by a signal; ignored, each is an error of that write
// (EPIPE, EFBIG), and the program reports it like any other.
void PrepareProcess() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

// The file system's name is turned into Shift_JIS, so that the report is Shift_JIS
// throughout and a converting terminal shows the name as the file system has it.
FileName ProgramFileName() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  std::string_view full = length > 0 ? std::string_view(path, static_cast<std::size_t>(length))
                                     : std::string_view(program_invocation_name);
  std::size_t slash = full.rfind('/');
  std::string_view base = slash == std::string_view::npos ? full : full.substr(slash + 1);
  FileName name;
  name.size = ShiftJisOfFileName(base, name.bytes, sizeof name.bytes);
  return name;
}

std::uint32_t ImageOffset(const void* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fbase == nullptr) return 0;
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address) -
                                    reinterpret_cast<std::uintptr_t>(info.dli_fbase));
}

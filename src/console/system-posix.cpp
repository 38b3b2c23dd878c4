// The POSIX half of the system interface: file descriptors 0, 1 and 2.
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "console/system.h"

namespace {

// Keeps the table's words true here: only the error numbers that mean what the table says
// take its numbers; every other one keeps its own number under "I/O エラー (n)".
IoStatus StatusOfErrno(int error) {
  switch (error) {
    case ENOENT:
      return {2};
    case EMFILE:
    case ENFILE:
      return {4};
    case EACCES:
    case EPERM:
      return {5};
    case ENOSPC:
      return {101};
    default:
      return {error, true};
  }
}

class PosixStreams final : public SystemStreams {
 public:
  IoStatus OpenInput() override {
    struct stat info;
    if (fstat(STDIN_FILENO, &info) != 0) return kStatusInputNotOpen;
    return {};
  }

  IoStatus OpenOutput(bool* is_char_device) override {
    struct stat info;
    if (fstat(STDOUT_FILENO, &info) != 0) return kStatusOutputNotOpen;
    *is_char_device = S_ISCHR(info.st_mode);
    return {};
  }

  IoStatus Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count) override {
    for (;;) {
      ssize_t got = read(STDIN_FILENO, buffer, capacity);
      if (got >= 0) {
        *count = static_cast<std::size_t>(got);
        return {};
      }
      if (errno != EINTR) {
        *count = 0;
        return StatusOfErrno(errno);
      }
    }
  }

  IoStatus Write(const std::uint8_t* data, std::size_t size) override {
    while (size > 0) {
      ssize_t put = write(STDOUT_FILENO, data, size);
      if (put < 0) {
        if (errno == EINTR) continue;
        return StatusOfErrno(errno);
      }
      data += put;
      size -= static_cast<std::size_t>(put);
    }
    return {};
  }

  void WriteToErrorStream(const std::uint8_t* data, std::size_t size) override {
    while (size > 0) {
      ssize_t put = write(STDERR_FILENO, data, size);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return;
      data += put;
      size -= static_cast<std::size_t>(put);
    }
  }
};

}  // namespace

SystemStreams& StandardStreams() {
  static PosixStreams streams;
  return streams;
}

void PrepareProcess() {
  signal(SIGPIPE, SIG_IGN);
}

std::string_view ProgramFileName() {
  static char path[PATH_MAX];
  static std::string_view name;
  if (name.empty()) {
    ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    std::string_view full = length > 0 ? std::string_view(path, static_cast<std::size_t>(length))
                                       : std::string_view(program_invocation_name);
    std::size_t slash = full.rfind('/');
    name = slash == std::string_view::npos ? full : full.substr(slash + 1);
  }
  return name;
}

std::uint32_t ImageOffset(const void* address) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fbase == nullptr) return 0;
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address) -
                                    reinterpret_cast<std::uintptr_t>(info.dli_fbase));
}

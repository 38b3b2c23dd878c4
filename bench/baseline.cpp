// The floor the game is timed against: a program that makes only the game's reads and
// writes and nothing else. It reads standard input to its end in blocks of 128 bytes, as
// the game reads its input, and writes as many bytes as the game wrote in writes of 128
// bytes, the last one shorter, as the game's full output buffer leaves.
//
//   baseline <bytes to write> < input > output
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t Block = 128;

bool WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t put = write(STDOUT_FILENO, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <bytes to write> < input > output\n", argv[0]);
    return 2;
  }
  unsigned long long to_write = std::strtoull(argv[1], nullptr, 10);

  char input[Block];
  for (;;) {
    ssize_t got = read(STDIN_FILENO, input, sizeof input);
    if (got > 0) continue;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return 1;
    break;
  }

  char output[Block];
  std::memset(output, 'x', sizeof output);
  while (to_write > 0) {
    std::size_t size = to_write < Block ? static_cast<std::size_t>(to_write) : Block;
    if (!WriteAll(output, size)) return 1;
    to_write -= size;
  }
  return 0;
}

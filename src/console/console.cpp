// The console text operations over a SystemStreams.
#include "console/console.h"

#include <charconv>
#include <cstring>

namespace {

// ---- State ---------------------------------------------------------------------------------

struct Console {
  SystemStreams* streams = nullptr;
  IoStatus status;

  bool output_open = false;
  bool output_is_char_device = false;
  std::uint8_t output[OutputBufferSize];
  std::size_t pending = 0;

  bool input_open = false;
  bool input_ended = false;
  // A CR ended the last line; one LF directly after it belongs to that line end. It is
  // dropped when the next byte is wanted rather than looked for at once, so that a CR at
  // the end of what has arrived never makes the program wait for more.
  bool drop_lf = false;
  std::uint8_t input[InputBlockSize];
  std::size_t input_pos = 0;
  std::size_t input_len = 0;
};

Console the_console;

constexpr int NoByte = -1;
constexpr std::uint8_t CR = 13;
constexpr std::uint8_t LF = 10;
constexpr std::uint8_t EndOfFileMark = 26;  // Ctrl+Z ends the input for good

// ---- Output --------------------------------------------------------------------------------

bool OpenOutput() {
  if (!the_console.output_open) {
    IoStatus status = the_console.streams->OpenOutput(&the_console.output_is_char_device);
    if (status.failed()) {
      the_console.status = status;
      return false;
    }
    the_console.output_open = true;
  }
  return true;
}

// Hands the pending bytes to the system. Bytes that could not be written are gone; the
// status says so.
void HandOver() {
  if (the_console.pending == 0) return;
  IoStatus status = the_console.streams->Write(the_console.output, the_console.pending);
  the_console.pending = 0;
  if (status.failed()) the_console.status = status;
}

// ---- Input ---------------------------------------------------------------------------------

// Makes the next byte available, reading a block when needed. False at the end of input,
// or when the read failed (the status then says why).
bool FillInput() {
  Console& c = the_console;
  if (c.input_pos < c.input_len) return true;
  if (c.input_ended) return false;
  if (!c.input_open) {
    IoStatus status = c.streams->OpenInput();
    if (status.failed()) {
      c.status = status;
      return false;
    }
    c.input_open = true;
  }
  std::size_t count = 0;
  IoStatus status = c.streams->Read(c.input, InputBlockSize, &count);
  if (status.failed()) {
    c.status = status;
    return false;
  }
  if (count == 0) {
    c.input_ended = true;
    return false;
  }
  c.input_pos = 0;
  c.input_len = count;
  return true;
}

// The next byte without consuming it, or NoByte at the end of input (a byte 26 included).
int PeekByte() {
  Console& c = the_console;
  if (!FillInput()) return NoByte;
  if (c.drop_lf) {
    c.drop_lf = false;
    if (c.input[c.input_pos] == LF) {
      ++c.input_pos;
      if (!FillInput()) return NoByte;
    }
  }
  std::uint8_t byte = c.input[c.input_pos];
  if (byte == EndOfFileMark) {
    // Nothing after a byte 26 is ever read.
    c.input_ended = true;
    c.input_pos = c.input_len = 0;
    return NoByte;
  }
  return byte;
}

void ConsumeByte() {
  ++the_console.input_pos;
}

// ---- Number conversion ---------------------------------------------------------------------

int HexDigit(std::uint8_t byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

// "$", "x", "X", "0x" or "0X", then at most 8 significant hex digits as a 32-bit pattern.
bool ConvertHex(std::string_view digits, std::int32_t* value) {
  if (digits.empty()) return false;
  std::uint32_t bits = 0;
  int significant = 0;
  for (char ch : digits) {
    int digit = HexDigit(static_cast<std::uint8_t>(ch));
    if (digit < 0) return false;
    if (significant > 0 || digit != 0) ++significant;
    if (significant > 8) return false;
    bits = bits << 4 | static_cast<std::uint32_t>(digit);
  }
  *value = static_cast<std::int32_t>(bits);
  return true;
}

// An optional sign, then decimal digits, within the signed 32-bit range.
bool ConvertDecimal(std::string_view token, std::int32_t* value) {
  bool negative = false;
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) return false;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  for (char ch : token) {
    if (ch < '0' || ch > '9') return false;
    magnitude = magnitude * 10 + (ch - '0');
    if (magnitude > limit) return false;
  }
  *value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

bool ConvertToken(std::string_view token, std::int32_t* value) {
  if (token.starts_with("0x") || token.starts_with("0X")) return ConvertHex(token.substr(2), value);
  if (token[0] == '$' || token[0] == 'x' || token[0] == 'X')
    return ConvertHex(token.substr(1), value);
  return ConvertDecimal(token, value);
}

}  // namespace

void BindConsole(SystemStreams* streams) {
  the_console = Console{};
  the_console.streams = streams;
}

// ---- The status ----------------------------------------------------------------------------

IoStatus CurrentStatus() {
  return the_console.status;
}
void SetStatus(IoStatus status) {
  the_console.status = status;
}
void ClearStatus() {
  the_console.status = IoStatus{};
}

// Kept out of line so that its return address names the place of the statement it tests.
__attribute__((noinline)) void TestStatus() {
  if (the_console.status.failed())
    throw EInOutError{the_console.status, __builtin_return_address(0)};
}

// ---- Output --------------------------------------------------------------------------------

void WriteText(std::string_view bytes) {
  if (!OpenOutput()) return;
  Console& c = the_console;
  while (!bytes.empty()) {
    std::size_t room = OutputBufferSize - c.pending;
    std::size_t take = bytes.size() < room ? bytes.size() : room;
    std::memcpy(c.output + c.pending, bytes.data(), take);
    c.pending += take;
    bytes.remove_prefix(take);
    if (c.pending == OutputBufferSize) HandOver();
  }
}

void WriteInt(long value, int width) {
  char digits[24];  // a long, its sign included; std::to_chars never allocates
  auto size =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  for (std::size_t length = size; length < static_cast<std::size_t>(width); ++length) {
    WriteText(" ");
  }
  WriteText({digits, size});
}

void WriteLineEnd() {
  WriteText("\r\n");
}

__attribute__((noinline)) void EndStatement() {
  if (the_console.output_is_char_device) HandOver();
  if (the_console.status.failed())
    throw EInOutError{the_console.status, __builtin_return_address(0)};
}

void FlushOutput() {
  HandOver();
}

void StartLine() {
  Console& c = the_console;
  if (!c.output_open || !c.output_is_char_device) return;
  HandOver();
  IoStatus status = c.streams->StartLine();
  if (status.failed()) c.status = status;
}

// ---- Input ---------------------------------------------------------------------------------

bool InputEnded() {
  return the_console.input_ended;
}

NumberRead ReadNumber() {
  int byte = PeekByte();
  while (byte != NoByte && byte <= ' ') {
    ConsumeByte();
    byte = PeekByte();
  }
  if (byte == NoByte) return {0, false};

  char token[32];
  std::size_t length = 0;
  while (byte != NoByte && byte > ' ' && length < sizeof token) {
    token[length++] = static_cast<char>(byte);
    ConsumeByte();
    if (length < sizeof token) byte = PeekByte();
  }
  std::int32_t value = 0;
  if (!ConvertToken(std::string_view(token, length), &value)) {
    the_console.status = StatusNotANumber;
    return {0, true};
  }
  return {value, true};
}

void SkipLine() {
  for (;;) {
    int byte = PeekByte();
    if (byte == NoByte) return;
    ConsumeByte();
    if (byte == CR) {
      the_console.drop_lf = true;
      return;
    }
    if (byte == LF) return;
  }
}

LineText ReadText() {
  LineText text;
  for (;;) {
    int byte = PeekByte();
    if (byte == NoByte) {
      text.ended_first = text.length == 0 && the_console.input_ended;
      return text;
    }
    if (byte == CR || byte == LF) return text;
    ConsumeByte();
    if (text.length == 0) text.first = static_cast<std::uint8_t>(byte);
    ++text.length;
  }
}

// The console text operations over a SystemStreams.
#include "console/console.h"

#include <charconv>
#include <cstring>

namespace {

constexpr int NoByte = -1;
constexpr std::uint8_t CR = 13;
constexpr std::uint8_t LF = 10;
constexpr std::uint8_t EndOfFileMark = 26;  // Ctrl+Z ends the input for good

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

// ---- Output --------------------------------------------------------------------------------

bool Console::OpenOutput() {
  if (!output_open_) {
    IoStatus status = streams_.OpenOutput(&output_is_char_device_);
    if (status.failed()) {
      status_ = status;
      return false;
    }
    output_open_ = true;
  }
  return true;
}

// Hands the pending bytes to the system. Bytes that could not be written are gone; the
// status says so.
void Console::HandOver() {
  if (pending_ == 0) return;
  IoStatus status = streams_.Write(output_, pending_);
  pending_ = 0;
  if (status.failed()) status_ = status;
}

// ---- Input ---------------------------------------------------------------------------------

// Makes the next byte available, reading a block when needed. False at the end of input,
// or when the read failed (the status then says why).
bool Console::FillInput() {
  if (input_pos_ < input_len_) return true;
  if (input_ended_) return false;
  if (!input_open_) {
    IoStatus status = streams_.OpenInput();
    if (status.failed()) {
      status_ = status;
      return false;
    }
    input_open_ = true;
  }
  std::size_t count = 0;
  IoStatus status = streams_.Read(input_, InputBlockSize, &count);
  if (status.failed()) {
    status_ = status;
    return false;
  }
  if (count == 0) {
    input_ended_ = true;
    return false;
  }
  input_pos_ = 0;
  input_len_ = count;
  return true;
}

// The next byte without consuming it, or NoByte at the end of input (a byte 26 included).
int Console::PeekByte() {
  if (!FillInput()) return NoByte;
  if (drop_lf_) {
    drop_lf_ = false;
    if (input_[input_pos_] == LF) {
      ++input_pos_;
      if (!FillInput()) return NoByte;
    }
  }
  std::uint8_t byte = input_[input_pos_];
  if (byte == EndOfFileMark) {
    // Nothing after a byte 26 is ever read.
    input_ended_ = true;
    input_pos_ = input_len_ = 0;
    return NoByte;
  }
  return byte;
}

// Kept out of line so that its return address names the place of the statement it tests.
__attribute__((noinline)) void Console::TestStatus() const {
  if (status_.failed()) throw IoError{status_, __builtin_return_address(0)};
}

// ---- Output --------------------------------------------------------------------------------

void Console::WriteText(std::string_view bytes) {
  if (!OpenOutput()) return;
  while (!bytes.empty()) {
    std::size_t room = OutputBufferSize - pending_;
    std::size_t take = bytes.size() < room ? bytes.size() : room;
    std::memcpy(output_ + pending_, bytes.data(), take);
    pending_ += take;
    bytes.remove_prefix(take);
    if (pending_ == OutputBufferSize) HandOver();
  }
}

void Console::WriteInt(long value, int width) {
  char digits[24];  // a long, its sign included; std::to_chars never allocates
  auto size =
      static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  for (std::size_t length = size; length < static_cast<std::size_t>(width); ++length) {
    WriteText(" ");
  }
  WriteText({digits, size});
}

void Console::WriteLineEnd() {
  WriteText("\r\n");
}

__attribute__((noinline)) void Console::EndStatement() {
  if (output_is_char_device_) HandOver();
  if (status_.failed()) throw IoError{status_, __builtin_return_address(0)};
}

void Console::FlushOutput() {
  HandOver();
}

void Console::StartLine() {
  if (!output_open_ || !output_is_char_device_) return;
  HandOver();
  IoStatus status = streams_.StartLine();
  if (status.failed()) status_ = status;
}

// ---- Input ---------------------------------------------------------------------------------

NumberRead Console::ReadNumber() {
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
    status_ = StatusNotANumber;
    return {0, true};
  }
  return {value, true};
}

void Console::SkipLine() {
  for (;;) {
    int byte = PeekByte();
    if (byte == NoByte) return;
    ConsumeByte();
    if (byte == CR) {
      drop_lf_ = true;
      return;
    }
    if (byte == LF) return;
  }
}

LineText Console::ReadText() {
  LineText text;
  for (;;) {
    int byte = PeekByte();
    if (byte == NoByte) {
      text.ended_first = text.length == 0 && input_ended_;
      return text;
    }
    if (byte == CR || byte == LF) return text;
    ConsumeByte();
    if (text.length == 0) text.first = static_cast<std::uint8_t>(byte);
    ++text.length;
  }
}

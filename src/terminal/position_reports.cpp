// Picks the terminal's cursor reports out of the typed input, byte by byte, and hands
// everything else on as it came.
#include "terminal/position_reports.h"

#include <cstring>

namespace {

constexpr std::uint8_t Escape = 0x1B;

bool IsDigit(std::uint8_t byte) {
  return byte >= '0' && byte <= '9';
}

}  // namespace

std::size_t PositionReports::Take(const std::uint8_t* data, std::size_t size, std::uint8_t* out) {
  std::size_t written = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (awaited_ == 0 && phase_ == Phase::Typed) {
      out[written++] = data[i];
      continue;
    }
    written += Step(data[i], out + written);
  }
  return written;
}

std::size_t PositionReports::Release(std::uint8_t* out) {
  return Break(out);
}

std::size_t PositionReports::Break(std::uint8_t* out) {
  std::size_t size = held_size_;
  std::memcpy(out, held_, size);
  held_size_ = 0;
  phase_ = Phase::Typed;
  return size;
}

std::size_t PositionReports::Step(std::uint8_t next, std::uint8_t* out) {
  // A digit adds to the number under way, unless it already has all the digits it may have.
  auto add_digit = [&](int* number) {
    if (!IsDigit(next) || digits_ == MaxDigits) return false;
    *number = *number * 10 + (next - '0');
    ++digits_;
    return true;
  };
  bool goes_on = false;
  switch (phase_) {
    case Phase::Typed:
      if (next != Escape) {
        *out = next;
        return 1;
      }
      phase_ = Phase::Escape;
      goes_on = true;
      break;
    case Phase::Escape:
      goes_on = next == '[';
      phase_ = Phase::Bracket;
      current_ = {};
      digits_ = 0;
      break;
    case Phase::Bracket:
      goes_on = add_digit(&current_.row);
      phase_ = Phase::Row;
      break;
    case Phase::Row:
      goes_on = add_digit(&current_.row);
      if (!goes_on && next == ';' && digits_ > 0) {
        goes_on = true;
        phase_ = Phase::Semicolon;
        digits_ = 0;
      }
      break;
    case Phase::Semicolon:
      goes_on = add_digit(&current_.column);
      phase_ = Phase::Column;
      break;
    case Phase::Column:
      goes_on = add_digit(&current_.column);
      if (!goes_on && next == 'R' && digits_ > 0) {
        if (received_ < MaxReports) reports_[received_] = current_;
        ++received_;
        --awaited_;
        held_size_ = 0;
        phase_ = Phase::Typed;
        return 0;
      }
      break;
  }
  if (goes_on) {
    held_[held_size_++] = next;
    return 0;
  }
  // Not a report after all: what was held is typed input, and this byte starts afresh.
  std::size_t written = Break(out);
  if (awaited_ == 0) {
    out[written] = next;
    return written + 1;
  }
  return written + Step(next, out + written);
}

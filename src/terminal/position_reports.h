// The terminal's answers to "where is the cursor?" (ESC [ 6 n): each comes back among the
// typed input as ESC [ row ; column R. They are picked out of that input, and everything
// else, type-ahead included, is handed on as it was typed.
#pragma once

#include <cstddef>
#include <cstdint>

struct CursorPosition {
  int row = 0;
  int column = 0;
};

class PositionReports {
 public:
  // The longest start of a report held back: ESC [, four digits, ';' and four digits.
  static constexpr int MaxDigits = 4;
  static constexpr std::size_t MaxHeld = 2 + MaxDigits + 1 + MaxDigits;
  static constexpr int MaxReports = 2;

  // Expects `count` reports (at most MaxReports), counted afresh from the first. While none
  // is expected, the input goes through untouched.
  void Await(int count) {
    awaited_ = count;
    received_ = 0;
  }
  int Awaited() const { return awaited_; }
  // Whether anything is still to be picked out: a report awaited, or one under way.
  bool Pending() const { return awaited_ > 0 || held_size_ > 0; }

  // Takes `size` bytes that came from the terminal. Every byte that is not part of an
  // awaited report is written to `out`, which has room for size + MaxHeld bytes, and their
  // number is given. A report cut short at the end waits for its rest in the next call.
  std::size_t Take(const std::uint8_t* data, std::size_t size, std::uint8_t* out);
  // The input has ended: what was held back as the start of a report is written to `out`.
  std::size_t Release(std::uint8_t* out);

  int ReceivedCount() const { return received_; }
  const CursorPosition& Received(int index) const { return reports_[index]; }

 private:
  enum class Phase { Typed, Escape, Bracket, Row, Semicolon, Column };
  // Ends a sequence that turned out not to be a report: its bytes are typed input.
  std::size_t Break(std::uint8_t* out);
  // Feeds one byte while a report is expected or under way; gives the bytes written.
  std::size_t Step(std::uint8_t next, std::uint8_t* out);

  int awaited_ = 0;
  int received_ = 0;
  CursorPosition reports_[MaxReports];
  Phase phase_ = Phase::Typed;
  CursorPosition current_;
  int digits_ = 0;
  std::uint8_t held_[MaxHeld] = {};
  std::size_t held_size_ = 0;
};

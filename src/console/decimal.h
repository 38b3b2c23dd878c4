// A whole number's decimal digits, without leading zeros ("0" for zero), with "-" directly
// before the first digit when negative. Made in place, without the heap, so that the error
// report can use it when memory has run out.
#pragma once

#include <cstddef>
#include <string_view>

class Decimal {
 public:
  explicit Decimal(long long value) {
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    do {
      digits_[--start_] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits_[--start_] = '-';
  }

  std::string_view view() const { return {digits_ + start_, sizeof digits_ - start_}; }

 private:
  char digits_[24];
  std::size_t start_ = sizeof digits_;
};

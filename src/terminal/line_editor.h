// The terminal's line editing, done by the program for the moments when the terminal's own
// is off (while the terminal is asked how wide it draws a character, and until its answers
// are in): typed bytes are echoed and edited by the terminal's own erase, kill and
// word-erase characters, and handed on a line at a time, as the terminal would have done.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>

class LineEditor {
 public:
  // Edits by the characters and echo flags of `mode`, the terminal's settings for typing.
  explicit LineEditor(const termios& mode) : mode_(mode) {}

  // Takes a typed byte; what the terminal would show for it is added to *echo.
  void Type(std::uint8_t byte, std::string* echo);
  // The input has ended: the line under way is ended as it is, and an empty one ends the
  // input, as the end-of-file character does.
  void End();

  // Whether a line has been ended (Enter, or the end-of-file character): read it with Take.
  bool LineReady() const { return ready_ > 0 || ends_ > 0; }
  // Whether something is typed on a line not yet ended.
  bool LineUnderWay() const { return size_ > ready_; }
  // Hands on up to `capacity` bytes of ended lines, like read(2) from the terminal: 0 once
  // for the end-of-file character typed on an empty line.
  std::size_t Take(std::uint8_t* out, std::size_t capacity);

  // The longest line the terminal takes: further bytes are dropped until it ends.
  static constexpr std::size_t kMaxLine = 4095;

 private:
  bool Enabled(int index, std::uint8_t byte) const;
  // Removes the last character of the line under way and adds its wiping to *echo; false
  // when the line under way is empty.
  bool EraseLast(std::string* echo);
  void EchoByte(std::uint8_t byte, std::string* echo) const;
  void EndLine();

  termios mode_;
  std::uint8_t line_[2 * (kMaxLine + 1)] = {};  // ended lines, then the line under way
  std::size_t size_ = 0;
  std::size_t ready_ = 0;  // bytes of ended lines at the start of line_
  int ends_ = 0;           // end-of-file characters typed on an empty line, after ready_
};

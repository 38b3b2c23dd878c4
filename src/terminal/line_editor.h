// The terminal's line editing, done by the program for the moments when the terminal's own
// is off (while the terminal is asked how wide it draws a character, and until its answers
// are in): typed bytes are echoed and edited by the terminal's own erase, kill and
// word-erase characters, and handed on a line at a time, as the terminal would have done.
// Characters are taken whole, in the terminal's encoding, and wiped as wide as they show.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>

// One character of typed text: its bytes and the columns it takes on screen.
struct TypedCharacter {
  std::size_t size = 1;
  int columns = 1;
};

// How typed text is made of characters, in the terminal's encoding.
class TypedCharacters {
 public:
  // The first character of `bytes` (size > 0); a byte that starts no character, or one cut
  // short, is a character of its own one column wide.
  virtual TypedCharacter First(const std::uint8_t* bytes, std::size_t size) = 0;

 protected:
  ~TypedCharacters() = default;
};

class LineEditor {
 public:
  // Edits by the characters and echo flags of `mode`, the terminal's settings for typing,
  // and the characters of the terminal's encoding.
  LineEditor(const termios& mode, TypedCharacters& characters)
      : mode_(mode), characters_(&characters) {}

  // The cursor stands `column` columns from the start of its line (0 at the start), where
  // the line under way, or the next one, starts: a tab is wiped by the columns it took.
  void StartAt(int column) { start_column_ = column; }
  // Takes a typed byte; what the terminal would show for it is added to *echo.
  void Type(std::uint8_t byte, std::string* echo);
  // The input has ended: the line under way is ended as it is, and an empty one ends the
  // input, as the end-of-file character does.
  void End();

  // Adds the echo of the line under way, as typed, to *echo: to show it again.
  void EchoLineUnderWay(std::string* echo) const;

  // Whether a line has been ended (Enter, or the end-of-file character): read it with Take.
  bool LineReady() const { return ready_ > 0 || ends_ > 0; }
  // Whether something is typed on a line not yet ended.
  bool LineUnderWay() const { return size_ > ready_; }
  // Hands on up to `capacity` bytes of ended lines, like read(2) from the terminal: 0 once
  // for the end-of-file character typed on an empty line.
  std::size_t Take(std::uint8_t* out, std::size_t capacity);

  // The longest line the terminal takes: further bytes are dropped until it ends.
  static constexpr std::size_t MaxLine = 4095;

 private:
  bool Enabled(int index, std::uint8_t byte) const;
  // Removes the last character of the line under way and adds its wiping to *echo; false
  // when the line under way is empty.
  bool EraseLast(std::string* echo);
  // Whether a byte is shown as ^ and a letter.
  bool ShownAsCaret(std::uint8_t byte) const;
  void EchoByte(std::uint8_t byte, std::string* echo) const;
  void EndLine();

  termios mode_;
  TypedCharacters* characters_;
  std::uint8_t line_[2 * (MaxLine + 1)] = {};  // ended lines, then the line under way
  std::size_t size_ = 0;
  std::size_t ready_ = 0;  // bytes of ended lines at the start of line_
  int ends_ = 0;           // end-of-file characters typed on an empty line, after ready_
  int start_column_ = 0;   // where the line under way starts on screen
};

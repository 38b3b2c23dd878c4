// The program's own line editing while the terminal's is off: echo, erase, kill and
// word-erase by the terminal's characters, and whole lines handed on to the reader.
#include "terminal/line_editor.h"

#include <unistd.h>

#include <cstring>

namespace {

constexpr std::uint8_t Delete = 0x7F;
constexpr int TabStop = 8;

bool IsControl(std::uint8_t byte) {
  return byte < 0x20 || byte == Delete;
}

// What the word-erase character takes: letters, digits and '_', and the rest after them;
// every byte of a character beyond ASCII counts as a letter.
bool IsWordByte(std::uint8_t byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z') || byte == '_' || byte >= 0x80;
}

// The character of shown text at the start of `bytes`, which is not a control byte.
TypedCharacter ShownCharacter(const std::uint8_t* bytes, std::size_t size,
                              TypedCharacters& characters) {
  if (bytes[0] < 0x80) return {};
  return characters.First(bytes, size);
}

}  // namespace

bool LineEditor::Enabled(int index, std::uint8_t byte) const {
  return mode_.c_cc[index] != _POSIX_VDISABLE && mode_.c_cc[index] == byte;
}

void LineEditor::EchoByte(std::uint8_t byte, std::string* echo) const {
  if ((mode_.c_lflag & ECHO) == 0) return;
  if (ShownAsCaret(byte)) {
    echo->push_back('^');
    echo->push_back(static_cast<char>(byte ^ 0x40));
    return;
  }
  echo->push_back(static_cast<char>(byte));
}

bool LineEditor::ShownAsCaret(std::uint8_t byte) const {
  return (mode_.c_lflag & ECHOCTL) != 0 && IsControl(byte) && byte != '\t' && byte != '\n';
}

bool LineEditor::EraseLast(std::string* echo) {
  if (size_ == ready_) return false;
  // The characters of the line under way from its start, for where the last one starts and
  // how many columns it takes: a tab reaches the next tab stop, and a control byte shows as
  // two columns, or none.
  std::size_t last = ready_;
  int columns = 0;
  int column = start_column_;
  for (std::size_t at = ready_; at < size_;) {
    std::uint8_t byte = line_[at];
    TypedCharacter character;
    if (byte == '\t') {
      character.columns = TabStop - column % TabStop;
    } else if (IsControl(byte)) {
      character.columns = ShownAsCaret(byte) ? 2 : 0;
    } else {
      character = ShownCharacter(line_ + at, size_ - at, *characters_);
    }
    last = at;
    columns = character.columns;
    column += character.columns;
    at += character.size;
  }
  bool tab = line_[last] == '\t';
  size_ = last;
  // Without ECHOE the erase character itself is echoed instead.
  if ((mode_.c_lflag & (ECHO | ECHOE)) != (ECHO | ECHOE)) return true;
  // A tab wrote nothing over what it passed: the cursor only goes back.
  for (int i = 0; i < columns; ++i) echo->append(tab ? "\b" : "\b \b");
  return true;
}

void LineEditor::EndLine() {
  ready_ = size_;
  start_column_ = 0;  // the next line starts where the echo of this one's end left the cursor
}

void LineEditor::End() {
  if (size_ == ready_) ++ends_;
  EndLine();
}

void LineEditor::Type(std::uint8_t byte, std::string* echo) {
  bool extended = (mode_.c_lflag & IEXTEN) != 0;
  if (Enabled(VERASE, byte)) {
    bool erased = EraseLast(echo);
    if (erased && (mode_.c_lflag & ECHOE) == 0) EchoByte(byte, echo);
    return;
  }
  if (extended && Enabled(VWERASE, byte)) {
    // Blanks and signs back to the word, then the word.
    bool word = false;
    while (size_ > ready_) {
      bool word_byte = IsWordByte(line_[size_ - 1]);
      if (word && !word_byte) break;
      word |= word_byte;
      EraseLast(echo);
    }
    return;
  }
  if (Enabled(VKILL, byte)) {
    // With ECHOKE the line is wiped from the screen; otherwise the kill character shows,
    // followed by a new line with ECHOK.
    bool wipe = (mode_.c_lflag & (ECHOKE | ECHOE)) == (ECHOKE | ECHOE);
    std::string ignored;
    while (EraseLast(wipe ? echo : &ignored)) {
    }
    if (!wipe) {
      EchoByte(byte, echo);
      if ((mode_.c_lflag & ECHOK) != 0) EchoByte('\n', echo);
    }
    return;
  }
  if (Enabled(VEOF, byte)) {
    End();
    return;
  }
  bool line_end = byte == '\n' || Enabled(VEOL, byte) || (extended && Enabled(VEOL2, byte));
  if (size_ == sizeof line_ || (size_ - ready_ >= MaxLine && !line_end)) return;
  line_[size_++] = byte;
  if (line_end && (mode_.c_lflag & ECHONL) != 0 && (mode_.c_lflag & ECHO) == 0) {
    echo->push_back('\n');
  } else {
    EchoByte(byte, echo);
  }
  if (line_end) EndLine();
}

void LineEditor::EchoLineUnderWay(std::string* echo) const {
  for (std::size_t at = ready_; at < size_; ++at) EchoByte(line_[at], echo);
}

std::size_t LineEditor::Take(std::uint8_t* out, std::size_t capacity) {
  std::size_t size = ready_ < capacity ? ready_ : capacity;
  if (size == 0) {
    if (ends_ > 0) --ends_;
    return 0;
  }
  std::memcpy(out, line_, size);
  std::memmove(line_, line_ + size, size_ - size);
  size_ -= size;
  ready_ -= size;
  return size;
}

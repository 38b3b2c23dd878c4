// The program's own line editing while the terminal's is off: echo, erase, kill and
// word-erase by the terminal's characters, and whole lines handed on to the reader.
#include "terminal/line_editor.h"

#include <unistd.h>

#include <cstring>

namespace {

constexpr std::uint8_t kDelete = 0x7F;

bool IsControl(std::uint8_t byte) {
  return byte < 0x20 || byte == kDelete;
}

// A byte that continues a UTF-8 character rather than starting one.
bool IsContinuation(std::uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// What the word-erase character takes: letters, digits and '_', and the rest after them.
bool IsWordByte(std::uint8_t byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z') || byte == '_' || byte >= 0x80;
}

}  // namespace

bool LineEditor::Enabled(int index, std::uint8_t byte) const {
  return mode_.c_cc[index] != _POSIX_VDISABLE && mode_.c_cc[index] == byte;
}

void LineEditor::EchoByte(std::uint8_t byte, std::string* echo) const {
  if ((mode_.c_lflag & ECHO) == 0) return;
  if ((mode_.c_lflag & ECHOCTL) != 0 && IsControl(byte) && byte != '\t' && byte != '\n') {
    echo->push_back('^');
    echo->push_back(static_cast<char>(byte ^ 0x40));
    return;
  }
  echo->push_back(static_cast<char>(byte));
}

bool LineEditor::EraseLast(std::string* echo) {
  if (size_ == ready_) return false;
  std::size_t start = size_ - 1;
  if ((mode_.c_iflag & IUTF8) != 0) {
    while (start > ready_ && IsContinuation(line_[start])) --start;
  }
  std::uint8_t first = line_[start];
  size_ = start;
  // Without ECHOE the erase character itself is echoed instead.
  if ((mode_.c_lflag & (ECHO | ECHOE)) != (ECHO | ECHOE)) return true;
  int columns = (mode_.c_lflag & ECHOCTL) != 0 && IsControl(first) ? 2 : 1;
  for (int i = 0; i < columns; ++i) echo->append("\b \b");
  return true;
}

void LineEditor::EndLine() {
  ready_ = size_;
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
  if (size_ == sizeof line_ || (size_ - ready_ >= kMaxLine && !line_end)) return;
  line_[size_++] = byte;
  if (line_end && (mode_.c_lflag & ECHONL) != 0 && (mode_.c_lflag & ECHO) == 0) {
    echo->push_back('\n');
  } else {
    EchoByte(byte, echo);
  }
  if (line_end) EndLine();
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

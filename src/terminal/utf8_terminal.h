// A terminal that the program's exact bytes do not suit (POSIX): one that does not decode
// Shift_JIS, served in UTF-8, and one that does but draws the characters of ambiguous width
// one column wide, as the player has said, served the exact bytes with the fillers in
// Shift_JIS. Every character is decoded by the C library's iconv, and its width on screen is
// the C library's wcwidth in a UTF-8 locale, so that the fillers of terminal_text.h keep the
// columns in line.
#pragma once

#include <iconv.h>
#include <locale.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "terminal/terminal_text.h"

// Whether a character set, as the locale names it, is a Shift_JIS one ("SHIFT_JIS", "SJIS",
// "CP932", "WINDOWS-31J" ...), whatever its case and its '-' and '_'.
bool IsShiftJisCodeset(std::string_view name);

// The character set that a locale's name spells out (language_TERRITORY.codeset@modifier),
// or nothing when it names none (C, POSIX, ja_JP).
std::string_view CodesetOfLocaleName(std::string_view name);

class PosixTerminal : public CharacterConversion<PosixTerminal, char> {
 public:
  // The conversion for the terminal behind `fd`, or nullptr when it takes the exact bytes: a
  // file, a pipe, a character device that is not a terminal, or a terminal whose locale is a
  // Shift_JIS one, installed or not (then its name says so), unless `ambiguous_narrow` (the
  // player has said that the terminal draws the characters of ambiguous width one column
  // wide): that one gets the exact bytes with fillers. A locale that cannot tell (the C
  // locale, or one not installed whose name is not a Shift_JIS one) is taken as UTF-8 with the
  // widths of C.UTF-8.
  static std::unique_ptr<PosixTerminal> For(int fd, bool ambiguous_narrow);
  // The conversion for a terminal that follows the widths of the UTF-8 locale `name`;
  // nullptr when that locale or the conversion is missing.
  static std::unique_ptr<PosixTerminal> WithWidthsOf(const char* name);

  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;
  ~PosixTerminal();

  // A piece of kMaxPiece bytes becomes at most kMaxUtf8 bytes: no character grows beyond
  // four bytes, nor beyond seven with its filler, and the lead byte held from the piece
  // before may come first.
  static constexpr std::size_t kMaxUtf8 = 4 * (kMaxPiece + 1);

  // As CharacterConversion's, in the locale that the widths are taken from.
  std::size_t Convert(const std::uint8_t* data, std::size_t size, char* out);
  std::size_t Finish(char* out);

 private:
  friend class CharacterConversion<PosixTerminal, char>;
  PosixTerminal(iconv_t to_wide, locale_t widths) : to_wide_(to_wide), widths_(widths) {}
  static std::unique_ptr<PosixTerminal> WithWidthsOf(locale_t widths);
  char32_t Decode(const std::uint8_t* bytes, std::size_t size);
  int Columns(char32_t character);
  std::size_t Encode(char32_t character, char* out);

  iconv_t to_wide_;  // CP932 to wchar_t, which is the character's Unicode code point here
  locale_t widths_;  // a UTF-8 locale: the widths, and the encoding written
};

// A file name as the file system has it, in Shift_JIS like the rest of the report: decoded
// by the user's locale (as UTF-8 when it cannot tell) and converted with iconv; each
// character that Shift_JIS lacks becomes "?". Under a Shift_JIS locale, or when the C
// library cannot convert, the bytes stay as they are. Writes at most `capacity` bytes to
// `out` and gives their number; nothing is allocated on the heap, as the report of
// exhausted memory needs it.
std::size_t ShiftJisOfFileName(std::string_view name, char* out, std::size_t capacity);

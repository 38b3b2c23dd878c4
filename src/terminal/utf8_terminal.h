// A terminal that the program's exact bytes do not suit (POSIX): one that does not decode
// Shift_JIS, served in UTF-8, or in EUC-JP where its locale says so; and one that does decode
// Shift_JIS but may draw the characters of ambiguous width one column wide (the player says
// so, or it is asked), served the exact bytes with the fillers in Shift_JIS. Every character is
// converted by the C library's iconv, and its width on screen is the C library's wcwidth in a UTF-8
// locale (an EUC-JP terminal draws what it decodes as a UTF-8 one does), so that the fillers of
// terminal_text.h keep the columns in line. What is typed on the terminal is in its
// encoding too: the line editor takes its characters from here.
#pragma once

#include <iconv.h>
#include <locale.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "terminal/line_editor.h"
#include "terminal/terminal_text.h"

// Whether a character set, as the locale names it, is a Shift_JIS one ("SHIFT_JIS", "SJIS",
// "CP932", "WINDOWS-31J" ...), whatever its case and its '-' and '_'.
bool IsShiftJisCodeset(std::string_view name);
// The same for EUC-JP ("EUC-JP", "eucJP", "ujis", "EUC-JP-MS", "EUC-JISX0213" ...).
bool IsEucJpCodeset(std::string_view name);

// The character set that a locale's name spells out (language_TERRITORY.codeset@modifier),
// or nothing when it names none (C, POSIX, ja_JP).
std::string_view CodesetOfLocaleName(std::string_view name);

class PosixTerminal final : public CharacterConversion<PosixTerminal, char>,
                            public TypedCharacters {
 public:
  // The conversion for the terminal behind `fd`, or nullptr when it takes the exact bytes: a
  // file, a pipe, a character device that is not a terminal, or a terminal whose locale is a
  // Shift_JIS one, installed or not (then its name says so), unless `shift_jis_served` (the
  // player has said that the terminal draws the characters of ambiguous width one column
  // wide, or the terminal is to be asked): that one gets the exact bytes with fillers in
  // Shift_JIS, and none once it is known to draw them two columns wide (DrawAmbiguousWide);
  // the ● of the question and what is typed are Shift_JIS too. An EUC-JP locale, installed or not,
  // gets EUC-JP. A locale that cannot tell (the C locale, or one not installed whose name
  // says nothing of these) is taken as UTF-8 with the widths of C.UTF-8, and so is one of
  // any other character set.
  static std::unique_ptr<PosixTerminal> For(int fd, bool shift_jis_served);
  // The conversion for a terminal that follows the widths of the UTF-8 locale `name` and
  // takes the character set `codeset` ("UTF-8", "EUC-JP-MS"); nullptr when that locale or
  // the conversions are missing.
  static std::unique_ptr<PosixTerminal> WithWidthsOf(const char* name,
                                                     const char* codeset = "UTF-8");

  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;
  ~PosixTerminal();

  // A piece of MaxPiece bytes becomes at most MaxUtf8 bytes: no character grows beyond
  // four bytes, nor beyond seven with its filler, and the lead byte held from the piece
  // before may come first.
  static constexpr std::size_t MaxUtf8 = 4 * (MaxPiece + 1);

  // As CharacterConversion's, in the locale that the widths are taken from.
  std::size_t Convert(const std::uint8_t* data, std::size_t size, char* out);
  std::size_t Finish(char* out);

  // The bytes of a character in the terminal's encoding (the ● of the width question).
  std::string Encoded(char32_t character);
  // What is typed on the terminal, in its encoding.
  TypedCharacter First(const std::uint8_t* bytes, std::size_t size) override;

 private:
  friend class CharacterConversion<PosixTerminal, char>;
  PosixTerminal(iconv_t to_wide, iconv_t from_wide, iconv_t typed_to_wide, locale_t widths)
      : to_wide_(to_wide), from_wide_(from_wide), typed_to_wide_(typed_to_wide), widths_(widths) {}
  static std::unique_ptr<PosixTerminal> WithWidthsOf(locale_t widths, const char* codeset);
  char32_t Decode(const std::uint8_t* bytes, std::size_t size);
  int Columns(char32_t character);
  std::size_t Encode(char32_t character, char* out);

  iconv_t to_wide_;        // CP932 to wchar_t, which is the character's Unicode code point here
  iconv_t from_wide_;      // wchar_t to the terminal's encoding
  iconv_t typed_to_wide_;  // the terminal's encoding to wchar_t
  locale_t widths_;        // a UTF-8 locale: the widths
};

// A file name as the file system has it, in Shift_JIS like the rest of the report: decoded
// by the user's locale's character set (UTF-8 when it cannot tell, EUC-JP where it says so)
// and converted with iconv; each
// character that Shift_JIS lacks becomes "?". Under a Shift_JIS locale, or when the C
// library cannot convert, the bytes stay as they are. Writes at most `capacity` bytes to
// `out` and gives their number; nothing is allocated on the heap, as the report of
// exhausted memory needs it.
std::size_t ShiftJisOfFileName(std::string_view name, char* out, std::size_t capacity);

// The conversions for terminals that the program's exact bytes do not suit (POSIX; see
// utf8_terminal.h): which locale asks for which, each character converted by iconv, the
// widths from wcwidth in a UTF-8 locale, and the program's file name in Shift_JIS.
#include <langinfo.h>
#include <unistd.h>
#include <wchar.h>

#include <cstdlib>
#include <cstring>
#include <new>

#include "terminal/utf8_terminal.h"

namespace {

// Upper case without '-' and '_': the one spelling of a character set's name to compare.
bool SameCodeset(std::string_view name, std::string_view plain) {
  std::size_t matched = 0;
  for (char ch : name) {
    if (ch == '-' || ch == '_') continue;
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (matched == plain.size() || plain[matched] != ch) return false;
    ++matched;
  }
  return matched == plain.size();
}

bool IsUtf8Codeset(std::string_view name) {
  return SameCodeset(name, "UTF8");
}

// The name of the user's locale for the character set, as the C library picks it: the first
// of LC_ALL, LC_CTYPE and LANG that is set and not empty.
std::string_view CtypeLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

enum class Encoding { Utf8, EucJp, ShiftJis };

// What iconv calls the encoding of a UTF-8 or an EUC-JP terminal. EUC-JP is written as
// Microsoft's EUC-JP: the program's text is the same in both but for the wave of the prompt,
// which code page 932 decodes as U+FF5E. Microsoft's gives it A1 C1, the wave dash of every
// EUC-JP terminal; the C library's plain EUC-JP would give it a three-byte code of JIS X
// 0212, which few terminals show.
const char* IconvName(Encoding encoding) {
  return encoding == Encoding::EucJp ? "EUC-JP-MS" : "UTF-8";
}

// The user's locale as the terminal's: how its text is encoded, and the UTF-8 locale that
// tells how wide each character shows, the user's own when it is a UTF-8 one, otherwise
// C.UTF-8, because a locale of another kind (the C locale above all) cannot say. A locale
// that is not installed counts by its name: the user has said what the terminal is. The
// widths are nullptr when no UTF-8 locale can be had.
struct TerminalLocale {
  Encoding encoding = Encoding::Utf8;
  locale_t widths = nullptr;
};

TerminalLocale TerminalLocaleOfUser() {
  TerminalLocale terminal;
  locale_t user = newlocale(LC_CTYPE_MASK, "", nullptr);
  // Lives as long as `user`.
  std::string_view codeset =
      user != nullptr ? nl_langinfo_l(CODESET, user) : CodesetOfLocaleName(CtypeLocaleName());
  if (IsShiftJisCodeset(codeset)) terminal.encoding = Encoding::ShiftJis;
  if (IsEucJpCodeset(codeset)) terminal.encoding = Encoding::EucJp;
  if (user != nullptr && IsUtf8Codeset(codeset)) {
    terminal.widths = user;
    return terminal;
  }
  if (user != nullptr) freelocale(user);
  terminal.widths = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return terminal;
}

// Switches the calling thread to a locale for as long as it lives.
class LocaleScope {
 public:
  explicit LocaleScope(locale_t locale) : previous_(uselocale(locale)) {}
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
  ~LocaleScope() { uselocale(previous_); }

 private:
  locale_t previous_;
};

// Converts one whole character with iconv; false when the character set lacks it.
bool ConvertWithIconv(iconv_t cd, const void* in, std::size_t in_size, void* out,
                      std::size_t out_capacity, std::size_t* out_size) {
  char* in_at = static_cast<char*>(const_cast<void*>(in));
  char* out_at = static_cast<char*>(out);
  std::size_t in_left = in_size;
  std::size_t out_left = out_capacity;
  std::size_t result = iconv(cd, &in_at, &in_left, &out_at, &out_left);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);  // no state survives a failure
  *out_size = out_capacity - out_left;
  return result != static_cast<std::size_t>(-1) && in_left == 0;
}

// The first character of `bytes` decoded by `to_wide` (from some encoding to wchar_t): its
// code point, and its size in bytes; 0 when no character of up to four bytes starts there.
std::size_t DecodeFirst(iconv_t to_wide, const std::uint8_t* bytes, std::size_t size,
                        wchar_t* character) {
  for (std::size_t length = 1; length <= size && length <= 4; ++length) {
    wchar_t wide[2];
    std::size_t wide_size = 0;
    if (ConvertWithIconv(to_wide, bytes, length, wide, sizeof wide, &wide_size) &&
        wide_size == sizeof(wchar_t)) {
      *character = wide[0];
      return length;
    }
  }
  return 0;
}

}  // namespace

bool IsShiftJisCodeset(std::string_view name) {
  for (std::string_view plain :
       {"SHIFTJIS", "SJIS", "CP932", "MS932", "WINDOWS31J", "SHIFTJISX0213"}) {
    if (SameCodeset(name, plain)) return true;
  }
  return false;
}

bool IsEucJpCodeset(std::string_view name) {
  for (std::string_view plain : {"EUCJP", "UJIS", "EUCJPMS", "EUCJISX0213"}) {
    if (SameCodeset(name, plain)) return true;
  }
  return false;
}

std::string_view CodesetOfLocaleName(std::string_view name) {
  name = name.substr(0, name.find('@'));
  std::size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::unique_ptr<PosixTerminal> PosixTerminal::For(int fd, bool shift_jis_served) {
  if (isatty(fd) == 0) return nullptr;
  TerminalLocale terminal = TerminalLocaleOfUser();
  if (terminal.widths == nullptr) return nullptr;
  if (terminal.encoding != Encoding::ShiftJis) {
    return WithWidthsOf(terminal.widths, IconvName(terminal.encoding));
  }
  if (!shift_jis_served) {
    freelocale(terminal.widths);
    return nullptr;
  }
  // Code page 932, as the program's own text: the ● asked with, and what is typed.
  std::unique_ptr<PosixTerminal> kept = WithWidthsOf(terminal.widths, "CP932");
  if (kept != nullptr) kept->KeepShiftJis();
  return kept;
}

std::unique_ptr<PosixTerminal> PosixTerminal::WithWidthsOf(const char* name, const char* codeset) {
  locale_t widths = newlocale(LC_CTYPE_MASK, name, nullptr);
  if (widths == nullptr) return nullptr;
  if (!IsUtf8Codeset(nl_langinfo_l(CODESET, widths))) {
    freelocale(widths);
    return nullptr;
  }
  return WithWidthsOf(widths, codeset);
}

// Takes `widths` over. Nothing is thrown: without memory the text simply stays as it is.
std::unique_ptr<PosixTerminal> PosixTerminal::WithWidthsOf(locale_t widths, const char* codeset) {
  const iconv_t NoConversion = reinterpret_cast<iconv_t>(-1);
  iconv_t to_wide = iconv_open("WCHAR_T", "CP932");
  iconv_t from_wide = iconv_open(codeset, "WCHAR_T");
  iconv_t typed_to_wide = iconv_open("WCHAR_T", codeset);
  if (to_wide != NoConversion && from_wide != NoConversion && typed_to_wide != NoConversion) {
    PosixTerminal* terminal =
        new (std::nothrow) PosixTerminal(to_wide, from_wide, typed_to_wide, widths);
    if (terminal != nullptr) return std::unique_ptr<PosixTerminal>(terminal);
  }
  for (iconv_t cd : {to_wide, from_wide, typed_to_wide}) {
    if (cd != NoConversion) iconv_close(cd);
  }
  freelocale(widths);
  return nullptr;
}

PosixTerminal::~PosixTerminal() {
  iconv_close(to_wide_);
  iconv_close(from_wide_);
  iconv_close(typed_to_wide_);
  freelocale(widths_);
}

std::size_t PosixTerminal::Convert(const std::uint8_t* data, std::size_t size, char* out) {
  LocaleScope scope(widths_);
  return CharacterConversion::Convert(data, size, out);
}

std::size_t PosixTerminal::Finish(char* out) {
  LocaleScope scope(widths_);
  return CharacterConversion::Finish(out);
}

char32_t PosixTerminal::Decode(const std::uint8_t* bytes, std::size_t size) {
  wchar_t wide[2];
  std::size_t wide_size = 0;
  if (ConvertWithIconv(to_wide_, bytes, size, wide, sizeof wide, &wide_size) &&
      wide_size == sizeof(wchar_t)) {
    return static_cast<char32_t>(wide[0]);
  }
  return Replacement;
}

int PosixTerminal::Columns(char32_t character) {
  return wcwidth(static_cast<wchar_t>(character));
}

// The character in the terminal's encoding; U+FFFD where that lacks it, and "?" where it
// lacks that too (as EUC-JP does): one column, as U+FFFD is wide, followed by its filler.
std::size_t PosixTerminal::Encode(char32_t character, char* out) {
  wchar_t wide = static_cast<wchar_t>(character);
  std::size_t size = 0;
  if (ConvertWithIconv(from_wide_, &wide, sizeof wide, out, 4, &size)) return size;
  if (character != Replacement) return Encode(Replacement, out);
  out[0] = '?';
  return 1;
}

std::string PosixTerminal::Encoded(char32_t character) {
  char bytes[4];
  return std::string(bytes, Encode(character, bytes));
}

TypedCharacter PosixTerminal::First(const std::uint8_t* bytes, std::size_t size) {
  wchar_t character = 0;
  std::size_t length = DecodeFirst(typed_to_wide_, bytes, size, &character);
  if (length == 0) return {};
  LocaleScope scope(widths_);
  int columns = wcwidth(character);
  return {length, columns < 0 ? 1 : columns};
}

std::size_t ShiftJisOfFileName(std::string_view name, char* out, std::size_t capacity) {
  auto keep = [&] {
    std::size_t size = name.size() < capacity ? name.size() : capacity;
    std::memcpy(out, name.data(), size);
    return size;
  };
  TerminalLocale user = TerminalLocaleOfUser();
  if (user.widths != nullptr) freelocale(user.widths);
  if (user.encoding == Encoding::ShiftJis) return keep();
  const iconv_t NoConversion = reinterpret_cast<iconv_t>(-1);
  iconv_t to_wide = iconv_open("WCHAR_T", IconvName(user.encoding));
  iconv_t from_wide = iconv_open("CP932", "WCHAR_T");
  std::size_t written = 0;
  if (to_wide == NoConversion || from_wide == NoConversion) {
    written = keep();
  } else {
    auto bytes = reinterpret_cast<const std::uint8_t*>(name.data());
    for (std::size_t at = 0; at < name.size();) {
      wchar_t wide = 0;
      std::size_t length = DecodeFirst(to_wide, bytes + at, name.size() - at, &wide);
      char shift_jis[4];
      std::size_t size = 0;
      if (length == 0 ||
          !ConvertWithIconv(from_wide, &wide, sizeof wide, shift_jis, sizeof shift_jis, &size)) {
        shift_jis[0] = '?';
        size = 1;
      }
      if (written + size > capacity) break;
      std::memcpy(out + written, shift_jis, size);
      written += size;
      at += length == 0 ? 1 : length;
    }
  }
  for (iconv_t cd : {to_wide, from_wide}) {
    if (cd != NoConversion) iconv_close(cd);
  }
  return written;
}

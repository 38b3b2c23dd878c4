#include <langinfo.h>
#include <unistd.h>
#include <wchar.h>

#include <climits>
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

// The locale that tells how the user's text is encoded and how wide it shows: the user's
// own when it is a UTF-8 one, otherwise C.UTF-8, because a locale of another kind (the C
// locale above all) cannot say. nullptr, with *shift_jis set, when the user's locale is a
// Shift_JIS one, or names a Shift_JIS character set though it is not installed: the user
// has said what the terminal is.
locale_t Utf8LocaleOfUser(bool* shift_jis) {
  *shift_jis = false;
  locale_t user = newlocale(LC_CTYPE_MASK, "", nullptr);
  if (user != nullptr) {
    std::string_view codeset = nl_langinfo_l(CODESET, user);  // lives as long as `user`
    if (IsUtf8Codeset(codeset)) return user;
    *shift_jis = IsShiftJisCodeset(codeset);
    freelocale(user);
  } else {
    *shift_jis = IsShiftJisCodeset(CodesetOfLocaleName(CtypeLocaleName()));
  }
  if (*shift_jis) return nullptr;
  return newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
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

// The character in the encoding of the locale in use (UTF-8 here), U+FFFD if it has none.
std::size_t EncodeCharacter(char32_t character, char* out) {
  char bytes[MB_LEN_MAX];
  mbstate_t state{};
  std::size_t size = wcrtomb(bytes, static_cast<wchar_t>(character), &state);
  if (size == static_cast<std::size_t>(-1) || size > 4) {
    if (character == kReplacement) return 0;
    return EncodeCharacter(kReplacement, out);
  }
  std::memcpy(out, bytes, size);
  return size;
}

}  // namespace

bool IsShiftJisCodeset(std::string_view name) {
  for (std::string_view plain :
       {"SHIFTJIS", "SJIS", "CP932", "MS932", "WINDOWS31J", "SHIFTJISX0213"}) {
    if (SameCodeset(name, plain)) return true;
  }
  return false;
}

std::string_view CodesetOfLocaleName(std::string_view name) {
  name = name.substr(0, name.find('@'));
  std::size_t dot = name.find('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::unique_ptr<PosixTerminal> PosixTerminal::For(int fd, bool ambiguous_narrow) {
  if (isatty(fd) == 0) return nullptr;
  bool shift_jis = false;
  locale_t widths = Utf8LocaleOfUser(&shift_jis);
  if (widths != nullptr) return WithWidthsOf(widths);
  if (!shift_jis || !ambiguous_narrow) return nullptr;
  std::unique_ptr<PosixTerminal> terminal = WithWidthsOf("C.UTF-8");
  if (terminal != nullptr) terminal->KeepShiftJis();
  return terminal;
}

std::unique_ptr<PosixTerminal> PosixTerminal::WithWidthsOf(const char* name) {
  locale_t widths = newlocale(LC_CTYPE_MASK, name, nullptr);
  if (widths == nullptr) return nullptr;
  if (!IsUtf8Codeset(nl_langinfo_l(CODESET, widths))) {
    freelocale(widths);
    return nullptr;
  }
  return WithWidthsOf(widths);
}

// Takes `widths` over. Nothing is thrown: without memory the text simply stays as it is.
std::unique_ptr<PosixTerminal> PosixTerminal::WithWidthsOf(locale_t widths) {
  iconv_t to_wide = iconv_open("WCHAR_T", "CP932");
  if (to_wide != reinterpret_cast<iconv_t>(-1)) {
    PosixTerminal* terminal = new (std::nothrow) PosixTerminal(to_wide, widths);
    if (terminal != nullptr) return std::unique_ptr<PosixTerminal>(terminal);
    iconv_close(to_wide);
  }
  freelocale(widths);
  return nullptr;
}

PosixTerminal::~PosixTerminal() {
  iconv_close(to_wide_);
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
  return kReplacement;
}

int PosixTerminal::Columns(char32_t character) {
  return wcwidth(static_cast<wchar_t>(character));
}

std::size_t PosixTerminal::Encode(char32_t character, char* out) {
  return EncodeCharacter(character, out);
}

std::size_t ShiftJisOfFileName(std::string_view name, char* out, std::size_t capacity) {
  auto keep = [&] {
    std::size_t size = name.size() < capacity ? name.size() : capacity;
    std::memcpy(out, name.data(), size);
    return size;
  };
  bool shift_jis = false;
  locale_t decoding = Utf8LocaleOfUser(&shift_jis);
  if (decoding == nullptr) return keep();
  iconv_t from_wide = iconv_open("CP932", "WCHAR_T");
  if (from_wide == reinterpret_cast<iconv_t>(-1)) {
    freelocale(decoding);
    return keep();
  }

  std::size_t written = 0;
  {
    LocaleScope scope(decoding);
    mbstate_t state{};
    while (!name.empty()) {
      wchar_t wide = 0;
      std::size_t length = mbrtowc(&wide, name.data(), name.size(), &state);
      bool valid = length <= name.size();  // not an invalid byte, nor a character cut short
      if (!valid) state = mbstate_t{};
      if (!valid || length == 0) length = 1;
      char bytes[4];
      std::size_t size = 0;
      if (!valid || !ConvertWithIconv(from_wide, &wide, sizeof wide, bytes, sizeof bytes, &size)) {
        bytes[0] = '?';
        size = 1;
      }
      if (written + size > capacity) break;
      std::memcpy(out + written, bytes, size);
      written += size;
      name.remove_prefix(length);
    }
  }
  iconv_close(from_wide);
  freelocale(decoding);
  return written;
}

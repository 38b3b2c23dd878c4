// The Windows half of the system interface: the process's standard handles, read and written
// as raw bytes with ReadFile and WriteFile (no text-mode translation anywhere), except for a
// console that does not show text by code page 932, which is written in UTF-16.
#include <windows.h>

#include <cstdint>

#include "console/system.h"
#include "terminal/ambiguous_width.h"
#include "terminal/converting_stream.h"
#include "terminal/unicode_terminal.h"

namespace {

// Keeps the table's words true here: Windows error numbers 2 to 5 are the table's own
// (file not found, path not found, too many open files, access denied); a full disk is 101;
// every other error keeps its own number under "I/O エラー (n)".
IoStatus StatusOfError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_ACCESS_DENIED: return {static_cast<int>(error)};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return {101};
    default: return {static_cast<int>(error), true};
  }
}

// A standard handle that can be used: present, and of a kind the system can tell.
// GetFileType gives FILE_TYPE_UNKNOWN both for a kind it cannot tell and for a handle that
// is not valid; only GetLastError tells a real unknown kind from a failure, and either way
// the stream cannot be used as the console expects.
bool UsableHandle(DWORD which, HANDLE* handle, DWORD* type) {
  *handle = GetStdHandle(which);
  if (*handle == nullptr || *handle == INVALID_HANDLE_VALUE) return false;
  *type = GetFileType(*handle);
  return *type != FILE_TYPE_UNKNOWN;
}

// Writes all of `size` units through `write_some` (WriteFile, or WriteConsoleW), which
// writes at most `chunk` of them and tells how many it wrote; a short write goes on with the
// rest.
template <typename Unit, typename WriteSome>
DWORD WriteAll(const Unit* data, std::size_t size, WriteSome write_some) {
  while (size > 0) {
    DWORD chunk = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
    DWORD put = 0;
    if (!write_some(data, chunk, &put)) return GetLastError();
    if (put == 0) return ERROR_WRITE_FAULT;  // no progress: never spin
    data += put;
    size -= put;
  }
  return ERROR_SUCCESS;
}

// The exact bytes.
DWORD WriteAll(HANDLE handle, const std::uint8_t* data, std::size_t size) {
  return WriteAll(data, size, [handle](const std::uint8_t* at, DWORD chunk, DWORD* put) {
    return WriteFile(handle, at, chunk, put, nullptr);
  });
}

// A console whose output code page is not 932 would show the Shift_JIS bytes as other
// characters: it gets the text in UTF-16. Everything else, a console on code page 932
// included, gets the exact bytes.
bool NeedsUtf16(HANDLE handle) {
  DWORD mode = 0;
  return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) &&
         GetConsoleOutputCP() != 932;
}

// UTF-16 text to the console behind `handle`.
DWORD WriteAllWide(HANDLE handle, const wchar_t* text, std::size_t size) {
  return WriteAll(text, size, [handle](const wchar_t* at, DWORD chunk, DWORD* put) {
    return WriteConsoleW(handle, at, chunk, put, nullptr);
  });
}

// Whether what is typed on the console behind `handle` shows on it as it is typed.
bool EchoesInput(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) && (mode & ENABLE_ECHO_INPUT) != 0;
}

IoStatus StatusOfResult(DWORD error) {
  return error == ERROR_SUCCESS ? IoStatus{} : StatusOfError(error);
}

class Win32Streams final : public RawStreams {
 public:
  explicit Win32Streams(AmbiguousWidth said) : said_(said) {}

  IoStatus OpenInput(bool* echoed) override {
    DWORD type = 0;
    if (!UsableHandle(STD_INPUT_HANDLE, &input_, &type)) return StatusInputNotOpen;
    *echoed = EchoesInput(input_);
    return {};
  }

  IoStatus OpenOutput(bool* is_char_device, bool* converted) override {
    DWORD type = 0;
    if (!UsableHandle(STD_OUTPUT_HANDLE, &handles_[Output], &type)) return StatusOutputNotOpen;
    *is_char_device = type == FILE_TYPE_CHAR;
    *converted = NeedsUtf16(handles_[Output]);
    consoles_[Output] = WideConsole();
    // Only the player can say it: the console is not asked (see the README).
    if (said_ == AmbiguousWidth::Wide) consoles_[Output].DrawAmbiguousWide();
    return {};
  }

  IoStatus Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count,
                TypedInput*) override {
    DWORD want = capacity > MAXDWORD ? MAXDWORD : static_cast<DWORD>(capacity);
    DWORD got = 0;
    *count = 0;
    if (!ReadFile(input_, buffer, want, &got, nullptr)) {
      DWORD error = GetLastError();
      // The writing end of a pipe has closed: that is the end of input, not a failure.
      if (error == ERROR_BROKEN_PIPE) return {};
      return StatusOfError(error);
    }
    *count = got;
    return {};
  }

  // Standard error is looked up when the report comes, as it may be missing.
  IoStatus WriteExact(Stream stream, const std::uint8_t* data, std::size_t size) override {
    HANDLE handle = stream == Output ? handles_[Output] : GetStdHandle(STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return StatusOutputNotOpen;
    return StatusOfResult(WriteAll(handle, data, size));
  }

  bool StartErrorConversion() override {
    handles_[Error] = GetStdHandle(STD_ERROR_HANDLE);
    if (handles_[Error] == nullptr || handles_[Error] == INVALID_HANDLE_VALUE) return false;
    consoles_[Error] = WideConsole();
    return NeedsUtf16(handles_[Error]);
  }

  IoStatus WriteConverted(Stream stream, const std::uint8_t* data, std::size_t size) override {
    wchar_t wide[WideConsole::MaxUnits];
    std::size_t units = consoles_[stream].Convert(data, size, wide);
    return StatusOfResult(WriteAllWide(handles_[stream], wide, units));
  }

  IoStatus FinishConverted(Stream stream) override {
    wchar_t wide[WideConsole::MaxUnits];
    std::size_t units = consoles_[stream].Finish(wide);
    return StatusOfResult(WriteAllWide(handles_[stream], wide, units));
  }

 private:
  AmbiguousWidth said_;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE handles_[2] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE};  // output, error
  WideConsole consoles_[2];  // the conversion of each, when it is a console that takes UTF-16
};

}  // namespace

std::unique_ptr<SystemStreams> MakeStandardStreams(AmbiguousWidth ambiguous_width) {
  return std::make_unique<ConvertingStreams>(std::make_unique<Win32Streams>(ambiguous_width));
}

// A console program: a failure is reported as text on the console, never in a dialog box
// that would wait for a click nobody makes.
void PrepareProcess() {
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
}

// The module's file name in the console's code page 932, as the report shows it; a character
// that code page lacks becomes "?", never a look-alike.
FileName ProgramFileName() {
  wchar_t path[32768];
  DWORD length = GetModuleFileNameW(nullptr, path, sizeof path / sizeof path[0]);
  const wchar_t* base = path;
  for (DWORD i = 0; i < length; ++i) {
    if (path[i] == L'\\' || path[i] == L'/') base = path + i + 1;
  }
  int wide_length = static_cast<int>(path + length - base);
  FileName name;
  int size = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, base, wide_length, name.bytes,
                                 static_cast<int>(sizeof name.bytes), "?", nullptr);
  name.size = size > 0 ? static_cast<std::size_t>(size) : 0;
  return name;
}

std::uint32_t ImageOffset(const void* address) {
  auto base = reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr));
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address) - base);
}

// The Windows half of the system interface over real handles: the standard handles are
// swapped for pipes and files for the length of a test.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "console/system.h"

namespace {

// Puts `handle` in place of a standard handle and puts the old one back afterwards.
class StdHandleSwap {
 public:
  StdHandleSwap(DWORD which, HANDLE handle) : which_(which), saved_(GetStdHandle(which)) {
    SetStdHandle(which, handle);
  }
  ~StdHandleSwap() { SetStdHandle(which_, saved_); }

 private:
  DWORD which_;
  HANDLE saved_;
};

struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  Pipe() { EXPECT_TRUE(CreatePipe(&read, &write, nullptr, 0)); }
  ~Pipe() {
    if (read != nullptr) CloseHandle(read);
    if (write != nullptr) CloseHandle(write);
  }
};

std::string TempFilePath(const char* name) {
  char dir[MAX_PATH];
  GetTempPathA(sizeof dir, dir);
  return std::string(dir) + name;
}

const auto* Bytes(const char* text) {
  return reinterpret_cast<const std::uint8_t*>(text);
}

TEST(Win32Streams, MissingStandardHandlesCannotBeOpened) {
  for (HANDLE missing : {static_cast<HANDLE>(nullptr), INVALID_HANDLE_VALUE}) {
    StdHandleSwap in(STD_INPUT_HANDLE, missing);
    StdHandleSwap out(STD_OUTPUT_HANDLE, missing);
    bool is_char_device = true;
    std::unique_ptr<SystemStreams> streams = MakeStandardStreams(AmbiguousWidth::Ask);
    EXPECT_EQ(streams->OpenInput().code, 104);
    EXPECT_EQ(streams->OpenOutput(&is_char_device).code, 103);
  }
}

// Bytes come through untranslated, CR, LF and byte 26 included, and a pipe whose writing end
// has closed is the end of input, not a failure.
TEST(Win32Streams, ReadsAPipeAsRawBytesUntilItsWriterCloses) {
  Pipe pipe;
  const char sent[] = "23\r\n\n\x1a\x82\xa0";
  DWORD put = 0;
  ASSERT_TRUE(WriteFile(pipe.write, sent, sizeof sent - 1, &put, nullptr));
  CloseHandle(pipe.write);
  pipe.write = nullptr;

  StdHandleSwap in(STD_INPUT_HANDLE, pipe.read);
  std::unique_ptr<SystemStreams> standard = MakeStandardStreams(AmbiguousWidth::Ask);
  SystemStreams& streams = *standard;
  ASSERT_FALSE(streams.OpenInput().failed());
  std::uint8_t buffer[128];
  std::size_t count = 0;
  ASSERT_FALSE(streams.Read(buffer, sizeof buffer, &count).failed());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), count), std::string(sent));

  IoStatus status = streams.Read(buffer, sizeof buffer, &count);
  EXPECT_FALSE(status.failed()) << status.code;
  EXPECT_EQ(count, 0u);
}

// A file is no character device, and what is written reaches it byte for byte: no LF grows
// into CR LF.
TEST(Win32Streams, WritesAFileUntranslated) {
  std::string path = TempFilePath("ishioki_win32_streams.out");
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    StdHandleSwap out(STD_OUTPUT_HANDLE, file);
    bool is_char_device = true;
    std::unique_ptr<SystemStreams> streams = MakeStandardStreams(AmbiguousWidth::Ask);
    ASSERT_FALSE(streams->OpenOutput(&is_char_device).failed());
    EXPECT_FALSE(is_char_device);
    EXPECT_FALSE(streams->Write(Bytes("a\nb\r\n\x1a"), 6).failed());
  }
  char back[16];
  DWORD got = 0;
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  ASSERT_TRUE(ReadFile(file, back, sizeof back, &got, nullptr));
  EXPECT_EQ(std::string(back, got), std::string("a\nb\r\n\x1a"));
  CloseHandle(file);
}

// Windows' own numbers 2 to 5 mean what the report's table says; others keep their number
// and are marked as not the table's.
TEST(Win32Streams, FailuresCarryTheSystemsErrorNumber) {
  Pipe pipe;
  {
    // The reading end of a pipe cannot be written: access denied, 5.
    StdHandleSwap out(STD_OUTPUT_HANDLE, pipe.read);
    bool is_char_device = false;
    std::unique_ptr<SystemStreams> streams = MakeStandardStreams(AmbiguousWidth::Ask);
    ASSERT_FALSE(streams->OpenOutput(&is_char_device).failed());
    IoStatus status = streams->Write(Bytes("x"), 1);
    EXPECT_EQ(status.code, 5);
    EXPECT_FALSE(status.unlisted);
  }
  {
    // Nobody reads the pipe any more: ERROR_NO_DATA (232), not one of the table's.
    CloseHandle(pipe.read);
    pipe.read = nullptr;
    StdHandleSwap out(STD_OUTPUT_HANDLE, pipe.write);
    bool is_char_device = false;
    std::unique_ptr<SystemStreams> streams = MakeStandardStreams(AmbiguousWidth::Ask);
    ASSERT_FALSE(streams->OpenOutput(&is_char_device).failed());
    IoStatus status = streams->Write(Bytes("x"), 1);
    EXPECT_TRUE(status.failed());
    EXPECT_TRUE(status.unlisted) << status.code;
  }
}

TEST(Win32Program, NamesTheModuleWithoutItsDirectory) {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring full(path, length);
  std::string base;  // the test program's name is ASCII
  for (wchar_t ch : full.substr(full.find_last_of(L"\\/") + 1)) base += static_cast<char>(ch);
  EXPECT_EQ(ProgramFileName().view(), base);
  EXPECT_EQ(ProgramFileName().view().find('\\'), std::string_view::npos);
}

// The offset of a code address lies inside the program's image, past its headers.
TEST(Win32Program, OffsetsAreFromTheImageBase) {
  auto* base = reinterpret_cast<const std::uint8_t*>(GetModuleHandleW(nullptr));
  auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
  std::uint32_t offset = ImageOffset(reinterpret_cast<const void*>(&ProgramFileName));
  EXPECT_GE(offset, headers->OptionalHeader.SizeOfHeaders);
  EXPECT_LT(offset, headers->OptionalHeader.SizeOfImage);
  EXPECT_EQ(ImageOffset(base + 0x1234), 0x1234u);
}

}  // namespace

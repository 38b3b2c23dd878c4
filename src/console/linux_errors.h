// The I/O status of a Linux error number, for the two builds whose system is Linux: the
// native POSIX program, and the WebAssembly build, whose host (Node, or the page) reports
// Linux's numbers whatever the WebAssembly C library numbers its own.
#pragma once

#include "console/system.h"

// Linux's numbers for the errors the report's table describes.
namespace linux_errors {
inline constexpr int Eperm = 1;
inline constexpr int Enoent = 2;
inline constexpr int Eacces = 13;
inline constexpr int Enfile = 23;
inline constexpr int Emfile = 24;
inline constexpr int Enospc = 28;
}  // namespace linux_errors

// Keeps the table's words true: only the error numbers that mean what the table says take
// its numbers (a file not found 2, too many open files 4, access denied 5, the disk full
// 101); every other one keeps its own number under "I/O エラー (n)", the read error EIO (5)
// included, which is not a denied access.
IoStatus StatusOfLinuxError(int error);

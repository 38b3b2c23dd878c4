// Linux's error numbers as I/O statuses, shared by the native and the WebAssembly build.
#include "console/linux_errors.h"

IoStatus StatusOfLinuxError(int error) {
  using namespace linux_errors;
  switch (error) {
    case Enoent: return {2};
    case Emfile:
    case Enfile: return {4};
    case Eacces:
    case Eperm: return {5};
    case Enospc: return {101};
    default: return {error, true};
  }
}

// Linux's error numbers as I/O statuses, shared by the native and the WebAssembly build.
#include "console/linux_errors.h"

IoStatus StatusOfLinuxError(int error) {
  using namespace linux_errors;
  switch (error) {
    case kENOENT: return {2};
    case kEMFILE:
    case kENFILE: return {4};
    case kEACCES:
    case kEPERM: return {5};
    case kENOSPC: return {101};
    default: return {error, true};
  }
}

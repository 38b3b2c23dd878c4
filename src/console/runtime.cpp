#include "console/runtime.h"

#include <new>

#include "console/console.h"
#include "console/report.h"
#include "texts.h"

namespace {

__attribute__((noinline)) const void* CallerAddress() { return __builtin_return_address(0); }

// The last write of pending output. Lost output is never a success: a failure here is
// reported like any other.
__attribute__((noinline)) void ShutDown() {
  FlushOutput();
  TestStatus();
}

// The report goes out through the same buffer as all other text, in one statement, and is
// handed over with everything still pending. When standard output cannot take it, it goes
// to standard error instead, so that it is never lost without a trace.
int EndWithReport(SystemStreams& streams, std::string_view kind, std::string_view message,
                  const void* address) {
  Report report = FormatReport(kind, ProgramFileName(), ImageOffset(address), message);
  ClearStatus();
  WriteText(report.view());
  FlushOutput();
  if (CurrentStatus().failed()) {
    streams.WriteToErrorStream(reinterpret_cast<const std::uint8_t*>(report.bytes), report.size);
  }
  return 1;
}

}  // namespace

int RunConsoleProgram(SystemStreams& streams, void (*program)()) {
  BindConsole(&streams);
  try {
    program();
    ShutDown();
  } catch (const EInOutError& error) {
    return EndWithReport(streams, "EInOutError", MessageOfStatus(error.status).view(),
                         error.address);
  } catch (const std::bad_alloc&) {
    return EndWithReport(streams, "EOutOfMemory", texts::kOutOfMemory, CallerAddress());
  }
  return 0;
}

// The program's frame: the console bound to the streams, the game run inside it, pending
// output written at the end, and an error that escapes the game turned into the report.
#include "console/runtime.h"

#include <new>

#include "console/console.h"
#include "console/report.h"
#include "texts.h"

namespace {

__attribute__((noinline)) const void* CallerAddress() {
  return __builtin_return_address(0);
}

Report MakeReport(std::string_view kind, std::string_view message, const void* address) {
  return FormatReport(kind, ProgramFileName().view(), ImageOffset(address), message);
}

void WriteToErrorStream(SystemStreams& streams, const Report& report) {
  streams.WriteToErrorStream(reinterpret_cast<const std::uint8_t*>(report.bytes), report.size);
}

// The report goes out through the same buffer as all other text, in one statement, and is
// handed over with everything still pending; on a terminal it starts a line of its own. When
// standard output cannot take it, it goes to standard error instead, so that it is never
// lost without a trace.
int EndWithReport(Console& console, SystemStreams& streams, const Report& report) {
  console.ClearStatus();
  console.StartLine();
  console.WriteText(report.view());
  console.FlushOutput();
  if (console.CurrentStatus().failed()) WriteToErrorStream(streams, report);
  return 1;
}

}  // namespace

int RunConsoleProgram(SystemStreams& streams, const std::function<void(Console&)>& program) {
  Console console(streams);
  try {
    program(console);
  } catch (const IoError& error) {
    return EndWithReport(
        console, streams,
        MakeReport("EInOutError", MessageOfStatus(error.status).view(), error.address));
  } catch (const std::bad_alloc&) {
    return EndWithReport(console, streams,
                         MakeReport("EOutOfMemory", texts::OutOfMemory, CallerAddress()));
  }
  // The last write of pending output. Lost output is never a success: when it fails, the
  // report goes to standard error, since standard output has just failed.
  console.FlushOutput();
  if (console.CurrentStatus().failed()) {
    WriteToErrorStream(streams,
                       MakeReport("EInOutError", MessageOfStatus(console.CurrentStatus()).view(),
                                  CallerAddress()));
    return 1;
  }
  return 0;
}

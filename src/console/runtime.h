// What the runtime does around the program: binds the console to the streams, runs the
// program, writes pending output at shutdown, and turns an error nobody caught into the
// unhandled-error report and exit status 1.
#pragma once

#include <functional>

#include "console/console.h"
#include "console/system.h"

// Runs `program` with a console of its own over `streams` and gives the process's exit
// status: 0 when it returned and all output was written, 1 after the unhandled-error report.
int RunConsoleProgram(SystemStreams& streams, const std::function<void(Console&)>& program);

// After an error report: a window that closes with the program would take the report away
// unread, so there the program waits for a key before it ends. Everywhere else it ends at
// once, and nothing is written but the report.
#pragma once

#include "console/system.h"

// Whether the report is held on screen: only in a window that closes with the program, and
// only when standard input and output both are that window (a pipe or a file on either
// side belongs to another program, which must never wait for a key nobody is asked for).
// Such a window is said by `asked` (--hold-report: the desktop entry opens a terminal window
// for the game alone), or seen on Windows, where a console program started by a double-click
// is its console's only process (`console_processes` 1). Started from a shell, or by any
// other console program, it shares the console, which stays open (2 or more); 0 is no
// console at all, as elsewhere.
bool HoldsReport(bool asked, unsigned long console_processes, bool input_is_window,
                 bool output_is_window);

// Once the program has ended with a report: where HoldsReport says so, writes "何かキーを
// 押すと閉じます。" through `streams` and waits for a key, on the window alone; keys typed before
// do not answer it. Each platform supplies it in its own file; the web build never holds.
void HoldReportOnScreen(SystemStreams& streams, bool asked);

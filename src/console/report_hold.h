// After an error report: a console window that closes with the program would take the report
// away unread, so there the program waits for a key before it ends. Everywhere else it ends at
// once, and nothing is written but the report.
#pragma once

// Whether the report is held on screen. A console program started by a double-click has a
// console window of its own, which closes when the program ends: it is then the console's
// only process. Started from a shell, or by any other console program, it shares the console,
// which stays open (the count is 2 or more); 0 is no console at all. Only when standard input
// and output both are that console: a pipe or a file on either side belongs to another
// program, which must never wait for a key nobody is asked for.
bool HoldsReport(unsigned long console_processes, bool input_is_console, bool output_is_console);

// Once the program has ended with a report: asks for a key and waits for it where
// HoldsReport says so (on Windows), on the console alone. Elsewhere nothing.
void HoldReportOnScreen();

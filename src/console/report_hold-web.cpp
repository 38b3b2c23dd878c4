// The web build's half: the page keeps the transcript on screen after the program ends, and
// under Node the terminal belongs to the shell that started it. Nothing is ever held.
#include "console/report_hold.h"

void HoldReportOnScreen(SystemStreams&, bool) {}

// The rule of when the report is held, the same for every platform's half.
#include "console/report_hold.h"

bool HoldsReport(bool asked, unsigned long console_processes, bool input_is_window,
                 bool output_is_window) {
  return (asked || console_processes == 1) && input_is_window && output_is_window;
}

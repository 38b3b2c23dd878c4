#include "console/report_hold.h"

bool HoldsReport(unsigned long console_processes, bool input_is_console, bool output_is_console) {
  return console_processes == 1 && input_is_console && output_is_console;
}

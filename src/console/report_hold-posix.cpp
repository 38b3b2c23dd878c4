// A terminal is not closed by the program's end here: the report stays where it was shown.
#include "console/report_hold.h"

void HoldReportOnScreen() {}

// The Windows half: the console's process count, and a key read from the console itself.
#include <windows.h>

#include <cstdint>

#include "console/report_hold.h"
#include "console/system.h"
#include "texts.h"

namespace {

bool IsConsole(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// A key pressed; Shift, Ctrl and Alt alone are not taken for one.
bool IsKeyPress(const INPUT_RECORD& record) {
  if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) return false;
  WORD key = record.Event.KeyEvent.wVirtualKeyCode;
  return key != VK_SHIFT && key != VK_CONTROL && key != VK_MENU;
}

}  // namespace

void HoldReportOnScreen(SystemStreams& streams, bool asked) {
  DWORD processes[2];
  DWORD count = GetConsoleProcessList(processes, 2);
  if (!HoldsReport(asked, count, IsConsole(STD_INPUT_HANDLE), IsConsole(STD_OUTPUT_HANDLE))) {
    return;
  }
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  // Through the same stream as the report: the exact bytes on code page 932, UTF-16 on any
  // other.
  streams.Write(reinterpret_cast<const std::uint8_t*>(texts::PressAnyKey.data()),
                texts::PressAnyKey.size());
  // Keys typed before the question do not answer it.
  FlushConsoleInputBuffer(input);
  INPUT_RECORD record;
  DWORD read = 0;
  while (ReadConsoleInputW(input, &record, 1, &read)) {
    if (read == 1 && IsKeyPress(record)) break;
  }
}

// The unhandled-error report: the text that ends the program after an error nobody caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/system.h"

// The message that the report shows for a status.
struct StatusMessage {
  char bytes[48];
  std::size_t size;
  std::string_view view() const { return {bytes, size}; }
};
StatusMessage MessageOfStatus(IoStatus status);

// The report is cut at this many bytes before its closing line end.
inline constexpr std::size_t ReportLimit = 1023;

struct Report {
  char bytes[ReportLimit + 2];
  std::size_t size;
  std::string_view view() const { return {bytes, size}; }
};

// "<kind>がモジュール <module> の <offset> で発生しました。" LF "<message>" and a full stop,
// cut at 1,023 bytes, then CR LF.
Report FormatReport(std::string_view kind, std::string_view module, std::uint32_t offset,
                    std::string_view message);

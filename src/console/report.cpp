// The report's message for a status and its layout, as the program writes it when an error
// ends it.
#include "console/report.h"

#include <charconv>

#include "texts.h"

namespace {

struct Builder {
  char* out;
  std::size_t size;
  std::size_t limit;

  void Add(std::string_view text) {
    for (char ch : text) {
      if (size == limit) return;
      out[size++] = ch;
    }
  }
};

// The table's message for a status, or nothing when the table does not list it.
std::string_view ListedMessage(IoStatus status) {
  if (status.unlisted) return {};
  switch (status.code) {
    case 2: return texts::kFileNotFound;
    case 3: return texts::kInvalidFileName;
    case 4: return texts::kTooManyOpenFiles;
    case 5: return texts::kAccessDenied;
    case 100: return texts::kReadPastEnd;
    case 101: return texts::kDiskFull;
    case 106: return texts::kNotANumber;
    default: return {};
  }
}

}  // namespace

StatusMessage MessageOfStatus(IoStatus status) {
  StatusMessage message{};
  Builder b{message.bytes, 0, sizeof message.bytes};
  std::string_view listed = ListedMessage(status);
  if (!listed.empty()) {
    b.Add(listed);
  } else {
    b.Add(texts::kIoErrorOpen);
    char digits[12];  // an int, its sign included; std::to_chars never allocates
    char* end = std::to_chars(digits, digits + sizeof digits, status.code).ptr;
    b.Add({digits, static_cast<std::size_t>(end - digits)});
    b.Add(texts::kIoErrorClose);
  }
  message.size = b.size;
  return message;
}

Report FormatReport(std::string_view kind, std::string_view module, std::uint32_t offset,
                    std::string_view message) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  char address[8];
  for (int i = 7; i >= 0; --i, offset >>= 4) address[i] = kHex[offset & 15];

  Report report{};
  Builder b{report.bytes, 0, kReportLimit};
  b.Add(kind);
  b.Add(texts::kReportModule);
  b.Add(module);
  b.Add(texts::kReportAt);
  b.Add(std::string_view(address, sizeof address));
  b.Add(texts::kReportOccurred);
  b.Add("\n");
  b.Add(message);
  if (!message.empty() && message.back() != '.') b.Add(".");
  b.limit = sizeof report.bytes;
  b.Add("\r\n");
  report.size = b.size;
  return report;
}

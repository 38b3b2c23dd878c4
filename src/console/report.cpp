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
    case 2: return texts::FileNotFound;
    case 3: return texts::InvalidFileName;
    case 4: return texts::TooManyOpenFiles;
    case 5: return texts::AccessDenied;
    case 100: return texts::ReadPastEnd;
    case 101: return texts::DiskFull;
    case 106: return texts::NotANumber;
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
    b.Add(texts::IoErrorOpen);
    char digits[12];  // an int, its sign included; std::to_chars never allocates
    char* end = std::to_chars(digits, digits + sizeof digits, status.code).ptr;
    b.Add({digits, static_cast<std::size_t>(end - digits)});
    b.Add(texts::IoErrorClose);
  }
  message.size = b.size;
  return message;
}

Report FormatReport(std::string_view kind, std::string_view module, std::uint32_t offset,
                    std::string_view message) {
  static constexpr char HexDigits[] = "0123456789ABCDEF";
  char address[8];
  for (int i = 7; i >= 0; --i, offset >>= 4) address[i] = HexDigits[offset & 15];

  Report report{};
  Builder b{report.bytes, 0, ReportLimit};
  b.Add(kind);
  b.Add(texts::ReportModule);
  b.Add(module);
  b.Add(texts::ReportAt);
  b.Add(std::string_view(address, sizeof address));
  b.Add(texts::ReportOccurred);
  b.Add("\n");
  b.Add(message);
  if (!message.empty() && message.back() != '.') b.Add(".");
  b.limit = sizeof report.bytes;
  b.Add("\r\n");
  report.size = b.size;
  return report;
}

#include "console/report.h"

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

}  // namespace

StatusMessage MessageOfStatus(IoStatus status) {
  std::string_view listed;
  if (!status.unlisted) {
    switch (status.code) {
      case 2:
        listed = texts::kFileNotFound;
        break;
      case 3:
        listed = texts::kInvalidFileName;
        break;
      case 4:
        listed = texts::kTooManyOpenFiles;
        break;
      case 5:
        listed = texts::kAccessDenied;
        break;
      case 100:
        listed = texts::kReadPastEnd;
        break;
      case 101:
        listed = texts::kDiskFull;
        break;
      case 106:
        listed = texts::kNotANumber;
        break;
      default:
        break;
    }
  }
  StatusMessage message{};
  Builder b{message.bytes, 0, sizeof message.bytes};
  if (!listed.empty()) {
    b.Add(listed);
  } else {
    char digits[16];
    char* end = digits + sizeof digits;
    char* p = end;
    unsigned magnitude = status.code < 0 ? 0U - static_cast<unsigned>(status.code)
                                         : static_cast<unsigned>(status.code);
    do {
      *--p = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (status.code < 0) *--p = '-';
    b.Add(texts::kIoErrorOpen);
    b.Add(std::string_view(p, static_cast<std::size_t>(end - p)));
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

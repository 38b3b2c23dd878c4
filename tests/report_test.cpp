// The error report: its layout and message for each status, and when it is held on screen.
#include "console/report.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "console/linux_errors.h"
#include "console/report_hold.h"
#include "support/expected_output.h"

namespace {

std::string Formatted(std::string_view module, std::uint32_t offset, std::string_view message) {
  return std::string(FormatReport("EInOutError", module, offset, message).view());
}

TEST(FormatReport, LaysOutKindModuleAddressAndMessage) {
  EXPECT_EQ(Formatted("ishioki", 0x1A2B, expected::MessageNotANumber),
            expected::Report("EInOutError", "ishioki", expected::MessageNotANumber, "00001A2B"));
  EXPECT_EQ(
      std::string(
          FormatReport("EOutOfMemory", "ishioki.exe", 0xFFFFFFFF, expected::MessageOutOfMemory)
              .view()),
      expected::Report("EOutOfMemory", "ishioki.exe", expected::MessageOutOfMemory, "FFFFFFFF"));
  EXPECT_EQ(Formatted("m", 0, "x"), expected::Report("EInOutError", "m", "x", "00000000"));
}

TEST(FormatReport, EndsTheMessageWithOneFullStop) {
  struct Case {
    std::string message;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"abc", "abc."},
      {"abc.", "abc."},
      {"", ""},
      {"..", ".."},
      {"abc" + expected::Hex("81 42"), "abc" + expected::Hex("81 42") + "."},  // 。 is no "."
  };
  for (const Case& c : cases) {
    std::string report = Formatted("ishioki", 0, c.message);
    std::size_t lf = report.find('\n');
    ASSERT_NE(lf, std::string::npos);
    EXPECT_EQ(report.substr(lf + 1), c.shown + "\r\n") << "message \"" << c.message << "\"";
    EXPECT_EQ(report.find('\n', lf + 1), report.size() - 1) << "one bare LF, then CR LF";
  }
}

TEST(FormatReport, CutsAt1023BytesBeforeTheLineEnd) {
  // The fixed parts around a module name of length zero, with the message "m".
  const std::size_t fixed = Formatted("", 0, "m").size() - 2;  // without CR LF
  struct Case {
    std::size_t module_length;
    std::string tail;  // the last bytes before CR LF
  };
  const std::vector<Case> cases = {
      {1023 - fixed, "m."},                           // fits exactly
      {1024 - fixed, "\nm"},                          // the full stop is cut
      {1025 - fixed, expected::Hex("81 42") + "\n"},  // so is the message, after "。" LF
      {2000, "MM"},                                   // the module name runs over the limit
  };
  for (const Case& c : cases) {
    std::string report = Formatted(std::string(c.module_length, 'M'), 0, "m");
    ASSERT_EQ(report.size(), 1025u) << "module of " << c.module_length << " bytes";
    EXPECT_EQ(report.substr(1023 - c.tail.size()), c.tail + "\r\n")
        << "module of " << c.module_length << " bytes";
  }
  EXPECT_EQ(Formatted(std::string(1022 - fixed, 'M'), 0, "m").size(), 1024u) << "shorter: no cut";
}

TEST(MessageOfStatus, NamesTheTabledStatusesAndNumbersTheRest) {
  struct Case {
    IoStatus status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{2}, expected::MessageFileNotFound},
      {{3}, expected::MessageInvalidFileName},
      {{4}, expected::MessageTooManyOpenFiles},
      {{5}, expected::MessageAccessDenied},
      {{100}, expected::MessageReadPastEnd},
      {{101}, expected::MessageDiskFull},
      {{106}, expected::MessageNotANumber},
      {{1}, expected::IoErrorMessage(1)},
      {{103}, expected::IoErrorMessage(103)},
      {{104}, expected::IoErrorMessage(104)},
      {{32}, expected::IoErrorMessage(32)},
      {{INT_MAX}, expected::IoErrorMessage(INT_MAX)},
      {{INT_MIN}, expected::IoErrorMessage(INT_MIN)},
      // A system error that is not what the table's number means keeps its own number.
      {{5, true}, expected::IoErrorMessage(5)},
      {{2, true}, expected::IoErrorMessage(2)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(MessageOfStatus(c.status).view()), c.message)
        << "status " << c.status.code << (c.status.unlisted ? " (unlisted)" : "");
  }
}

// The report waits for a key only in a window of the program's own: asked for (--hold-report),
// or a console whose only process it is (as after a double-click on Windows); and only with
// both input and output that window. From a shell (two or more processes), with no console
// (0), or with a pipe or file on either side it never does.
TEST(HoldsReport, OnlyInAWindowOfTheProgramsOwnOnBothSides) {
  struct Case {
    bool asked;
    unsigned long processes;
    bool input_is_window, output_is_window, holds;
  };
  for (Case c : {Case{false, 1, true, true, true}, Case{false, 0, true, true, false},
                 Case{false, 2, true, true, false}, Case{false, 3, true, true, false},
                 Case{false, 1, false, true, false}, Case{false, 1, true, false, false},
                 Case{false, 1, false, false, false}, Case{true, 0, true, true, true},
                 Case{true, 2, true, true, true}, Case{true, 0, false, true, false},
                 Case{true, 0, true, false, false}, Case{true, 1, false, false, false}}) {
    EXPECT_EQ(HoldsReport(c.asked, c.processes, c.input_is_window, c.output_is_window), c.holds)
        << (c.asked ? "asked, " : "") << c.processes << " processes, input " << c.input_is_window
        << ", output " << c.output_is_window;
  }
}

// What the native program and the WebAssembly build report for each of Linux's error
// numbers: the table's message where the number means what the table says, else its own
// number.
TEST(MessageOfStatus, LinuxErrorsTakeTheTablesMessageOnlyWhereItIsTheirs) {
  struct Case {
    int error;
    const char* name;
    std::string message;
  };
  const std::vector<Case> cases = {
      {1, "EPERM", expected::MessageAccessDenied},
      {13, "EACCES", expected::MessageAccessDenied},
      {2, "ENOENT", expected::MessageFileNotFound},
      {23, "ENFILE", expected::MessageTooManyOpenFiles},
      {24, "EMFILE", expected::MessageTooManyOpenFiles},
      {28, "ENOSPC", expected::MessageDiskFull},
      {5, "EIO", expected::IoErrorMessage(5)},
      {4, "EINTR", expected::IoErrorMessage(4)},
      {3, "ESRCH", expected::IoErrorMessage(3)},
      {100, "ENETDOWN", expected::IoErrorMessage(100)},
      {11, "EAGAIN", expected::IoErrorMessage(11)},
      {21, "EISDIR", expected::IoErrorMessage(21)},
      {27, "EFBIG", expected::IoErrorMessage(27)},
      {32, "EPIPE", expected::IoErrorMessage(32)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(MessageOfStatus(StatusOfLinuxError(c.error)).view()), c.message)
        << c.name;
  }
}

}  // namespace

// The runtime around any program: its output written at the end, an error that escapes it
// turned into the report and status 1, out of memory included, and the report following the
// program's own text in the same blocks when standard output is a file.
#include "console/runtime.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "support/expected_output.h"
#include "support/memory_streams.h"
#include "support/same_output.h"

namespace {

std::string ReportFor(std::string_view kind, const std::string& message) {
  return expected::Report(kind, ProgramFileName().view(), message);
}

TEST(Runtime, ARunThatReturnsHasAllItsOutputAndStatus0) {
  MemoryStreams streams("");
  int status = RunConsoleProgram(streams, [](Console& console) { console.WriteText("done"); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(streams.output(), "done");
  EXPECT_EQ(streams.error_output(), "");
}

TEST(Runtime, MemoryRunningOutEndsWithItsOwnReport) {
  MemoryStreams streams("");
  int status = RunConsoleProgram(streams, [](Console& console) {
    console.WriteText("before");
    throw std::bad_alloc();
  });
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(expected::SameOutput(
      streams.output(), "before" + ReportFor("EOutOfMemory", expected::MessageOutOfMemory)));
}

// To a file the report is more output like any other: it joins what is pending, and only
// whole blocks leave before the last write.
TEST(Runtime, ToAFileTheReportGoesInTheSameBlocksAsTheText) {
  MemoryStreams file("");
  int status = RunConsoleProgram(file, [](Console& console) {
    console.WriteText(std::string(200, 'a'));
    console.SetStatus(StatusNotANumber);
    console.TestStatus();
  });
  EXPECT_EQ(status, 1);
  std::string whole = std::string(200, 'a') + ReportFor("EInOutError", expected::MessageNotANumber);
  EXPECT_TRUE(expected::SameOutput(file.output(), whole));
  const std::vector<std::size_t>& writes = file.writes();
  ASSERT_FALSE(writes.empty());
  for (std::size_t i = 0; i + 1 < writes.size(); ++i) EXPECT_EQ(writes[i], 128u) << "write " << i;
}

}  // namespace

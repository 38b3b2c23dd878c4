// The real program against faults of its streams and against input of any size or shape.
// Every test checks the exit status, what reached the file or pipe, and where the report
// went: lost output is never a success, and a report that standard output cannot take goes
// to standard error.
//
// The program under test is the one support/program_under_test.h names (ISHIOKI_COMMAND), so that
// the same faults check the Node entry and the Windows program under Wine as well, each against the
// numbers its own system gives for them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "play/game.h"
#include "support/child_process.h"
#include "support/dialogue_check.h"
#include "support/expected_output.h"
#include "support/expected_utf8.h"
#include "support/memory_streams.h"
#include "support/program_under_test.h"

#if defined(__SANITIZE_ADDRESS__)
#define ISHIOKI_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ISHIOKI_SANITIZED 1
#endif
#endif

namespace {

using std::chrono::seconds;

constexpr int NotANumber = 106;
constexpr int ReadPastEnd = 100;
const std::string OneGame = "25\n36\n12\n58\n";

// The build under test, from its command: each meets a fault with its own system's number.
enum class Build { Native, Node, Windows };

Build BuildUnderTest() {
  if (e2e::ProgramIsWindows()) return Build::Windows;
  return e2e::ProgramIsNodeEntry() ? Build::Node : Build::Native;
}

// The status a fault gives: the same on Linux, where the Node entry reports the system's own
// numbers, and one of Windows' error codes for the Windows program.
int StatusFor(int linux_status, int windows_status) {
  return BuildUnderTest() == Build::Windows ? windows_status : linux_status;
}

// Why the Node entry has no closed standard stream to meet.
constexpr const char* NodeHasNoClosedStream =
    "Node opens /dev/null in place of a standard stream that is closed when it starts, before "
    "the program runs, open for reading and writing as Python's subprocess.DEVNULL and Node's "
    "own stdio 'ignore' hand it over: the program sees /dev/null";

// The file that holds the program's code: the executable, or the Node entry's module.
std::string CodeFile() {
  std::filesystem::path last = e2e::ProgramCommand().back();
  if (BuildUnderTest() == Build::Node) last.replace_extension(".wasm");
  return last.string();
}

struct Pipe {
  int read = -1;
  int write = -1;
};

Pipe MakePipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) ADD_FAILURE() << "pipe2: " << errno;
  return {fds[0], fds[1]};
}

// The report's address is an offset into the program's code, so it lies within its file.
void ExpectAddressInCode(const dialogue::Report& report) {
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(CodeFile(), error);
  ASSERT_FALSE(error) << CodeFile();
  EXPECT_LT(std::stoul(report.address, nullptr, 16), size) << report.address;
}

dialogue::Report ReportIn(const std::string& text) {
  dialogue::Report report;
  EXPECT_EQ(dialogue::ParseReport(text, &report), "") << "not one report: " << text;
  if (!report.address.empty()) ExpectAddressInCode(report);
  return report;
}

dialogue::Transcript DialogueIn(const std::string& output) {
  dialogue::Transcript transcript;
  EXPECT_EQ(dialogue::Parse(output, &transcript), "");
  return transcript;
}

std::string InProcessOutput(const std::string& input) {
  MemoryStreams streams(input);
  RunGames(streams);
  return streams.output();
}

// Runs `command` with standard input from `in_fd` and standard output wired to `out` (a
// descriptor or Closed), closing both here; gives the result and standard error.
FileRun RunWired(const std::vector<std::string>& command, int in_fd, int out) {
  TempFile err;
  int err_fd = OpenForChild(err.path(), O_WRONLY | O_TRUNC);
  FileRun run;
  {
    Child child(command, in_fd, out, err_fd, seconds(60));
    close(in_fd);
    close(err_fd);
    if (out != Closed) close(out);
    run.result = child.Wait();
  }
  run.err = err.Contents();
  return run;
}

// Runs the program with standard output wired to `out` (a descriptor or Closed) and
// standard input from a file holding `input`.
FileRun RunWithOutput(int out, const std::string& input) {
  TempFile in(input);
  return RunWired(e2e::ProgramCommand(), OpenForChild(in.path(), O_RDONLY), out);
}

// Runs the program with standard input wired to `in` and standard output and error to files.
FileRun RunWithInput(int in) {
  return RunWithInputDescriptor(e2e::ProgramCommand(), in);
}

void ExpectExit(const ChildResult& result, int status) {
  EXPECT_FALSE(result.timed_out) << "killed by the watchdog";
  EXPECT_TRUE(result.exited) << "ended by signal " << result.signal;
  EXPECT_EQ(result.exit_status, status);
}

// ---- Standard output ---------------------------------------------------------------------

TEST(OutputFault, FullDeviceEndsWithTheReportOnStandardError) {
  // /dev/full is a character device: the first statement's write fails at once.
  FileRun run = RunWithOutput(OpenForChild("/dev/full", O_WRONLY), OneGame + "y\n");
  ExpectExit(run.result, 1);
  EXPECT_EQ(ReportIn(run.err).status, 101);  // ENOSPC: "ディスクがいっぱいです"
}

TEST(OutputFault, ClosedStandardOutputEndsWithTheReportOnStandardError) {
  if (BuildUnderTest() == Build::Node) GTEST_SKIP() << NodeHasNoClosedStream;
  FileRun run = RunWithOutput(Closed, OneGame + "y\n");
  ExpectExit(run.result, 1);
  int status = ReportIn(run.err).status;
  if (BuildUnderTest() == Build::Windows && status == 6) {
    // Windows starts a program whose output is missing without a handle (103, see
    // Win32Streams.MissingStandardHandlesCannotBeOpened); Wine hands it one that is not
    // valid, ERROR_INVALID_HANDLE. Either way the report is on standard error.
    return;
  }
  EXPECT_EQ(status, 103);
}

TEST(OutputFault, PipeReaderGoingAwayIsAnErrorNotADeathBySignal) {
  // Far more output than a pipe holds, so that writes go on after the reader has gone.
  std::string input;
  for (int game = 0; game < 100; ++game) input += OneGame + "n\n";
  input += OneGame + "y\n";

  Pipe pipe = MakePipe();
  FileRun run;
  std::string received(100, '\0');
  {
    TempFile in(input);
    TempFile err;
    int in_fd = OpenForChild(in.path(), O_RDONLY);
    int err_fd = OpenForChild(err.path(), O_WRONLY | O_TRUNC);
    Child child(e2e::ProgramCommand(), in_fd, pipe.write, err_fd, seconds(60));
    close(in_fd);
    close(err_fd);
    close(pipe.write);
    std::size_t got = 0;
    while (got < received.size()) {
      ssize_t n = read(pipe.read, received.data() + got, received.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    close(pipe.read);
    run.result = child.Wait();
    run.err = err.Contents();
  }
  ExpectExit(run.result, 1);
  EXPECT_EQ(received, InProcessOutput(input).substr(0, 100));
  int status = ReportIn(run.err).status;
  if (BuildUnderTest() == Build::Windows) {
    // ERROR_NO_DATA on Windows, ERROR_PIPE_NOT_CONNECTED under Wine.
    EXPECT_TRUE(status == 232 || status == 233) << status;
  } else {
    EXPECT_EQ(status, EPIPE);  // "I/O エラー (32)"
  }
}

// Lowers the file-size limit (ulimit -f) for as long as it lives; a child started meanwhile
// inherits it. The test process writes no file in that time.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) ADD_FAILURE() << "getrlimit: " << errno;
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &lowered) != 0) ADD_FAILURE() << "setrlimit: " << errno;
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};

TEST(OutputFault, FileSizeLimitIsAnErrorNotADeathBySignal) {
  if (BuildUnderTest() == Build::Windows) {
    GTEST_SKIP() << "Windows has no file-size limit for a process; under Wine, Linux's "
                    "limit would end the program with SIGXFSZ, a signal no Windows program meets";
  }
  // As after `ulimit -f 1`: the output file may grow to 1,024 bytes, a few blocks into the
  // first board; the write that would pass the limit fails with EFBIG instead of SIGXFSZ.
  // One byte short of the whole game, it is the last write, after "y", that fails.
  const std::string input = OneGame + "y\n";
  const std::string whole = InProcessOutput(input);
  for (std::size_t size : {std::size_t{1024}, whole.size() - 1}) {
    SCOPED_TRACE("a limit of " + std::to_string(size) + " bytes");
    TempFile in(input);
    TempFile out;
    TempFile err;
    FileRun run;
    {
      int in_fd = OpenForChild(in.path(), O_RDONLY);
      int out_fd = OpenForChild(out.path(), O_WRONLY | O_TRUNC);
      int err_fd = OpenForChild(err.path(), O_WRONLY | O_TRUNC);
      std::optional<Child> child;
      {
        FileSizeLimit limit(size);
        child.emplace(e2e::ProgramCommand(), in_fd, out_fd, err_fd, seconds(60));
      }
      close(in_fd);
      close(out_fd);
      close(err_fd);
      run.result = child->Wait();
    }
    ExpectExit(run.result, 1);
    EXPECT_EQ(out.Contents(), whole.substr(0, size));
    EXPECT_EQ(ReportIn(err.Contents()).status, EFBIG);  // "I/O エラー (27)"
  }
}

// ---- Help and version ---------------------------------------------------------------------

// Runs the program with `request` and standard output wired to `out` (a descriptor, which the
// call closes, or Closed); gives the result and standard error.
FileRun RunRequest(const std::string& request, int out) {
  std::vector<std::string> command = e2e::ProgramCommand();
  command.push_back(request);
  return RunWired(command, OpenForChild("/dev/null", O_RDONLY), out);
}

// The request's run ends with 1 and the C library's words for the failed write.
void ExpectCannotWrite(const std::function<int()>& output, const std::string& reason) {
  for (const char* request : {"--help", "--version"}) {
    SCOPED_TRACE(request);
    FileRun run = RunRequest(request, output());
    ExpectExit(run.result, 1);
    EXPECT_TRUE(run.err.starts_with("ishioki: cannot write: " + reason)) << run.err;
  }
}

TEST(RequestFault, HelpAndVersionToAFullDevice) {
  ExpectCannotWrite([] { return OpenForChild("/dev/full", O_WRONLY); }, "No space left on device");
}

TEST(RequestFault, HelpAndVersionToAPipeThatNobodyReads) {
  // Windows numbers the pipe's error with no C equivalent of its own: msvcrt says EINVAL.
  ExpectCannotWrite(
      [] {
        Pipe pipe = MakePipe();
        close(pipe.read);
        return pipe.write;
      },
      BuildUnderTest() == Build::Windows ? "Invalid argument" : "Broken pipe");
}

// A terminal is written line by line (the C library's line buffering): a write that fails
// there is an error as much as one at the end. This one has hung up: its other end is closed.
TEST(RequestFault, HelpAndVersionToATerminalThatHungUp) {
  PseudoTerminal probe = OpenPseudoTerminal([](termios&) {});
  if (probe.master < 0) GTEST_SKIP() << "no pseudo-terminal can be opened here";
  close(probe.master);
  close(probe.slave);
  ExpectCannotWrite(
      [] {
        PseudoTerminal terminal = OpenPseudoTerminal([](termios&) {});
        close(terminal.master);
        return terminal.slave;
      },
      // The WebAssembly build's C library words EIO its own way; Windows' error has no C
      // equivalent, and msvcrt says EINVAL.
      BuildUnderTest() == Build::Node      ? "I/O error"
      : BuildUnderTest() == Build::Windows ? "Invalid argument"
                                           : "Input/output error");
}

TEST(RequestFault, HelpAndVersionToAClosedStream) {
  if (BuildUnderTest() == Build::Node) GTEST_SKIP() << NodeHasNoClosedStream;
  ExpectCannotWrite([] { return Closed; }, "Bad file descriptor");
}

// Line by line to a device that takes nothing: each line's write fails as it is made, and
// nothing is left for the last flush to fail on; the stream's error says it. (stdbuf has the
// native program's C library buffer standard output by lines, as it does for a terminal.)
TEST(RequestFault, HelpAndVersionToALineBufferedStream) {
  if (BuildUnderTest() != Build::Native) GTEST_SKIP() << "stdbuf sets the buffering of glibc";
  for (const char* request : {"--help", "--version"}) {
    SCOPED_TRACE(request);
    std::vector<std::string> command = {"/usr/bin/env",
                                        // A sanitizer's runtime is content to come second.
                                        "ASAN_OPTIONS=verify_asan_link_order=0", "stdbuf", "-oL"};
    for (const std::string& word : e2e::ProgramCommand()) command.push_back(word);
    command.push_back(request);
    FileRun run =
        RunWired(command, OpenForChild("/dev/null", O_RDONLY), OpenForChild("/dev/full", O_WRONLY));
    ExpectExit(run.result, 1);
    EXPECT_TRUE(run.err.starts_with("ishioki: cannot write: No space left on device")) << run.err;
  }
}

// ---- Standard input ----------------------------------------------------------------------

TEST(InputFault, ClosedStandardInputEndsAtTheFirstPrompt) {
  if (BuildUnderTest() == Build::Node) GTEST_SKIP() << NodeHasNoClosedStream;
  FileRun run = RunWithInput(Closed);
  ExpectExit(run.result, 1);
  dialogue::Transcript t = DialogueIn(run.out);
  EXPECT_EQ(t.boards, 1);
  EXPECT_EQ(t.last, dialogue::Element::MovePrompt);
  ASSERT_TRUE(t.report.has_value());
  if (BuildUnderTest() == Build::Windows && t.report->status == 1) {
    // Windows starts a program whose input is missing without a handle (104, see
    // Win32Streams.MissingStandardHandlesCannotBeOpened); Wine hands it one that no read
    // is allowed on, ERROR_INVALID_FUNCTION.
    return;
  }
  EXPECT_EQ(t.report->status, 104);
  EXPECT_EQ(run.err, "");
}

TEST(InputFault, DirectoryAsStandardInputEndsAtTheFirstPrompt) {
  FileRun run = RunWithInput(OpenForChild("/", O_RDONLY | O_DIRECTORY));
  ExpectExit(run.result, 1);
  dialogue::Transcript t = DialogueIn(run.out);
  EXPECT_EQ(t.boards, 1);
  ASSERT_TRUE(t.report.has_value());
  // "I/O エラー (21)"; Windows reads no directory: ERROR_INVALID_FUNCTION.
  EXPECT_EQ(t.report->status, StatusFor(EISDIR, 1));
  EXPECT_EQ(run.err, "");
}

TEST(InputFault, InputEndingPartWay) {
  struct Case {
    const char* where;
    std::string input;
    std::vector<std::vector<int>> games;  // the squares taken, game by game
    int report;                           // the report's status, 0 for a finish
  };
  const Case cases[] = {
      {"in a token, which is then read whole", "25\n36\n1", {{25, 36}}, ReadPastEnd},
      {"in a hexadecimal prefix", "25\n0x", {{25}}, NotANumber},
      {"right after the last move's token", "25\n36\n12\n58", {{25, 36, 12, 58}}, 0},
      {"in the answer, after its y", OneGame + "y", {{25, 36, 12, 58}}, 0},
      {"in the answer, after ye", OneGame + "ye", {{25, 36, 12, 58}, {}}, ReadPastEnd},
      {"after the CR of a CR LF at a move prompt", "25\r\n36\r", {{25, 36}}, ReadPastEnd},
      {"after the CR of a CR LF after the answer",
       OneGame + "n\r",
       {{25, 36, 12, 58}, {}},
       ReadPastEnd},
      {"after the CR of a CR LF after y", OneGame + "y\r", {{25, 36, 12, 58}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TempFile in(c.input);
    FileRun run = RunWithInput(OpenForChild(in.path(), O_RDONLY));
    ExpectExit(run.result, c.report == 0 ? 0 : 1);
    dialogue::Transcript t = DialogueIn(run.out);
    EXPECT_EQ(t.games, c.games);
    if (c.report == 0) {
      EXPECT_FALSE(t.report.has_value());
      EXPECT_EQ(t.last, dialogue::Element::FinishPrompt);
    } else {
      ASSERT_TRUE(t.report.has_value());
      EXPECT_EQ(t.report->status, c.report);
    }
    EXPECT_EQ(run.err, "");
  }
}

// Standard input left non-blocking, by a non-blocking pipe or by a program that crashed on
// the same terminal, is waited on as a blocking one is: the game plays as its lines come.
// Each line is handed over only once the program has shown all it shows before it reads it,
// so that it finds nothing there first.

void SetNonBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL);
  ASSERT_GE(flags, 0);
  ASSERT_EQ(fcntl(fd, F_SETFL, flags | O_NONBLOCK), 0);
}

const char* const SampleLines[] = {"23\n", "45\n", "11\n", "58\n", "y\n"};

TEST(InputFault, NonBlockingPipeIsWaitedOn) {
  Pipe in = MakePipe();
  Pipe out = MakePipe();
  SetNonBlocking(in.read);
  TempFile err;
  int err_fd = OpenForChild(err.path(), O_WRONLY | O_TRUNC);
  Child child(e2e::ProgramCommand(), in.read, out.write, err_fd, seconds(60));
  close(in.read);
  close(out.write);
  close(err_fd);
  // To a pipe the text leaves in whole blocks of 128 bytes: all of them before a prompt's
  // read have come once the output is as long as its whole blocks.
  const std::string game = expected::SampleGame();
  std::string output;
  for (int line = 1; line <= 5; ++line) {
    std::size_t shown = line <= 4 ? expected::SampleGameUpToPrompt(line).size() : game.size();
    std::size_t whole_blocks = shown / 128 * 128;
    if (!ReadUntil(out.read, &output,
                   [&](const std::string& text) { return text.size() >= whole_blocks; })) {
      break;
    }
    const char* typed = SampleLines[line - 1];
    if (write(in.write, typed, strlen(typed)) < 0) break;
  }
  close(in.write);
  ReadToTheEnd(out.read, &output);
  close(out.read);
  ExpectExit(child.Wait(), 0);
  EXPECT_EQ(output, game);
  EXPECT_EQ(err.Contents(), "");
}

TEST(InputFault, TerminalLeftNonBlockingIsWaitedOn) {
  if (BuildUnderTest() == Build::Windows) {
    GTEST_SKIP() << "Wine's console draws a terminal of its own on a pseudo-terminal";
  }
  PseudoTerminal pty = OpenPseudoTerminal([](termios& mode) { cfmakeraw(&mode); });
  if (pty.master < 0) GTEST_SKIP() << "no pseudo-terminal can be opened here";
  SetNonBlocking(pty.slave);
  ChildSetup setup;
  setup.environment = std::vector<std::string>{"LC_ALL=C.UTF-8"};
  Child child(e2e::ProgramCommand(), pty.slave, pty.slave, pty.slave, seconds(60), setup);
  close(pty.slave);
  // A terminal is handed every prompt before the program reads.
  const std::string finish_prompt = "終了しますか";
  std::string output;
  for (int line = 1; line <= 5; ++line) {
    auto prompted = [&](const std::string& text) {
      if (line == 5) return text.find(finish_prompt) != std::string::npos;
      std::size_t prompts = 0;
      for (std::size_t at = text.find(expected::Utf8MovePrompt); at != std::string::npos;
           at = text.find(expected::Utf8MovePrompt, at + 1)) {
        ++prompts;
      }
      return prompts >= static_cast<std::size_t>(line);
    };
    if (!ReadUntil(pty.master, &output, prompted)) break;
    const char* typed = SampleLines[line - 1];
    if (write(pty.master, typed, strlen(typed)) < 0) break;
  }
  // Until EIO, once the program and its terminal are gone.
  ReadToTheEnd(pty.master, &output);
  close(pty.master);
  ExpectExit(child.Wait(), 0);
  // The new line at the end is for a terminal that does not echo the "y" typed, which the
  // native program can tell and the Node entry cannot: it takes every terminal to echo.
  std::string game = expected::Utf8SampleGame();
  if (BuildUnderTest() == Build::Node) game.resize(game.size() - 2);
  EXPECT_EQ(output, game);
}

// A terminal that hangs up mid-game (its master closed) while SIGHUP does not end the
// program, as under nohup: every read and write there fails, and the program ends with its
// report, on standard error (a file here) as standard output fails too, and status 1. The
// report says what the read met: the end of input (100) or the read error EIO (5). A
// terminal that is not the program's controlling one sends no SIGHUP at all.
TEST(InputFault, TerminalHangingUpEndsWithTheReportAndStatus1) {
  if (BuildUnderTest() == Build::Windows) {
    GTEST_SKIP() << "Wine's console draws a terminal of its own on a pseudo-terminal";
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);  // the child inherits it
  for (bool controlling : {false, true}) {
    SCOPED_TRACE(controlling ? "the controlling terminal" : "a terminal");
    if (controlling && BuildUnderTest() == Build::Node) {
      // Node sets every signal's action back to the default when it starts.
      continue;
    }
    PseudoTerminal pty = OpenPseudoTerminal([](termios& mode) { cfmakeraw(&mode); });
    if (pty.master < 0) GTEST_SKIP() << "no pseudo-terminal can be opened here";
    TempFile err;
    int err_fd = OpenForChild(err.path(), O_WRONLY | O_TRUNC);
    ChildSetup setup;
    setup.environment = std::vector<std::string>{"LC_ALL=C.UTF-8"};
    if (controlling) setup.terminal = pty.name;
    int terminal = controlling ? Terminal : pty.slave;
    std::optional<Child> child;
    child.emplace(e2e::ProgramCommand(), terminal, terminal, err_fd, seconds(60), setup);
    close(pty.slave);
    close(err_fd);
    std::string output;
    EXPECT_TRUE(ReadUntil(pty.master, &output, [](const std::string& text) {
      return text.find(expected::Utf8MovePrompt) != std::string::npos;
    }));
    close(pty.master);
    ExpectExit(child->Wait(), 1);
    child.reset();
    dialogue::Report report = ReportIn(err.Contents());
    EXPECT_TRUE(report.status == ReadPastEnd || report.status == EIO) << report.status;
  }
  sigaction(SIGHUP, &before, nullptr);
}

// ---- Input of any size -------------------------------------------------------------------

// Streams input made by `next` (which fills a chunk and says whether there is more) into the
// program's standard input through a pipe; standard output and error go to files.
FileRun Stream(const std::function<bool(std::string*)>& next, seconds limit) {
  signal(SIGPIPE, SIG_IGN);  // a program that ends early makes our writes fail, not kill us
  Pipe pipe = MakePipe();
  TempFile out;
  TempFile err;
  int out_fd = OpenForChild(out.path(), O_WRONLY | O_TRUNC);
  int err_fd = OpenForChild(err.path(), O_WRONLY | O_TRUNC);
  FileRun run;
  {
    Child child(e2e::ProgramCommand(), pipe.read, out_fd, err_fd, limit);
    close(pipe.read);
    close(out_fd);
    close(err_fd);
    std::string chunk;
    bool more = true;
    while (more) {
      chunk.clear();
      more = next(&chunk);
      std::size_t done = 0;
      while (done < chunk.size()) {
        ssize_t n = write(pipe.write, chunk.data() + done, chunk.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          more = false;  // the program has stopped reading
          break;
        }
        done += static_cast<std::size_t>(n);
      }
    }
    close(pipe.write);
    run.result = child.Wait();
  }
  run.out = out.Contents();
  run.err = err.Contents();
  return run;
}

// Input in three parts: `head`, then `size` bytes of `filler`, then `tail`.
std::function<bool(std::string*)> Pieces(std::string head, char filler, std::size_t size,
                                         std::string tail) {
  constexpr std::size_t Chunk = 1 << 20;
  auto left = std::make_shared<std::size_t>(size);
  auto stage = std::make_shared<int>(0);
  return [=](std::string* chunk) {
    if (*stage == 0) {
      *chunk = head;
      *stage = 1;
      return true;
    }
    if (*left > 0) {
      std::size_t n = *left < Chunk ? *left : Chunk;
      chunk->assign(n, filler);
      *left -= n;
      return true;
    }
    *chunk = tail;
    return false;
  };
}

// The peak memory from wait4 is an upper bound of the program's own: the kernel counts the
// test process's pages in as well, up to the moment the program's image replaces them.
void ExpectConstantMemory(const FileRun& huge, const FileRun& small) {
  EXPECT_LE(huge.result.max_rss_kb, small.result.max_rss_kb + 4 * 1024)
      << "peak memory grows with the input";
#ifndef ISHIOKI_SANITIZED
  EXPECT_LT(huge.result.max_rss_kb, 16 * 1024);
#endif
}

TEST(HugeInput, AnswerLineOfOneGibibyteIsReadInConstantMemory) {
  const std::string second_game = "\n11\n13\n31\n33\ny\n";
  FileRun small = Stream(Pieces(OneGame, 'n', 3, second_game), seconds(60));
  FileRun huge = Stream(Pieces(OneGame, 'n', std::size_t{1} << 30, second_game), seconds(900));

  for (const FileRun* run : {&small, &huge}) {
    ExpectExit(run->result, 0);
    EXPECT_EQ(DialogueIn(run->out).games,
              (std::vector<std::vector<int>>{{25, 36, 12, 58}, {11, 13, 31, 33}}));
    EXPECT_EQ(run->err, "");
  }
  EXPECT_EQ(huge.out, small.out);
  ExpectConstantMemory(huge, small);
}

TEST(HugeInput, HundredMegabytesOfBlankLinesAtAMovePromptArePassedOver) {
  const std::string rest = "25\n36\n12\n58\ny\n";
  FileRun small = Stream(Pieces("", '\n', 3, rest), seconds(60));
  FileRun huge = Stream(Pieces("", '\n', 100'000'000, rest), seconds(300));

  ExpectExit(huge.result, 0);
  dialogue::Transcript t = DialogueIn(huge.out);
  EXPECT_EQ(t.games, (std::vector<std::vector<int>>{{25, 36, 12, 58}}));
  EXPECT_EQ(t.refusals, 0);  // passed over without a new prompt
  EXPECT_EQ(huge.out, small.out);
  EXPECT_EQ(huge.err, "");
  ExpectConstantMemory(huge, small);
}

TEST(HugeInput, TenMegabytesOfRandomBytesEndInAReportOrAFinish) {
  std::mt19937 rng(2026);
  std::size_t left = 10'000'000;
  FileRun run = Stream(
      [&](std::string* chunk) {
        std::size_t n = left < 65536 ? left : 65536;
        for (std::size_t i = 0; i < n; ++i) chunk->push_back(static_cast<char>(rng()));
        left -= n;
        return left > 0;
      },
      seconds(300));
  EXPECT_FALSE(run.result.timed_out);
  ASSERT_TRUE(run.result.exited);
  dialogue::Transcript t = DialogueIn(run.out);
  if (run.result.exit_status == 0) {
    EXPECT_FALSE(t.report.has_value());
    EXPECT_EQ(t.last, dialogue::Element::FinishPrompt);
  } else {
    EXPECT_EQ(run.result.exit_status, 1);
    ASSERT_TRUE(t.report.has_value());
    EXPECT_TRUE(t.report->status == NotANumber || t.report->status == ReadPastEnd);
  }
  EXPECT_EQ(run.err, "");
}

}  // namespace

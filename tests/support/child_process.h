// Runs the real program as a child process with its standard streams wired as a test needs,
// under a watchdog: a child still running after its time limit is killed, and the result
// says so, so that a hang fails the test instead of stopping the suite.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct ChildResult {
  bool exited = false;  // ended by exit; exit_status is then valid
  int exit_status = -1;
  int signal = 0;          // the signal that ended it, when it did not exit
  bool timed_out = false;  // killed by the watchdog
  long max_rss_kb = 0;     // peak resident set size, from wait4
};

// Standard stream wiring: a descriptor of the test's to put in place, Closed to start the
// program with that stream closed, or Terminal for the terminal of ChildSetup.
inline constexpr int Closed = -1;
inline constexpr int Terminal = -2;

// How the child starts, besides its streams.
struct ChildSetup {
  // A terminal device (a pseudo-terminal's slave) that the child opens, in a session of its
  // own, as its controlling terminal; the streams wired to Terminal are that terminal.
  std::string terminal;
  // The child's whole environment, "NAME=value" each; none: the test process's own.
  std::optional<std::vector<std::string>> environment;
};

// A pseudo-terminal for a child: the test plays its `master` end, and `name` is what
// ChildSetup::terminal takes. `slave` is the test's own descriptor of the child's end,
// through which it sets and reads the terminal's mode; the test closes both. All are unset
// (-1, empty) when the system gives none.
struct PseudoTerminal {
  int master = -1;
  int slave = -1;
  std::string name;
};
// Opens one, its mode changed by `adjust` before any child sees it.
PseudoTerminal OpenPseudoTerminal(const std::function<void(termios&)>& adjust);

class Child {
 public:
  // Starts `command` (its first word looked up in the test process's PATH) with `in`, `out`
  // and `err` as its descriptors 0, 1 and 2. The signals keep their default actions in the
  // child, whatever the test process ignores.
  Child(const std::vector<std::string>& command, int in, int out, int err,
        std::chrono::seconds limit, const ChildSetup& setup = {});
  // Kills and reaps a child nobody waited for.
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  ChildResult Wait();
  // Whether the child has not ended yet; it is not reaped.
  bool Running() const;
  pid_t pid() const { return pid_; }

 private:
  void Watch(std::chrono::seconds limit);

  pid_t pid_ = -1;
  bool reaped_ = false;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  bool timed_out_ = false;
  std::thread watchdog_;
};

// Reads from `fd` (a pipe, a pseudo-terminal's master) into `*text` until `ready` holds of
// it; false when the writer has gone before. A child that never writes what is awaited is
// ended by its time limit, and the read then ends.
bool ReadUntil(int fd, std::string* text, const std::function<bool(const std::string&)>& ready);
// Reads from `fd` until the writer has gone.
void ReadToTheEnd(int fd, std::string* text);

// Waits until the process sleeps (in a read, say), at most `patience`.
bool WaitUntilAsleep(pid_t pid, std::chrono::steady_clock::duration patience);

// A temporary file, removed when the object goes.
class TempFile {
 public:
  TempFile();
  explicit TempFile(const std::string& contents);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& path() const { return path_; }
  std::string Contents() const;

 private:
  std::string path_;
};

// Opens `path` with `flags` for wiring into a child; the descriptor is closed on exec in the
// test process's other children.
int OpenForChild(const std::string& path, int flags);

// The whole of a run with standard input from a file and standard output and error to files.
struct FileRun {
  ChildResult result;
  std::string out;
  std::string err;
};
// The same with standard input wired to `in` (a descriptor, which the call closes, or Closed).
FileRun RunWithInputDescriptor(const std::vector<std::string>& command, int in,
                               std::chrono::seconds limit = std::chrono::seconds(60));
FileRun RunWithFiles(const std::vector<std::string>& command, const std::string& input,
                     std::chrono::seconds limit = std::chrono::seconds(60));

// How a run ended, for failure messages: "exit status 1", "signal 9", "killed after the
// time limit".
std::string HowItEnded(const ChildResult& result);

// Starting the real program with posix_spawn, its streams wired as a test asks, under a
// watchdog thread; and the files, pipes and pseudo-terminals that tests wire to it.
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

// The test process's own environment, handed to the child when ChildSetup gives none.
extern char** environ;

namespace {

// The posix_spawn calls return their error number instead of setting errno, so each caller passes
// the number in; the other callers pass errno.
[[noreturn]] void ThrowSystemError(int error, const char* what) {
  throw std::system_error(error, std::generic_category(), what);
}

// Adds one file action that puts `from` at descriptor `to`. The dup2 copy does not carry
// O_CLOEXEC, so it survives the exec even though `from`, opened by OpenForChild, is closed by it.
void Wire(posix_spawn_file_actions_t* actions, int from, int to, const std::string& terminal) {
  int error = 0;
  // Closed and Terminal are negative, so they are tested before `from` is taken for a descriptor.
  if (from == Closed) {
    error = posix_spawn_file_actions_addclose(actions, to);
  } else if (from == Terminal) {
    // Opened in the child's new session, the first terminal opened becomes its controlling
    // terminal.
    error = posix_spawn_file_actions_addopen(actions, to, terminal.c_str(), O_RDWR, 0);
  } else {
    error = posix_spawn_file_actions_adddup2(actions, from, to);
  }
  if (error != 0) ThrowSystemError(error, "posix_spawn_file_actions");
}

}  // namespace

Child::Child(const std::vector<std::string>& command, int in, int out, int err,
             std::chrono::seconds limit, const ChildSetup& setup) {
  // The child applies the actions in the order they were added: first standard input, then output,
  // then error.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  Wire(&actions, in, STDIN_FILENO, setup.terminal);
  Wire(&actions, out, STDOUT_FILENO, setup.terminal);
  Wire(&actions, err, STDERR_FILENO, setup.terminal);

  // The test process ignores SIGPIPE so that feeding a child that has gone is an error of
  // the write; the program must meet a broken pipe, and the file-size limit, with the
  // default actions in force, or a test of its own handling would prove nothing.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGXFSZ);
  sigset_t mask;
  sigemptyset(&mask);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // An empty mask, so that no signal stays blocked in the child, whatever the test thread blocks.
  posix_spawnattr_setsigmask(&attributes, &mask);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  // A new session is needed only when there is a terminal, which the open then makes controlling.
  if (!setup.terminal.empty()) flags |= POSIX_SPAWN_SETSID;
  posix_spawnattr_setflags(&attributes, flags);

  // The pointers into `command` stay valid through the spawn. The array must end with a null
  // pointer.
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // With no environment given, envp stays empty and `environ` is passed instead.
  if (setup.environment) {
    for (const std::string& variable : *setup.environment)
      envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
  }
  // posix_spawnp looks up argv[0] in PATH. The actions and attributes are destroyed whatever the
  // outcome.
  int error = posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(),
                           setup.environment ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // A failure throws before the watchdog starts, so there is no thread to join and no child to
  // kill.
  if (error != 0) ThrowSystemError(error, "posix_spawn");
  // The thread starts only once pid_ is set, since Watch reads it.
  watchdog_ = std::thread(&Child::Watch, this, limit);
}

Child::~Child() {
  // Wait also joins the watchdog, which must be joined before the std::thread member is destroyed.
  if (!reaped_) {
    kill(pid_, SIGKILL);
    Wait();
  }
}

void Child::Watch(std::chrono::seconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate covers both a spurious wakeup and a stop that came before the wait began. The
  // result is false only when the limit ran out while stopping_ was still false.
  if (!stop_.wait_for(lock, limit, [this] { return stopping_; })) {
    // The child is not reaped before this thread has ended, so the pid is still its own.
    kill(pid_, SIGKILL);
    // Written under mutex_. Wait reads it only after joining this thread.
    timed_out_ = true;
  }
}

ChildResult Child::Wait() {
  siginfo_t info;
  // WNOWAIT waits for the end without reaping, so the pid cannot be reused while the watchdog may
  // still kill it. Only EINTR retries.
  while (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  watchdog_.join();

  // Reaping happens only after the join; wait4 also yields the peak memory. A child killed by the
  // watchdog gives exited false, signal 9 and timed_out true.
  int status = 0;
  rusage usage{};
  while (wait4(pid_, &status, 0, &usage) < 0) {
    if (errno != EINTR) ThrowSystemError(errno, "wait4");
  }
  reaped_ = true;
  ChildResult result;
  result.exited = WIFEXITED(status);
  result.exit_status = result.exited ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.timed_out = timed_out_;
  result.max_rss_kb = usage.ru_maxrss;
  return result;
}

bool Child::Running() const {
  // Zeroed because with WNOHANG and no ended child, si_pid is left at 0. WNOWAIT leaves a child
  // that has ended unreaped for Wait.
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

TempFile::TempFile() {
  // mkstemp replaces the XXXXXX and creates the file. Only the path is kept, and TMPDIR is used
  // when set.
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir != nullptr ? dir : "/tmp") + "/ishioki-test-XXXXXX";
  int fd = mkstemp(pattern.data());
  if (fd < 0) ThrowSystemError(errno, "mkstemp");
  close(fd);
  path_ = pattern;
}

TempFile::TempFile(const std::string& contents) : TempFile() {
  // The temporary stream closes at the end of this statement, so the contents are on disk before
  // the constructor returns.
  std::ofstream(path_, std::ios::binary) << contents;
}

TempFile::~TempFile() {
  unlink(path_.c_str());
}

std::string TempFile::Contents() const {
  std::ifstream file(path_, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

int OpenForChild(const std::string& path, int flags) {
  // O_CLOEXEC keeps the descriptor out of any other child spawned meanwhile. Mode 0600 matters
  // only if `flags` create the file.
  int fd = open(path.c_str(), flags | O_CLOEXEC, 0600);
  if (fd < 0) ThrowSystemError(errno, path.c_str());
  return fd;
}

FileRun RunWithInputDescriptor(const std::vector<std::string>& command, int in,
                               std::chrono::seconds limit) {
  // The temporary files outlive the inner block, so their contents are read after the child has
  // been reaped.
  TempFile out;
  TempFile err;
  int out_fd = OpenForChild(out.path(), O_WRONLY | O_TRUNC);
  int err_fd = OpenForChild(err.path(), O_WRONLY | O_TRUNC);
  FileRun run;
  {
    Child child(command, in, out_fd, err_fd, limit);
    // The child holds its own copies, so the test closes its descriptors right after the spawn.
    if (in != Closed) close(in);
    close(out_fd);
    close(err_fd);
    run.result = child.Wait();
  }
  run.out = out.Contents();
  run.err = err.Contents();
  return run;
}

FileRun RunWithFiles(const std::vector<std::string>& command, const std::string& input,
                     std::chrono::seconds limit) {
  TempFile in(input);
  // The descriptor is handed over and closed by the callee; `in` keeps the file until the run is
  // over.
  return RunWithInputDescriptor(command, OpenForChild(in.path(), O_RDONLY), limit);
}

std::string HowItEnded(const ChildResult& result) {
  // Checked first, because a child killed by the watchdog also ended by a signal.
  if (result.timed_out) return "killed after the time limit";
  if (result.exited) return "exit status " + std::to_string(result.exit_status);
  return "signal " + std::to_string(result.signal);
}

PseudoTerminal OpenPseudoTerminal(const std::function<void(termios&)>& adjust) {
  PseudoTerminal terminal;
  // Any failing step returns the unset terminal (-1, -1, empty). O_NOCTTY keeps the test process
  // from taking the terminal as its own.
  int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return terminal;
  if (grantpt(master) != 0 || unlockpt(master) != 0) {
    close(master);
    return terminal;
  }
  // Copied at once, because ptsname returns static storage.
  std::string name = ptsname(master);
  int slave = open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios mode;
  if (slave < 0 || tcgetattr(slave, &mode) != 0) {
    if (slave >= 0) close(slave);
    close(master);
    return terminal;
  }
  // Set with TCSANOW on the slave, so the mode is in force before any child opens the device.
  adjust(mode);
  tcsetattr(slave, TCSANOW, &mode);
  terminal.master = master;
  terminal.slave = slave;
  terminal.name = name;
  return terminal;
}

bool ReadUntil(int fd, std::string* text, const std::function<bool(const std::string&)>& ready) {
  // The predicate is tested before each read, so text that already satisfies it returns true
  // without reading. EINTR retries; end of input or an error returns false.
  while (!ready(*text)) {
    char block[4096];
    ssize_t got = read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    text->append(block, static_cast<std::size_t>(got));
  }
  return true;
}

void ReadToTheEnd(int fd, std::string* text) {
  // The predicate never holds, so the loop ends only at end of input or an error.
  ReadUntil(fd, text, [](const std::string&) { return false; });
}

bool WaitUntilAsleep(pid_t pid, std::chrono::steady_clock::duration patience) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    // Polled every 10 ms. A missing file gives an empty line and the polling goes on.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The state letter follows the last ')' and one space; rfind is used because the command name
    // may itself contain ')'.
    std::size_t close_paren = line.rfind(')');
    if (close_paren != std::string::npos && line.size() > close_paren + 2 &&
        line[close_paren + 2] == 'S') {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

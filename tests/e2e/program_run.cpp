/*
 * Runs the program under test as a child process with its standard streams redirected to files in
 * a scratch directory, then reads those files back and reports how the child ended. RunProgram
 * builds the command from ProgramCommand plus the arguments and writes the input file before
 * forking. The child goes through ExecWithFiles, while the parent polls in WaitInTime and then
 * reads the output and error files. The scratch directory lives until RunProgram returns, so the
 * files are read before they are removed.
 */
#include "e2e/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace {

constexpr auto kTimeLimit = std::chrono::seconds(60);

std::string EnvironmentOr(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset, so the fallback is used.
  return value != nullptr && *value != '\0' ? value : fallback;
}

// A fresh directory for one run's files, removed when the run is over.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ishioki-e2e-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place. On failure path_ stays empty, ok() is false, and
    // RunProgram reports a failure instead of running.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  bool ok() const { return !path_.empty(); }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// In the child: redirect the three standard streams and replace the process.
[[noreturn]] void ExecWithFiles(const std::vector<std::string>& command, const std::string& in,
                                const std::string& out, const std::string& err) {
  int in_fd = open(in.c_str(), O_RDONLY);
  int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // A failed open or dup2 exits with 126 and a failed exec with 127. Both are ordinary exits, so
  // RunProgram reports them as exited with that status.
  if (in_fd < 0 || out_fd < 0 || err_fd < 0) _exit(126);
  if (dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0) _exit(126);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  // execvp searches PATH when the first word has no slash. It returns only on failure, and the
  // message then lands in the redirected error file.
  execvp(argv[0], argv.data());
  dprintf(2, "cannot run %s: %s\n", argv[0], std::strerror(errno));
  _exit(127);
}

// Waits for the child within the time limit; kills it when the limit is passed.
bool WaitInTime(pid_t child, int* wait_status) {
  auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
  for (;;) {
    // WNOHANG with a 2 ms sleep, rather than a blocking wait, lets the deadline be checked between
    // polls.
    pid_t done = waitpid(child, wait_status, WNOHANG);
    if (done == child) return true;
    if (done < 0 && errno != EINTR) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // Reaping the killed child leaves no zombie and fills wait_status.
      waitpid(child, wait_status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

std::vector<std::string> ProgramCommand() {
  std::istringstream words(EnvironmentOr("ISHIOKI_COMMAND", ISHIOKI_PROGRAM));
  std::vector<std::string> command;
  // Words are split at any whitespace with no quoting: "wine64 /p/ishioki.exe" gives two words.
  for (std::string word; words >> word;) command.push_back(word);
  return command;
}

std::string ProgramModule() {
  std::string fallback = "ishioki";
  // The command's last word is used only when ISHIOKI_COMMAND is set. For example, "env X=1 wine64
  // /a/ishioki.exe" gives "ishioki.exe".
  if (std::getenv("ISHIOKI_COMMAND") != nullptr) {
    std::vector<std::string> command = ProgramCommand();
    if (!command.empty()) fallback = std::filesystem::path(command.back()).filename().string();
  }
  return EnvironmentOr("ISHIOKI_MODULE", fallback.c_str());
}

bool ProgramIsWindows() {
  return ProgramModule().ends_with(".exe");
}

ProgramRun RunProgram(std::string_view input, const std::vector<std::string>& arguments) {
  ProgramRun run;
  std::vector<std::string> command = ProgramCommand();
  ScratchDirectory scratch;
  if (command.empty() || !scratch.ok()) {
    run.failure = "no command to run, or no scratch directory";
    return run;
  }
  command.insert(command.end(), arguments.begin(), arguments.end());
  const std::string in = scratch.File("input");
  const std::string out = scratch.File("output");
  const std::string err = scratch.File("errors");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // input file before the fork.
  std::ofstream(in, std::ios::binary)
      .write(input.data(), static_cast<std::streamsize>(input.size()));

  pid_t child = fork();
  if (child < 0) {
    run.failure = std::string("fork: ") + std::strerror(errno);
    return run;
  }
  if (child == 0) ExecWithFiles(command, in, out, err);

  int wait_status = 0;
  bool in_time = WaitInTime(child, &wait_status);
  // Both files are read even after a timeout or a signal, so partial output still comes back.
  run.output = ReadWholeFile(out);
  run.error_output = ReadWholeFile(err);
  if (!in_time) {
    run.failure = "did not end within the time limit";
  } else if (WIFSIGNALED(wait_status)) {
    run.failure = "killed by signal " + std::to_string(WTERMSIG(wait_status));
  } else {
    run.exited = true;
    run.exit_status = WEXITSTATUS(wait_status);
  }
  return run;
}

}  // namespace e2e

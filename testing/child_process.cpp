/*
 * Starts child processes for tests and makes sure they are collected. Registrars fill a map from
 * names to entry points before main; Start runs this same binary again with "--child NAME", and
 * RunChildIfRequested in the new process looks the name up and calls the entry point. A
 * ChildProcess owns one pid until it has been reaped, either by Wait or by the destructor, which
 * kills the child first.
 */
#include "testing/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

// A local static is built at first use, so it exists for registrars that run during static
// initialisation, whose order across source files is not fixed.
std::map<std::string, ChildMain>& Registry() {
  static std::map<std::string, ChildMain> children;
  return children;
}

pid_t Spawn(const std::string& program, const std::vector<std::string>& args,
            const std::string& stderr_path = {}) {
  std::vector<char*> argv;
  // The array only borrows the characters of `program` and `args`, which outlive the call, and
  // must end with a null pointer.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  // The file is opened in the child as its descriptor 2, so the test's own error output is not
  // touched.
  if (!stderr_path.empty()) {
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderr_path.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself instead of setting errno.
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  return pid;
}

}  // namespace

ChildRegistrar::ChildRegistrar(const char* name, ChildMain main) {
  Registry()[name] = main;
}

int RunChildIfRequested(int argc, char** argv) {
  if (argc < 3 || std::strcmp(argv[1], "--child") != 0) return -1;
  const auto found = Registry().find(argv[2]);
  if (found == Registry().end()) return 127;
  // Drops the binary's path and "--child": for `binary --child HoldMutex x`, argc 4 becomes 2 and
  // the child's argv[0] is "HoldMutex".
  return found->second(argc - 2, argv + 2);
}

std::string SelfExecutable() {
  char buffer[4096];
  // readlink writes no terminator, so the string is built from the returned length.
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) throw std::runtime_error("cannot read /proc/self/exe");
  return std::string(buffer, static_cast<std::size_t>(length));
}

ChildProcess ChildProcess::Start(const std::string& child_name,
                                 const std::vector<std::string>& args) {
  std::vector<std::string> all{"--child", child_name};
  all.insert(all.end(), args.begin(), args.end());
  return ChildProcess(Spawn(SelfExecutable(), all));
}

ChildProcess ChildProcess::StartWithStderr(const std::string& child_name,
                                           const std::vector<std::string>& args,
                                           const std::string& stderr_path) {
  std::vector<std::string> all{"--child", child_name};
  all.insert(all.end(), args.begin(), args.end());
  return ChildProcess(Spawn(SelfExecutable(), all, stderr_path));
}

ChildProcess ChildProcess::StartProgram(const std::string& program,
                                        const std::vector<std::string>& args) {
  return ChildProcess(Spawn(program, args));
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), reaped_(other.reaped_) {
  // Gives up the pid, or the moved-from object's destructor would kill the child that now belongs
  // to this one.
  other.pid_ = -1;
}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    this->~ChildProcess();
    pid_ = other.pid_;
    reaped_ = other.reaped_;
    other.pid_ = -1;
  }
  return *this;
}

ChildProcess::~ChildProcess() {
  // A reaped pid may be given to another process, so it must not be signalled. After the kill,
  // waitpid collects the child so that no zombie stays behind.
  if (pid_ > 0 && !reaped_) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

int ChildProcess::Wait(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (true) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      // A child ended by SIGKILL, signal 9, gives 137, as a shell reports it.
      if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
      return -1;
    }
    // Tested after the poll, so even a time-out of 0 notices a child that has already ended.
    if (std::chrono::steady_clock::now() >= deadline) {
      Kill(SIGKILL);
      ::waitpid(pid_, &status, 0);
      reaped_ = true;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void ChildProcess::Kill(int signal_number) {
  // The check on pid_ matters: kill with -1 would signal every process the caller is permitted to
  // signal.
  if (pid_ > 0 && !reaped_) ::kill(pid_, signal_number);
}

bool ChildProcess::Running() const {
  return pid_ > 0 && !reaped_ && ::kill(pid_, 0) == 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0;
}

}  // namespace testing_support

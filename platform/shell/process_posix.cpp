#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include "platform/shell/process.h"

extern char** environ;

namespace platform::shell {
namespace {

Status StatusFromSpawnError(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return kErrorFileNotFound;
    case EACCES:
    case EPERM:
    case ENOEXEC:
      return kErrorAccessDenied;
    case ENOMEM:
    case EAGAIN:
      return kErrorNotEnoughMemory;
    default:
      return kErrorGenericFailure;
  }
}

int ExitCodeOf(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 255;
}

}  // namespace

Result<Process> Process::Start(const std::string& program,
                               const std::vector<std::string>& arguments) {
  if (program.empty()) return Status(kErrorInvalidParameter);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // The child gets 0, 1 and 2 and nothing else: the platform opens its own descriptors
  // close-on-exec, but libraries and a program's parent need not, and a descriptor kept open in
  // a long-lived child (a browser restarted by the old one) keeps alive whatever is at its other
  // end. The signal mask and dispositions are reset so that a caller's blocked signals do not
  // leak.
  posix_spawn_file_actions_t file_actions;
  posix_spawn_file_actions_init(&file_actions);
  posix_spawn_file_actions_addclosefrom_np(&file_actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t empty_set, all_signals;
  sigemptyset(&empty_set);
  sigfillset(&all_signals);
  posix_spawnattr_setsigmask(&attributes, &empty_set);
  posix_spawnattr_setsigdefault(&attributes, &all_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  const int error_number =
      program.find('/') == std::string::npos
          ? posix_spawnp(&pid, program.c_str(), &file_actions, &attributes, argv.data(), environ)
          : posix_spawn(&pid, program.c_str(), &file_actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&file_actions);
  if (error_number != 0) return StatusFromSpawnError(error_number);
  return Process(pid);
}

Result<Process> Process::StartCommandLine(const std::string& command_line) {
  std::vector<std::string> words = SplitCommandLine(command_line);
  if (words.empty()) return Status(kErrorInvalidParameter);
  const std::string program = words.front();
  words.erase(words.begin());
  return Start(program, words);
}

Process::Process(Process&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), exited_(other.exited_), exit_code_(other.exit_code_) {}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    Reap();
    pid_ = std::exchange(other.pid_, -1);
    exited_ = other.exited_;
    exit_code_ = other.exit_code_;
  }
  return *this;
}

Process::~Process() {
  Reap();
}

void Process::Reap() {
  if (pid_ > 0 && !exited_) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) {
      // Still running: someone has to collect its exit so that it leaves no zombie.
      std::thread([pid = pid_] {
        int ignored = 0;
        while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
        }
      }).detach();
    }
  }
  pid_ = -1;
}

Result<int> Process::Wait(std::chrono::milliseconds timeout) {
  if (pid_ <= 0) return Status(kErrorInvalidHandle);
  if (exited_) return exit_code_;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    int status = 0;
    const pid_t got = ::waitpid(pid_, &status, timeout.count() < 0 ? 0 : WNOHANG);
    if (got == pid_) {
      exited_ = true;
      exit_code_ = ExitCodeOf(status);
      return exit_code_;
    }
    if (got < 0 && errno != EINTR) return Status(kErrorInvalidHandle);
    if (timeout.count() >= 0 && std::chrono::steady_clock::now() >= deadline) {
      return Status(kErrorWaitTimeout);
    }
    // Polling keeps the wait free of signal handlers, which a library must not install.
    if (got == 0) {
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
  }
}

void ExitProcess(int exit_code) {
  ::_exit(exit_code);
}

}  // namespace platform::shell

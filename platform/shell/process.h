#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace platform::shell {

// A program started by this process. The object owns the child's exit status. Destroying it
// does not stop the child: a running child runs on (as the system's started programs do) and a
// background thread collects its exit, so it never stays a zombie. Used by one thread at a time.
class Process {
 public:
  // Starts `program` with `arguments` after it (the child's argument 0 is `program` as given).
  // A program without "/" is looked up in PATH. Never runs a shell. The child inherits the
  // environment and no open descriptor other than 0, 1 and 2. Errors: 2 program not found, 5 not
  // executable.
  static Result<Process> Start(const std::string& program,
                               const std::vector<std::string>& arguments);
  // Splits `command_line` with SplitCommandLine and starts its first word with the others as
  // arguments.
  // An empty command line answers kErrorInvalidParameter.
  static Result<Process> StartCommandLine(const std::string& command_line);

  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  pid_t pid() const { return pid_; }

  // Waits for the exit. Answers the exit code (0..255; 128 + signal number for a child ended by
  // a signal), or kErrorWaitTimeout (258) when it has not ended within `timeout` (the child goes
  // on running and may be waited for again). A negative time-out waits without limit.
  Result<int> Wait(std::chrono::milliseconds timeout = std::chrono::milliseconds(-1));

 private:
  explicit Process(pid_t pid) : pid_(pid) {}
  void Reap();
  pid_t pid_ = -1;
  bool exited_ = false;
  int exit_code_ = 0;
};

// Splits a command line into words the way the system's command lines are split:
// - white space (space, tab) outside double quotes separates words;
// - a double quote starts or ends a quoted part, which may hold white space; inside quotes two
//   double quotes in a row give one literal quote;
// - backslashes are literal, except before a double quote: 2n backslashes + quote give n
//   backslashes and the quote toggles quoting; 2n+1 backslashes + quote give n backslashes and a
//   literal quote.
// "" (an empty quoted word) is a word of its own.
std::vector<std::string> SplitCommandLine(std::string_view command_line);

// Ends the process at once with `exit_code`, running no exit handlers and flushing no stdio
// buffers (the install log writes straight to its file, so nothing it wrote is lost).
[[noreturn]] void ExitProcess(int exit_code);

}  // namespace platform::shell

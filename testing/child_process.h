#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// Multi-process tests run the test binary itself again as a child: `<binary> --child NAME ARGS`.
// A child entry point is registered at namespace scope with
//
//   OSTRIN_TEST_CHILD(HoldMutex) { ...; return 0; }   // argc/argv hold NAME ARGS...
//
// and started from a test with ChildProcess::Start("HoldMutex", {"arg"}).
using ChildMain = int (*)(int argc, char** argv);

struct ChildRegistrar {
  ChildRegistrar(const char* name, ChildMain main);
};

#define OSTRIN_TEST_CHILD(name)                                                                \
  static int OstrinChild_##name(int argc, char** argv);                                        \
  static ::testing_support::ChildRegistrar ostrin_child_registrar_##name(#name,                \
                                                                         &OstrinChild_##name); \
  static int OstrinChild_##name([[maybe_unused]] int argc, [[maybe_unused]] char** argv)

// Runs the registered child named argv[2] if argv[1] is "--child"; answers its exit code, or -1
// when this is not a child invocation.
int RunChildIfRequested(int argc, char** argv);

// A child process of the test binary. The destructor kills a child that is still running, so a
// failing test leaves nothing behind.
class ChildProcess {
 public:
  static ChildProcess Start(const std::string& child_name,
                            const std::vector<std::string>& args = {});
  // The same with the child's error output written to the file `stderr_path`.
  static ChildProcess StartWithStderr(const std::string& child_name,
                                      const std::vector<std::string>& args,
                                      const std::string& stderr_path);
  // Any program with arguments (no shell).
  static ChildProcess StartProgram(const std::string& program,
                                   const std::vector<std::string>& args);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  // Waits for the exit; answers the exit code, 128 + signal for a killed child, or -1 when it did
  // not end within `timeout_ms` (the child is then killed).
  int Wait(int timeout_ms = 60000);
  void Kill(int signal_number);
  bool Running() const;

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// The running test binary's path.
std::string SelfExecutable();

}  // namespace testing_support

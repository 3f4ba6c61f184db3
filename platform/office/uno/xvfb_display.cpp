/*
 * Starts an Xvfb server that lives as long as one object and runs X programs against it. The
 * constructor tries display numbers in turn and ends with either a display name or an error text.
 * Run and Screenshot dereference that name, so ok() must be true before they are called. The
 * display reaches each program through its own environment; the test process's DISPLAY is left
 * alone.
 */
#include "platform/office/uno/xvfb_display.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace office_uno_testing {
namespace {

bool Exists(const std::string& path) {
  struct stat found {};
  return ::stat(path.c_str(), &found) == 0;
}

// WNOWAIT leaves an ended child unreaped, so a later Wait can still collect it. With WNOHANG,
// waitid also answers 0 while the child runs; si_pid then stays 0, hence the comparison.
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
  if (!Exists("/usr/bin/Xvfb")) {
    error_ = "no Xvfb (install xvfb)";
    return;
  }
  for (int number = 90; number < 190; ++number) {
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    if (Exists(socket) || Exists("/tmp/.X" + std::to_string(number) + "-lock")) continue;
    const std::string name = ":" + std::to_string(number);
    // setpriv executes Xvfb in its own process, so pid() is the server's, and the kernel kills it
    // if the test dies without reaching the destructor.
    server_ = testing_support::ChildProcess::StartProgram(
        "/usr/bin/setpriv", {"--pdeathsig=KILL", "/usr/bin/Xvfb", name, "-screen", "0",
                             "1280x1024x24", "-nolisten", "tcp", "-noreset"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Exists(socket) && !HasEnded(server_->pid()) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The socket alone proves nothing: another server may have taken the number after the check
    // above, in which case ours has exited.
    if (Exists(socket) && !HasEnded(server_->pid())) {
      display_ = name;
      return;
    }
    server_.reset();  // taken meanwhile by someone else: try the next number
  }
  error_ = "no free X display number for Xvfb";
}

XvfbDisplay::~XvfbDisplay() {
  if (!server_) return;
  server_->Kill(SIGTERM);
  (void)server_->Wait(10000);
}

int XvfbDisplay::Run(const std::string& program, const std::vector<std::string>& arguments) const {
  // env reads the leading NAME=value word as a variable to set and the next word as the program to
  // run.
  std::vector<std::string> command = {"DISPLAY=" + *display_, program};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return testing_support::ChildProcess::StartProgram("/usr/bin/env", command).Wait(30000);
}

bool XvfbDisplay::Screenshot(const std::string& path) const {
  return Run("/usr/bin/import", {"-window", "root", path}) == 0 && Exists(path);
}

}  // namespace office_uno_testing

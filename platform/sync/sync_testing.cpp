/*
 * Lets a test wait for a file to appear or for a thread to block in a futex, by polling the file
 * system and /proc until a deadline.
 */
#include "platform/sync/sync_testing.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace platform::sync::testing {
namespace {

template <typename Predicate>
bool PollUntil(Predicate done, milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is tested before the deadline, so even a zero timeout checks once.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(2));
  }
  return true;
}

std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool AsleepInFutex(pid_t pid, pid_t tid) {
  const std::string task = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid);
  const std::string stat = ReadSmallFile(task + "/stat");
  // The command name may itself contain ')', so the last one ends it: in "7 (a) b) S" it is at
  // index 7 and the state letter at 9.
  const auto close_paren = stat.rfind(')');
  if (close_paren == std::string::npos || close_paren + 2 >= stat.size()) return false;
  if (stat[close_paren + 2] != 'S') return false;
  // Text that does not start with a number, such as "running" or an unreadable file's empty text,
  // fails to parse and counts as not asleep.
  std::istringstream syscall(ReadSmallFile(task + "/syscall"));
  long number = -1;
  return (syscall >> number) && number == SYS_futex;
}

}  // namespace

void Touch(const std::string& path) {
  std::ofstream(path).put('x');
}

bool WaitForFile(const std::string& path, milliseconds timeout) {
  return PollUntil([&] { return std::filesystem::exists(path); }, timeout);
}

bool WaitUntilAsleepInFutex(pid_t pid, pid_t tid, milliseconds timeout) {
  return PollUntil([&] { return AsleepInFutex(pid, tid); }, timeout);
}

}  // namespace platform::sync::testing

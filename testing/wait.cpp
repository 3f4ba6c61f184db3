/*
 * Waits for a condition by asking again and again with a sleep between; the file waits use the
 * same loop with a check of the file system.
 */
#include "testing/wait.h"

#include <filesystem>
#include <thread>

#include "testing/sandbox.h"

namespace testing_support {

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout,
             std::chrono::milliseconds step) {
  // The steady clock keeps the limit unaffected by changes to the system time.
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return done();
    std::this_thread::sleep_for(step);
  }
  return true;
}

bool WaitForFile(const std::string& path, std::chrono::milliseconds timeout) {
  return WaitFor([&path] { return std::filesystem::exists(path); }, timeout);
}

bool WaitForFileText(const std::string& path, const std::string& text,
                     std::chrono::milliseconds timeout) {
  return WaitFor(
      [&] {
        // Existence is checked first because ReadFile throws for a missing file, which would end
        // the wait.
        return std::filesystem::exists(path) && ReadFile(path).find(text) != std::string::npos;
      },
      timeout, std::chrono::milliseconds(100));
}

}  // namespace testing_support

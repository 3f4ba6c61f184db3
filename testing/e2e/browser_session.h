#pragma once

#include <optional>
#include <string>
#include <vector>

#include "testing/child_process.h"

namespace testing_support {

// A browser process driven by an end-to-end test through the browser's automation socket (the
// browser's --automation-socket switch; docs/browser.md lists the commands). The browser runs
// offscreen as a child process with the test's environment, so a Sandbox in force when it
// starts is its platform root. Every command has a time-out; the destructor kills a browser that
// is still running.
class BrowserSession {
 public:
  struct Options {
    std::string program;  // the browser's executable
    std::string address;  // opened at start ("" = the start page)
    int start_timeout_ms = 30000;
  };

  // Starts the browser and connects to it; throws std::runtime_error when it does not answer in
  // time.
  explicit BrowserSession(const Options& options);
  ~BrowserSession();
  BrowserSession(const BrowserSession&) = delete;
  BrowserSession& operator=(const BrowserSession&) = delete;

  // One command; answers the browser's reply line without "ok " for success, or nothing on an
  // error reply (kept in last_error()) or when no reply came within `timeout_ms`.
  std::optional<std::string> Send(const std::string& command, int timeout_ms = 15000);
  const std::string& last_error() const { return last_error_; }

  // Shortcuts for the common commands; false (with last_error) when the browser refused.
  bool Click(int x, int y) { return Send(Command("click", x, y)).has_value(); }
  // Waits until the newest window's title holds `text` and its page has loaded and drawn.
  bool WaitForTitle(const std::string& text, int timeout_ms = 15000);
  // The window coordinates of the centre of the page element with that id.
  std::optional<std::pair<int, int>> ElementCenter(const std::string& id);
  // Saves a screenshot of the newest window as `<artifacts>/<name>.png`; answers its path.
  std::optional<std::string> Screenshot(const std::string& name);
  // Asks the browser to close every window and waits for the process to end; its exit code.
  int Quit(int timeout_ms = 20000);
  // Waits for the browser to end by itself; its exit code, or -1 (and it is killed) on time-out.
  int WaitForExit(int timeout_ms) { return process_.Wait(timeout_ms); }
  bool Running() const { return process_.Running(); }

 private:
  static std::string Command(const char* name, int x, int y);
  bool Connect(int timeout_ms);

  std::string socket_path_;
  ChildProcess process_;
  int fd_ = -1;
  std::string buffer_;
  std::string last_error_;
};

// Where tests put screenshots: $OSTRIN_ARTIFACTS_DIR, else build/dev/artifacts of the source
// tree. Created when missing.
std::string ArtifactsDir();

}  // namespace testing_support

/*
 * Starts a browser as a child process and talks to it over a Unix socket, one line for a command
 * and one for its reply. The constructor picks a socket path, launches the program with it and
 * retries the connection until the browser listens, exits or runs out of time. After that,
 * commands go through Send, which the helpers for titles, elements, screenshots and quitting build
 * on. Bytes received beyond a reply line stay in buffer_ for the next call, so the object holds
 * state between commands and expects one caller at a time.
 */
#include "testing/e2e/browser_session.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "testing/sandbox.h"

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // Never negative, because poll takes a negative time-out as waiting forever.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

std::string NewSocketPath() {
  // The process id keeps parallel test binaries apart, and the counter keeps sessions within one
  // binary apart.
  static int counter = 0;
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/ostrin-e2e-" + std::to_string(getpid()) + "-" +
         std::to_string(++counter) + ".sock";
}

}  // namespace

std::string ArtifactsDir() {
  const char* configured = std::getenv("OSTRIN_ARTIFACTS_DIR");
  std::string dir = configured && *configured ? configured : SourceDir() + "/build/dev/artifacts";
  std::error_code error;
  // The error_code overload does not throw when the directory cannot be made; the path is returned
  // all the same.
  std::filesystem::create_directories(dir, error);
  return dir;
}

// socket_path_ is declared before process_ and so is initialised first, which the argument list
// relies on.
BrowserSession::BrowserSession(const Options& options)
    : socket_path_(NewSocketPath()),
      process_(ChildProcess::StartProgram(
          options.program,
          options.address.empty()
              ? std::vector<std::string>{"--automation-socket", socket_path_}
              : std::vector<std::string>{"--automation-socket", socket_path_, options.address})) {
  // When this throws, ~BrowserSession does not run, but process_ is already complete and its
  // destructor kills the browser.
  if (!Connect(options.start_timeout_ms)) {
    throw std::runtime_error("the browser did not open its automation socket");
  }
}

BrowserSession::~BrowserSession() {
  if (fd_ >= 0) close(fd_);
  // Leaves the browser about a millisecond to end after the channel closes, then Wait kills it.
  // The socket file is removed once the process is gone.
  if (process_.Running()) process_.Wait(1);
  unlink(socket_path_.c_str());
}

bool BrowserSession::Connect(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must also hold the terminator, so a path of exactly its size is too long; this check
  // is what lets strcpy fit.
  if (socket_path_.size() >= sizeof(address.sun_path)) return false;
  std::strcpy(address.sun_path, socket_path_.c_str());
  while (MillisecondsLeft(deadline) > 0 && process_.Running()) {
    // Each attempt uses a new socket, since the state of one whose connect failed is unspecified.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
      fd_ = fd;
      return true;
    }
    close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::optional<std::string> BrowserSession::Send(const std::string& command, int timeout_ms) {
  last_error_.clear();
  if (fd_ < 0) {
    last_error_ = "not connected";
    return std::nullopt;
  }
  const std::string line = command + "\n";
  // MSG_NOSIGNAL turns a closed peer into an error here instead of a SIGPIPE that would end the
  // test binary.
  if (send(fd_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) {
    last_error_ = "the browser went away";
    return std::nullopt;
  }
  // A reply comes after the command's own wait, so it may take that long and a little more.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms + 5000);
  while (true) {
    // Looks in the buffer before reading, as a reply can arrive in several chunks or already be
    // there from an earlier read.
    const std::size_t end = buffer_.find('\n');
    if (end != std::string::npos) {
      std::string reply = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      if (reply == "ok") return std::string();
      // "ok 120 45" gives "120 45", while a bare "ok" gives an empty string, which still counts as
      // success. Any other line is kept as the error.
      if (reply.rfind("ok ", 0) == 0) return reply.substr(3);
      last_error_ = reply;
      return std::nullopt;
    }
    pollfd ready{fd_, POLLIN, 0};
    const int left = MillisecondsLeft(deadline);
    if (left == 0 || poll(&ready, 1, left) <= 0) {
      last_error_ = "no reply to: " + command;
      return std::nullopt;
    }
    char chunk[4096];
    const ssize_t got = recv(fd_, chunk, sizeof(chunk), 0);
    // 0 means the browser closed its end, and a negative value is a receive error.
    if (got <= 0) {
      last_error_ = "the browser closed the channel";
      return std::nullopt;
    }
    buffer_.append(chunk, static_cast<std::size_t>(got));
  }
}

bool BrowserSession::WaitForTitle(const std::string& text, int timeout_ms) {
  // The second command is sent only after the title matched. Each has the full time-out, so the
  // two together may take twice as long.
  return Send("wait-title " + text + " " + std::to_string(timeout_ms), timeout_ms) &&
         Send("wait-ready " + std::to_string(timeout_ms), timeout_ms);
}

std::optional<std::pair<int, int>> BrowserSession::ElementCenter(const std::string& id) {
  const auto reply = Send("element " + id);
  if (!reply) return std::nullopt;
  std::istringstream in(*reply);
  std::pair<int, int> center;
  if (!(in >> center.first >> center.second)) return std::nullopt;
  return center;
}

std::optional<std::string> BrowserSession::Screenshot(const std::string& name) {
  const std::string path = ArtifactsDir() + "/" + name + ".png";
  if (!Send("screenshot " + path)) return std::nullopt;
  return path;
}

int BrowserSession::Quit(int timeout_ms) {
  (void)Send("quit");
  // The reply to quit is not needed, as the exit code decides. `timeout_ms` starts only now, after
  // Send has returned.
  return process_.Wait(timeout_ms);
}

std::string BrowserSession::Command(const char* name, int x, int y) {
  return std::string(name) + " " + std::to_string(x) + " " + std::to_string(y);
}

}  // namespace testing_support

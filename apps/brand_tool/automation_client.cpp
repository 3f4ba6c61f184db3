/*
 * Talks to a Unix stream socket in lines: Connect retries until the socket accepts, Send writes
 * one command, and ReadLine gathers bytes until a newline arrives. Bytes read past that newline
 * stay in the buffer for the next call. When Send fails, it returns nullopt and leaves the reason
 * in last_error_, which it clears at its start.
 */
#include "apps/brand_tool/automation_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>

namespace brand_tool {

namespace {

using Clock = std::chrono::steady_clock;

int ConnectOnce(const std::string& path) {
  sockaddr_un address{};
  // The path and its closing zero must both fit in sun_path, hence >= here and size() + 1 in the
  // copy.
  if (path.size() >= sizeof address.sun_path) return -1;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
  ::close(fd);
  return -1;
}

}  // namespace

AutomationClient::~AutomationClient() {
  if (fd_ >= 0) ::close(fd_);
}

bool AutomationClient::Connect(const std::string& socket_path, std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  for (;;) {
    fd_ = ConnectOnce(socket_path);
    if (fd_ >= 0) return true;
    // The deadline is checked after an attempt, so even a zero timeout tries once.
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

std::optional<std::string> AutomationClient::Send(const std::string& command,
                                                  std::chrono::milliseconds timeout) {
  last_error_.clear();
  if (fd_ < 0) {
    last_error_ = "not connected";
    return std::nullopt;
  }
  const std::string line = command + "\n";
  // Without MSG_NOSIGNAL, writing to a closed socket would end this process with SIGPIPE.
  if (::send(fd_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size())) {
    last_error_ = "the browser closed the connection";
    return std::nullopt;
  }
  auto reply = ReadLine(timeout);
  if (!reply) return std::nullopt;
  // Skips "ok" and the space: "ok 3,4" gives "3,4". A bare "ok" gives an empty string, which still
  // counts as success.
  if (reply->starts_with("ok")) return reply->size() > 3 ? reply->substr(3) : std::string();
  last_error_ = *reply;
  return std::nullopt;
}

std::optional<std::string> AutomationClient::ReadLine(std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  for (;;) {
    if (auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) {
      last_error_ = "no reply in time";
      return std::nullopt;
    }
    pollfd waiting{fd_, POLLIN, 0};
    // A timeout or an interrupted wait goes round again, where the time left decides whether to
    // give up.
    if (::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
    char chunk[4096];
    const ssize_t got = ::read(fd_, chunk, sizeof chunk);
    if (got <= 0) {
      last_error_ = "the browser closed the connection";
      return std::nullopt;
    }
    buffer_.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace brand_tool

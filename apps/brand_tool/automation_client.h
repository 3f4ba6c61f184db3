#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace brand_tool {

// The client side of the browser's automation socket: one command line out, one reply line
// back ("ok ..." or "error ...").
class AutomationClient {
 public:
  AutomationClient() = default;
  ~AutomationClient();
  AutomationClient(const AutomationClient&) = delete;
  AutomationClient& operator=(const AutomationClient&) = delete;

  // Tries to connect until the socket answers or `timeout` has passed.
  bool Connect(const std::string& socket_path, std::chrono::milliseconds timeout);

  // Sends `command`; the reply after "ok " on success, nothing on an error reply (kept in
  // last_error()), a closed connection or no reply within `timeout`.
  std::optional<std::string> Send(const std::string& command,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(30));
  const std::string& last_error() const { return last_error_; }

 private:
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);

  int fd_ = -1;
  std::string buffer_;
  std::string last_error_;
};

}  // namespace brand_tool

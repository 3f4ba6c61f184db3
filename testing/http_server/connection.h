#pragma once

#include <string>
#include <string_view>

#include "testing/http_server/http_server.h"
#include "testing/http_server/stop_signal.h"

namespace testing_support::http_internal {

// A client socket (non-blocking) read and written with waits that end early when `wake_fd`
// becomes readable, which the server makes happen when it stops.
class Connection : public HttpStreamWriter {
 public:
  Connection(int fd, int wake_fd, StopSignal& stop) : fd_(fd), wake_fd_(wake_fd), stop_(stop) {}

  // The next request, or false when the client closed, sent garbage or the server stops.
  bool ReadRequest(HttpRequest& request);
  bool Write(std::string_view bytes) override;
  bool Pause(int ms) override { return stop_.SleepFor(ms); }

 private:
  bool WaitFor(short events);
  bool ReadMore();

  int fd_;
  int wake_fd_;
  StopSignal& stop_;
  std::string pending_;  // bytes received but not yet consumed by a request
};

}  // namespace testing_support::http_internal

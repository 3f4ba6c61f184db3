#pragma once

#include <openssl/types.h>

#include <string>
#include <string_view>

#include "testing/http_server/http_server.h"
#include "testing/http_server/stop_signal.h"

namespace testing_support::http_internal {

// A client socket (non-blocking) read and written with waits that end early when `wake_fd`
// becomes readable, which the server makes happen when it stops. Plain, or TLS once StartTls
// has shaken hands.
class Connection : public HttpStreamWriter {
 public:
  Connection(int fd, int wake_fd, StopSignal& stop) : fd_(fd), wake_fd_(wake_fd), stop_(stop) {}
  ~Connection() override;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The server side of a TLS handshake with `context`; false when it fails (the client refused
  // the certificate, spoke plain HTTP, or went away).
  bool StartTls(SSL_CTX* context);

  // The next request, or false when the client closed, sent garbage or the server stops.
  bool ReadRequest(HttpRequest& request);
  bool Write(std::string_view bytes) override;
  bool Pause(int ms) override { return stop_.SleepFor(ms); }

 private:
  bool WaitFor(short events);
  bool ReadMore();
  // After a TLS call returned `result`: waits for what it needs; false when it failed.
  bool WaitForTls(int result);

  int fd_;
  int wake_fd_;
  StopSignal& stop_;
  std::string pending_;  // bytes received but not yet consumed by a request
  SSL* tls_ = nullptr;
};

}  // namespace testing_support::http_internal

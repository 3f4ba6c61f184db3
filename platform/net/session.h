#pragma once

#include <memory>
#include <stop_token>
#include <string>
#include <utility>

#include "platform/base/result.h"
#include "platform/net/request.h"

namespace platform::net {

struct SessionOptions {
  std::string user_agent = "Ostrin";
  long connect_timeout_ms = 15000;
  // Covers the whole request, body included: a body that trickles in longer than this fails with
  // 12002 even while bytes still arrive.
  long total_timeout_ms = 60000;
};

// An internet session: the user agent and time-outs shared by the requests it opens. Proxies come
// from the http_proxy, https_proxy and no_proxy environment variables at each request, as the
// user configured them. Only http and https are spoken; redirects are followed up to 10 times.
// Nothing is cached: every request goes to the network and says so to proxies.
//
// A Session is immutable after Create and may be used from several threads at once.
//
// Errors (platform/base/error.h, platform/net/net_error.h): 12002 time-out, 12005 malformed
// address, 12006 a scheme other than http/https (no connection is made), 12007 host not resolved
// (names under the reserved ".invalid" domain fail without asking any resolver), 12008 the peer
// did not answer in HTTP (or redirected to another protocol), 12029 cannot connect (refused,
// unreachable), 12017 stopped (below), 12030 connection broke, 12156 too many redirects.
//
// Once a stop is requested on the token given to Create, the session's requests end with 12017:
// one not yet sent contacts nothing, one waiting for its headers or its body gives up at once
// (the thread that requests the stop wakes the waiting one), and every later Read fails the same
// way. The default token never stops.
class Session {
 public:
  static platform::Result<std::unique_ptr<Session>> Create(SessionOptions options = {},
                                                           std::stop_token stop = {});

  const SessionOptions& options() const { return options_; }

  // Sends a GET and waits for the final response's status and headers. HTTP error statuses (404,
  // 500, ...) are answers: the Request reports them in status() and carries their body.
  platform::Result<std::unique_ptr<Request>> Open(const std::string& url) const;

  // Fetches `url` into the file `path`. The body goes to a temporary file beside `path` that is
  // renamed over it once complete, so `path` is either the whole new body or left untouched.
  // A final status of 400 or more fails: 12028 for 404 and 410, kErrorGenericFailure otherwise;
  // file errors answer kErrorWriteFault or kErrorAccessDenied/kErrorPathNotFound.
  platform::Status DownloadToFile(const std::string& url, const std::string& path) const;

 private:
  Session(SessionOptions options, std::stop_token stop)
      : options_(std::move(options)), stop_(std::move(stop)) {}
  SessionOptions options_;
  std::stop_token stop_;
};

}  // namespace platform::net

#pragma once

#include <cstddef>
#include <string>

#include "platform/base/result.h"

namespace platform::net {

struct FetchOptions {
  std::string user_agent = "Ostrin";
  long connect_timeout_ms = 15000;
  long total_timeout_ms = 60000;
  std::size_t max_bytes = 64u << 20;
};

struct FetchResponse {
  long status = 0;  // the final HTTP status after redirects; 404 and 500 are answers, not errors
  std::string body;
  std::string content_type;  // as the server sent it, parameters included; empty if none
};

// GET an http(s) address into memory; errors are the numbers above (a body over max_bytes fails).
//
// The numbers are those of platform/base/error.h and platform/net/net_error.h: 12002 time-out,
// 12005 malformed address, 12006 a scheme other than http/https (nothing is contacted), 12007
// host not resolved, 12029 cannot connect, 12030 the connection broke before the body ended,
// 12156 too many redirects (more than 10); a body longer than max_bytes fails with
// kErrorInsufficientBuffer. Proxies come from http_proxy/https_proxy/no_proxy. Blocks the calling
// thread; any thread may call.
platform::Result<FetchResponse> Fetch(const std::string& url, const FetchOptions& options = {});

}  // namespace platform::net

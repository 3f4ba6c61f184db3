#include "platform/net/fetch.h"

#include "platform/net/session.h"

namespace platform::net {

platform::Result<FetchResponse> Fetch(const std::string& url, const FetchOptions& options) {
  auto session =
      Session::Create({options.user_agent, options.connect_timeout_ms, options.total_timeout_ms});
  if (!session) return session.status();
  auto request = (*session)->Open(url);
  if (!request) return request.status();
  FetchResponse response;
  response.status = (*request)->status();
  response.content_type = (*request)->content_type();
  char chunk[16 * 1024];
  while (true) {
    auto got = (*request)->Read(chunk, sizeof chunk);
    if (!got) return got.status();
    if (*got == 0) break;
    if (response.body.size() + *got > options.max_bytes) return kErrorInsufficientBuffer;
    response.body.append(chunk, *got);
  }
  return response;
}

}  // namespace platform::net

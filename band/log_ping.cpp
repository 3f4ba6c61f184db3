#include "band/log_ping.h"

#include <array>

#include "platform/net/session.h"
#include "resources/ostrin/strings.h"
#include "search/placeholder.h"
#include "search/toolbar_placeholders.h"

void SendLogPing(const std::string& url) {
  const std::string address =
      ReplacePlaceholder(FillPlaceholders(url), "%VERSION%",
                         resources::ostrin::ResourceString(resources::ostrin::kIdsVersion));
  platform::net::SessionOptions options;
  options.user_agent = kLogPingAgent;
  auto session = platform::net::Session::Create(options);
  if (!session) return;
  auto request = (*session)->Open(address);
  if (!request) return;
  // One read is all the server gets: the ping is told by the request itself, and the answer
  // is of no use to the toolbar.
  std::array<char, kLogPingReadLimit> buffer;
  (void)(*request)->Read(buffer.data(), buffer.size());
}

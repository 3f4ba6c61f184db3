#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/net/url_parts.h"

// Any text must split or fail cleanly, and a split never hands back a part over the limit.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view url(reinterpret_cast<const char*>(data), size);
  auto parts = platform::net::SplitUrl(url);
  if (!parts.ok()) return 0;
  for (const std::string* part : {&parts->scheme, &parts->host, &parts->user, &parts->password,
                                  &parts->path, &parts->extra}) {
    if (part->size() > platform::net::kMaxUrlPartLength) std::abort();
  }
  if (parts->port < 0 || parts->port > 65535 || parts->scheme.empty()) std::abort();
  return 0;
}

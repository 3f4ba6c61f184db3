#include "feeds/parse/headline_link.h"

#include "platform/base/text.h"
#include "platform/net/url_resolve.h"

bool IsWebAddress(std::string_view address) {
  return platform::StartsWithIgnoreCase(address, "http://") ||
         platform::StartsWithIgnoreCase(address, "https://");
}

std::string ResolveHeadlineLink(std::string_view link, std::string_view base) {
  // An empty reference would stand for the feed itself; a headline without a link has none.
  if (link.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
  return platform::net::ResolveWebAddress(link, base).value_or("");
}

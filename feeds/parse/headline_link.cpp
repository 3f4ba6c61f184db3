#include "feeds/parse/headline_link.h"

#include "platform/base/text.h"

namespace {

// "scheme://host[:port]" of a web address.
std::string_view Origin(std::string_view address) {
  std::size_t host = address.find("://") + 3;
  std::size_t end = address.find_first_of("/?#", host);
  return address.substr(0, end);
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  return platform::StartsWithIgnoreCase(address, "http://") ||
         platform::StartsWithIgnoreCase(address, "https://");
}

std::string RepairHeadlineLink(std::string_view link, std::string_view base) {
  if (IsWebAddress(link)) return std::string(link);
  if (link.starts_with("//")) return "http:" + std::string(link);
  if (link.starts_with('/') && IsWebAddress(base)) {
    return std::string(Origin(base)) + std::string(link);
  }
  return "http://" + std::string(link);
}

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "feeds/discovery/harvest_links.h"

// A page's link and the page's own address come from outside: the resolution of one against the
// other must stay within the bytes it was given and answer web addresses only when asked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto split = input.find('\n');
  const std::string_view base = input.substr(0, split);
  const std::string_view link = split == std::string_view::npos ? "" : input.substr(split + 1);
  const std::string absolute = AbsoluteLink(base, link);
  if (absolute.size() > base.size() + link.size() + 1) __builtin_trap();
  (void)IsWebAddress(absolute);
  return 0;
}

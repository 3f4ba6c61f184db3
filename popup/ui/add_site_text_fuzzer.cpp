#include <cstddef>
#include <cstdint>
#include <string_view>

#include "popup/ui/add_site_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view typed(reinterpret_cast<const char*>(data), size);
  const std::string site = NormaliseAddSiteText(typed);
  // The rule only ever cuts: what is left is a piece of what was typed.
  if (site.size() > kAddSiteTextLimit || typed.find(site) == std::string_view::npos) {
    __builtin_trap();
  }
  return 0;
}
